/*
 * Draws a blue gradient and lays five white labels over it at fixed positions. The constructor
 * creates the labels through Etichetta, and paintEvent paints only the background, since Qt draws
 * child widgets after their parent. The version texts come from the constants in the class, so
 * changing those is enough to update them.
 */
#include "console/mainwindow/SfondoProdotto.h"

#include <QLinearGradient>
#include <QPainter>

SfondoProdotto::SfondoProdotto(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    // The label rectangles are absolute pixels laid out for this size, with no layout to move
    // them, so the size is fixed.
    setFixedSize(637, 400);
    lblProductName = Etichetta("lblProductName", QStringLiteral("Velmora 5"), "Times New Roman", 36, true, true,
                               QRect(30, 40, 580, 70));
    lblCompanyProduct = Etichetta("lblCompanyProduct", QStringLiteral("Rizazo Orbalis"), "Times New Roman", 24, true,
                                  false, QRect(30, 110, 580, 45));
    lblVersion = Etichetta("lblVersion", QStringLiteral("Versione %1.%2").arg(major).arg(minor), "Arial", 14.25, true,
                           false, QRect(30, 170, 300, 30));
    lblRevisione = Etichetta("lblRevisione", QStringLiteral("Revisione %1").arg(revisione), "Arial", 9.75, true, false,
                             QRect(30, 200, 300, 22));
    lblCompany = Etichetta("lblCompany", QStringLiteral("Rizazo Orbalis"), "Arial", 8.25, false, false,
                           QRect(30, 370, 300, 20));
}

QLabel* SfondoProdotto::Etichetta(const char* nome, const QString& testo, const char* famiglia, double punti,
                                  bool grassetto, bool corsivo, const QRect& posto)
{
    // The widget is the parent and deletes the label with itself; the returned pointer is for
    // access, not ownership.
    auto* etichetta = new QLabel(testo, this);
    etichetta->setObjectName(QString::fromLatin1(nome));
    // Without this, QLabel guesses the format and could read a text with tags as rich text.
    etichetta->setTextFormat(Qt::PlainText);
    QFont carattere{QString::fromLatin1(famiglia)};
    carattere.setPointSizeF(punti);
    carattere.setBold(grassetto);
    carattere.setItalic(corsivo);
    etichetta->setFont(carattere);
    // Changes one colour in a copy of the label's own palette, so its other colours stay as they
    // were.
    QPalette tavolozza = etichetta->palette();
    tavolozza.setColor(QPalette::WindowText, Qt::white);
    etichetta->setPalette(tavolozza);
    etichetta->setGeometry(posto);
    return etichetta;
}

void SfondoProdotto::paintEvent(QPaintEvent* evento)
{
    QWidget::paintEvent(evento);
    QPainter p(this);
    // Runs from the top left corner to the bottom right, dark to lighter blue, following the
    // widget's current size.
    QLinearGradient sfumatura(0, 0, width(), height());
    sfumatura.setColorAt(0, QColor(0, 32, 96));
    sfumatura.setColorAt(1, QColor(0, 96, 160));
    p.fillRect(rect(), sfumatura);
}
