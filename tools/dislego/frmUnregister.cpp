/*
 * Runs the window that starts an unregistration and shows its progress. The introduction is
 * painted by a small widget that shares a stacked area with the message list; starting the work
 * flips the stack and hands over to objDislego, whose signals bring back lines, errors and the
 * end. The caption of the Rimuovi button is also the state: once it reads "&Fine", the same click
 * closes the window. Closing works only through Chiudi, which raises a flag that closeEvent looks
 * for.
 */
#include "tools/dislego/frmUnregister.h"

#include "platform/widgets/CentraForm.h"
#include "platform/widgets/IconaStandard.h"
#include "tools/dislego/objDislego.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Design measures are in twips: 6735 x 4455 become 449 x 297 pixels.
constexpr int twipsPerPixel = 15;

QFont Carattere()
{
    QFont carattere(QStringLiteral("MS Sans Serif"));
    carattere.setPointSize(12);
    return carattere;
}

// Takes the palette by value, so the caller's is untouched until the result is set on a widget.
QPalette Bianco(QPalette colori)
{
    colori.setColor(QPalette::Window, Qt::white);
    colori.setColor(QPalette::Base, Qt::white);
    colori.setColor(QPalette::WindowText, Qt::black);
    return colori;
}

// The white area that prints the introduction, each line from its own distance from the left edge.
class TestoIntroduzione : public QWidget {
public:
    explicit TestoIntroduzione(QWidget* genitore) : QWidget(genitore)
    {
        setObjectName(QStringLiteral("picText"));
        setAutoFillBackground(true);
        setPalette(Bianco(palette()));
        // Set here because sizeHint and paintEvent both measure with this font.
        setFont(Carattere());
        QStringList testo;
        for (const auto& [sinistra, riga] : frmUnregister::Introduzione())
            testo << riga.trimmed();
        setAccessibleName(QStringLiteral("Introduzione"));
        // The text is painted and not held in a label, so a screen reader learns it only from this
        // description. Indents and the blank lines at the ends are dropped.
        setAccessibleDescription(testo.join(QLatin1Char('\n')).trimmed());
    }

    QSize sizeHint() const override
    {
        // The width is the largest sum of a line's indent and its text. Blank lines count in the
        // height: nine lines give nine font heights, plus 4 pixels of slack.
        int larghezza = 0;
        for (const auto& [sinistra, riga] : frmUnregister::Introduzione())
            larghezza = std::max(larghezza, sinistra + fontMetrics().horizontalAdvance(riga));
        return {larghezza + 4, fontMetrics().height() * int(frmUnregister::Introduzione().size()) + 4};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pittore(this);
        pittore.setPen(Qt::black);
        // drawText takes the baseline, so the first line starts one ascent down; starting at 0
        // would cut it off at the top.
        int y = fontMetrics().ascent();
        for (const auto& [sinistra, riga] : frmUnregister::Introduzione()) {
            pittore.drawText(sinistra, y, riga);
            y += fontMetrics().height();
        }
    }
};

} // namespace

const QList<std::pair<int, QString>>& frmUnregister::Introduzione()
{
    // Built at the first call and kept, so the reference handed out stays valid and repainting
    // builds no strings. The indents come to 108 and 110 pixels.
    static const QList<std::pair<int, QString>> righe = {
        {0, QStringLiteral(" Questo programma rimuoverà i componenti di ")},
        {1620 / twipsPerPixel, QStringLiteral(" Velmora dal registro di sistema.")},
        {0, QString()},
        {0, QStringLiteral(" ATTENZIONE: Velmora non si riavvierà.")},
        {1620 / twipsPerPixel, QStringLiteral(" Sarà necessario rieseguire l'installazione o")},
        {1650 / twipsPerPixel, QStringLiteral(" l'aggiornamento per riavviare Velmora.")},
        {0, QString()},
        {0, QString()},
        {0, QStringLiteral(" Premi 'Rimuovi' per procedere con l'opeazione")},
    };
    return righe;
}

