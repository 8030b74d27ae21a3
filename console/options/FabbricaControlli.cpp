/*
 * Makes the controls of the settings forms with their names and fixed properties set, so callers
 * have only to place them. Pagina, Scala and Cartella return widgets without a parent: the layout
 * or tab widget they are put in gives them one. Object names are read as Latin-1, visible texts go
 * through T as UTF-8.
 */
#include "console/options/FabbricaControlli.h"

#include "console/options/EtichettaTesto.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace FabbricaControlli {

QLabel* Etichetta(const char* testo, QWidget* genitore)
{
    return EtichettaTesto(genitore, testo);
}

QCheckBox* Casella(QWidget* genitore, const char* nome, const char* testo)
{
    auto* c = new QCheckBox(T(testo), genitore);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QPushButton* Pulsante(QWidget* genitore, const char* nome, const char* testo, const char* accessibile)
{
    auto* p = new QPushButton(T(testo), genitore);
    p->setObjectName(QString::fromLatin1(nome));
    // In a dialog a push button is otherwise auto-default, and Enter could press it.
    p->setAutoDefault(false);
    if (accessibile)
        p->setAccessibleName(T(accessibile));
    return p;
}

QGroupBox* Cornice(QWidget* genitore, const char* nome, const char* titolo)
{
    auto* c = new QGroupBox(T(titolo), genitore);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QWidget* Pagina(const char* nome, const char* chiave)
{
    auto* p = new QWidget;
    p->setObjectName(QString::fromLatin1(nome));
    p->setProperty("chiave", QString::fromLatin1(chiave));
    return p;
}

QTabWidget* Strip(QWidget* genitore, const char* nome, const std::vector<std::pair<QWidget*, const char*>>& pagine)
{
    auto* s = new QTabWidget(genitore);
    s->setObjectName(QString::fromLatin1(nome));
    for (const auto& [pagina, titolo] : pagine)
        s->addTab(pagina, T(titolo));
    // the pages not shown take no input
    const auto attiva = [s](int corrente) {
        for (int i = 0; i < s->count(); ++i)
            s->widget(i)->setEnabled(i == corrente);
    };
    QObject::connect(s, &QTabWidget::currentChanged, s, attiva);
    // The first addTab made page 0 current before the connection existed, so the start state is
    // set by hand; with no pages the loop does nothing.
    attiva(0);
    return s;
}

QWidget* Scala(QSlider* cursore, int massimo, const QStringList& etichette)
{
    cursore->setOrientation(Qt::Horizontal);
    // Positions run from 0 to massimo, so one label for each takes massimo + 1 texts.
    cursore->setRange(0, massimo);
    cursore->setPageStep(1);
    cursore->setTickPosition(QSlider::TicksBelow);
    cursore->setTickInterval(1);
    auto* insieme = new QWidget;
    auto* colonna = new QVBoxLayout(insieme);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(cursore);
    auto* riga = new QHBoxLayout;
    for (int i = 0; i < etichette.size(); ++i) {
        auto* e = new QLabel(etichette[i]);
        e->setTextFormat(Qt::PlainText);
        // The outer labels sit flush with the two ends, the others in the middle of equal shares;
        // a single label counts as the first.
        e->setAlignment(i == 0 ? Qt::AlignLeft : i == etichette.size() - 1 ? Qt::AlignRight : Qt::AlignHCenter);
        QFont carattere = e->font();
        carattere.setPointSizeF(carattere.pointSizeF() * 0.85);
        e->setFont(carattere);
        riga->addWidget(e, 1);
    }
    colonna->addLayout(riga);
    return insieme;
}

QStringList Passi(const char* primo, int da, int passo, int quanti)
{
    QStringList etichette{T(primo)};
    // With da 5, passo 5 and quanti 3 the result is primo, 5, 10, 15: quanti + 1 labels, which
    // fits a Scala whose massimo is quanti.
    for (int i = 0; i < quanti; ++i)
        etichette << QString::number(da + i * passo);
    return etichette;
}

QWidget* Cartella(QLineEdit* casella, QPushButton* pulsante)
{
    auto* insieme = new QWidget;
    auto* riga = new QHBoxLayout(insieme);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->addWidget(casella, 1);
    riga->addWidget(pulsante);
    // Room for "..." plus 24 pixels; being fixed, it leaves the rest of the row to the box.
    pulsante->setFixedWidth(pulsante->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    return insieme;
}

QTreeWidget* Elenco(QWidget* genitore, const char* nome, const char* accessibile, const QStringList& colonne)
{
    auto* e = Controllo<QTreeWidget>(genitore, nome, T(accessibile));
    e->setColumnCount(int(colonne.size()));
    e->setHeaderLabels(colonne);
    e->setRootIsDecorated(false);
    // Lets the view measure one row and use its height for all, so the rows must not differ in
    // height.
    e->setUniformRowHeights(true);
    e->setAllColumnsShowFocus(true);
    return e;
}

} // namespace FabbricaControlli