// Customised hints with only a title leave out the close button. The work is held by reference and
// must outlive the window.
frmUnregister::frmUnregister(objDislego& lavoro, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_lavoro(lavoro)
{
    setObjectName(QStringLiteral("frmUnregister"));
    setWindowTitle(QStringLiteral("Unregister component"));

    auto* picLogo = new QWidget(this);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setAutoFillBackground(true);
    picLogo->setPalette(Bianco(picLogo->palette()));
    lblTitolo = new QLabel(QStringLiteral("Velmora unregister component"), picLogo);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setAlignment(Qt::AlignCenter);
    lblTitolo->setFont(Carattere());
    auto* logo = new QHBoxLayout(picLogo);
    logo->addWidget(IconaStandard(picLogo, QStyle::SP_BrowserReload, "imgIconaConfigurazione"));
    logo->addWidget(lblTitolo, 1);
    logo->addWidget(IconaStandard(picLogo, QStyle::SP_ComputerIcon, "imgIconaApplicazione"));

    picText = new TestoIntroduzione(this);
    lstMessaggi = new QListWidget(this);
    lstMessaggi->setObjectName(QStringLiteral("lstMessaggi"));
    lstMessaggi->setAccessibleName(QStringLiteral("Messaggi"));
    lstMessaggi->setFont(Carattere());
    m_area = new QStackedWidget(this);
    // The first page added to a stack becomes the current one, so the introduction must go in
    // before the list.
    m_area->addWidget(picText);
    m_area->addWidget(lstMessaggi);

    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdRimuovi = new QPushButton(QStringLiteral("&Rimuovi"), this);
    cmdRimuovi->setObjectName(QStringLiteral("cmdRimuovi"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdAnnulla);
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdRimuovi);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picLogo);
    layout->addWidget(m_area, 1);
    layout->addLayout(pulsanti);
    // the design's size, wider where the introduction needs it
    setFixedSize(sizeHint().expandedTo(QSize(6735 / twipsPerPixel, 4455 / twipsPerPixel)));
    // Centring needs the final size, so it follows setFixedSize.
    CentraForm(this);
    // Enter clicks the focused button, so until the operator moves the focus it cancels and does
    // not start the work.
    cmdAnnulla->setFocus();

    connect(cmdAnnulla, &QPushButton::clicked, this, &frmUnregister::Chiudi);
    connect(cmdRimuovi, &QPushButton::clicked, this, &frmUnregister::cmdRimuovi_Click);
    connect(&m_lavoro, &objDislego::Riga, this, &frmUnregister::DumpStr);
    // critical() returns only after the operator has answered, so work that reports an error from
    // the window's thread waits here.
    connect(&m_lavoro, &objDislego::Errore, this, [this](const QString& testo, const QString& titolo) {
        QMessageBox::critical(this, titolo, testo);
    });
    // Annulla stays disabled: with the work done, "&Fine" is the way out.
    connect(&m_lavoro, &objDislego::Conclusa, this, [this] {
        cmdRimuovi->setEnabled(true);
        cmdRimuovi->setText(QStringLiteral("&Fine"));
        cmdRimuovi->setFocus();
    });
}

void frmUnregister::DumpStr(const QString& testo)
{
    lstMessaggi->addItem(testo);
    lstMessaggi->setCurrentRow(lstMessaggi->count() - 1);
    lstMessaggi->scrollToBottom();
}

void frmUnregister::cmdRimuovi_Click()
{
    // Must match the caption set when the work ends, letter for letter, or a second click would
    // start the work again.
    if (cmdRimuovi->text() == QLatin1String("&Fine")) {
        Chiudi();
        return;
    }
    m_area->setCurrentWidget(lstMessaggi);
    // With both buttons off, neither the mouse nor the keys can cancel or start again during the
    // work, since keyPressEvent tests isEnabled() too.
    cmdAnnulla->setEnabled(false);
    cmdRimuovi->setEnabled(false);
    // Paints the list and the greyed buttons now; an ordinary update would wait for the event
    // loop, which this click gives back only after Rimuovi() returns.
    repaint();
    m_lavoro.Rimuovi();
}

void frmUnregister::Chiudi()
{
    // The flag must be up before close(), which calls closeEvent before it returns.
    m_chiusura = true;
    close();
}

void frmUnregister::closeEvent(QCloseEvent* evento)
{
    // Refuses a close that did not come through Chiudi, whether the window system or other code
    // asked for it.
    if (m_chiusura)
        evento->accept();
    else
        evento->ignore();
}

void frmUnregister::keyPressEvent(QKeyEvent* evento)
{
    switch (evento->key()) {
    case Qt::Key_Escape:
        // Once the work has started Annulla is disabled, so Esc is swallowed and does nothing.
        if (cmdAnnulla->isEnabled())
            cmdAnnulla->click();
        return;
    // A plain QWidget has no default button as a dialog has, so Enter is handled here. With both
    // buttons disabled it does nothing.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // the button with the focus, else Annulla, the window's default
        if (auto* pulsante = qobject_cast<QPushButton*>(focusWidget()); pulsante && pulsante->isEnabled())
            pulsante->click();
        else if (cmdAnnulla->isEnabled())
            cmdAnnulla->click();
        return;
    default:
        QWidget::keyPressEvent(evento);
    }
}
