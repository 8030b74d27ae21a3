/*
 * Builds the progress window and shows in it what its Mostra slots are given; it decides nothing
 * about the update itself. Text and numbers come in through those slots, and the one thing that
 * goes out is the Annulla signal, sent by the button or by Esc through the same click. The
 * operator's attempts to close it are refused, so its owner has to delete it.
 */
#include "components/webupdate/windows/frmNovendo.h"

#include "platform/widgets/IconaStandard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A label for a text of any length (an address): what does not fit is left out in the middle, the whole text
// stays in its tool tip.
class EtichettaAccorciata : public QLabel {
public:
    EtichettaAccorciata(const QString& testo, QWidget* genitore) : QLabel(genitore)
    {
        // With an Ignored width the text has no say in the layout; otherwise a long address would
        // widen the window and shortening it would change the size again.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setIntero(testo);
    }
    // The full text is kept apart from the displayed one, so a later resize shortens the original
    // and not an already shortened copy.
    void setIntero(const QString& testo)
    {
        m_intero = testo;
        setToolTip(testo);
        Accorcia();
    }

protected:
    void resizeEvent(QResizeEvent* evento) override
    {
        QLabel::resizeEvent(evento);
        Accorcia();
    }

private:
    // Uses the width of the moment; before the first layout that width is provisional, and
    // resizeEvent repeats the work once the real one is known.
    void Accorcia() { setText(fontMetrics().elidedText(m_intero, Qt::ElideMiddle, contentsRect().width())); }

    QString m_intero;
};

QLabel* Etichetta(const QString& testo, const char* nome, QWidget* genitore)
{
    auto* etichetta = new QLabel(testo, genitore);
    etichetta->setObjectName(QString::fromLatin1(nome));
    etichetta->setTextFormat(Qt::PlainText);
    return etichetta;
}

// The bars carry no percentage text, so the accessible name is what tells a screen reader which
// bar it is on.
QProgressBar* Barra(const char* nome, const QString& accessibile, QWidget* genitore)
{
    auto* barra = new QProgressBar(genitore);
    barra->setObjectName(QString::fromLatin1(nome));
    barra->setAccessibleName(accessibile);
    barra->setTextVisible(false);
    QPalette colori = barra->palette();
    colori.setColor(QPalette::Base, Qt::white);
    colori.setColor(QPalette::Window, Qt::white);
    barra->setPalette(colori);
    return barra;
}

} // namespace

frmNovendo::frmNovendo(const QString& NomeApplicazione)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("frmNovendo"));
    // The window stays on top, yet showing it must not take the keyboard from the window the
    // operator is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(NomeApplicazione + QStringLiteral(" Web Update"));

    auto* picLogo = new QWidget(this);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setAutoFillBackground(true);
    QPalette bianco = picLogo->palette();
    bianco.setColor(QPalette::Window, Qt::white);
    bianco.setColor(QPalette::WindowText, Qt::black);
    picLogo->setPalette(bianco);
    lblTitolo = Etichetta(NomeApplicazione, "lblTitolo", picLogo);
    lblTitolo->setAlignment(Qt::AlignCenter);
    lblTitolo->setFont(QFont(QStringLiteral("Times New Roman"), 24, QFont::Bold, true));
    lblFamiglia = Etichetta(QStringLiteral("Web Update"), "lblFamiglia", picLogo);
    auto* logo = new QHBoxLayout(picLogo);
    logo->addWidget(IconaStandard(picLogo, QStyle::SP_ComputerIcon, "imgIconaApplicazione"));
    logo->addWidget(lblTitolo, 1);
    logo->addWidget(lblFamiglia);
    logo->addWidget(IconaStandard(picLogo, QStyle::SP_BrowserReload, "imgIconaConfigurazione"));

    lblStatoDownload = Etichetta(QStringLiteral("Raccolta informazioni"), "lblStatoDownload", this);
    frameDownload = new QGroupBox(this);
    frameDownload->setObjectName(QStringLiteral("frameDownload"));
    lblDownload = new EtichettaAccorciata(QStringLiteral("Download file in corso..."), frameDownload);
    lblDownload->setObjectName(QStringLiteral("lblDownload"));
    lblDownload->setTextFormat(Qt::PlainText);
    prgbarDownload = Barra("prgbarDownload", QStringLiteral("Download file"), frameDownload);
    lblAggiornamento = Etichetta(QStringLiteral("Stato dell'aggiornamento"), "lblAggiornamento", frameDownload);
    prgbarAggiornamento = Barra("prgbarAggiornamento", QStringLiteral("Stato dell'aggiornamento"), frameDownload);
    // The run's progress is counted from 0 to 8; QProgressBar ignores a value outside its range,
    // so a longer run needs a higher maximum here.
    prgbarAggiornamento->setMaximum(8);
    auto* riquadro = new QVBoxLayout(frameDownload);
    riquadro->addWidget(lblDownload);
    riquadro->addWidget(prgbarDownload);
    riquadro->addWidget(lblAggiornamento);
    riquadro->addWidget(prgbarAggiornamento);
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdAnnulla);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picLogo);
    layout->addWidget(lblStatoDownload);
    layout->addWidget(frameDownload);
    layout->addLayout(pulsanti);
    // The size is fixed at what the contents ask for, but never below 444 by 205.
    setFixedSize(sizeHint().expandedTo(QSize(444, 205)));
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().topLeft());
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmNovendo::cmdAnnulla_Click);
}

void frmNovendo::MostraStato(const QString& descrizione)
{
    lblStatoDownload->setText(descrizione);
    // Paints at once instead of waiting for the event loop, so the new state is visible even if
    // the caller goes on working.
    lblStatoDownload->repaint();
}

void frmNovendo::MostraDownload(const QString& testo)
{
    // The header knows only a QLabel because the shortening class is local to this source; the
    // cast holds as long as the constructor creates lblDownload as an EtichettaAccorciata.
    static_cast<EtichettaAccorciata*>(lblDownload)->setIntero(testo);
}

void frmNovendo::MostraAvanzamentoDownload(int massimo, int valore)
{
    // The range goes first: moving from a maximum of 100 to 500 of 1000, a value set earlier would
    // be out of range and ignored. A maximum of 0 gives the busy indicator.
    prgbarDownload->setRange(0, massimo);
    prgbarDownload->setValue(valore);
}

void frmNovendo::MostraAvanzamento(int valore)
{
    prgbarAggiornamento->setValue(valore);
}

void frmNovendo::cmdAnnulla_Click()
{
    // The signal goes first, so the disabled button and the text below have the last word over
    // whatever directly connected slots change. Disabling also stops a second request.
    emit Annulla();
    cmdAnnulla->setEnabled(false);
    lblStatoDownload->setText(QStringLiteral("Richiesto annullamento aggiornamento"));
}

void frmNovendo::closeEvent(QCloseEvent* evento)
{
    // Refuses close requests such as the system's shortcut; deleting the window still works.
    evento->ignore();
}

void frmNovendo::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape && cmdAnnulla->isEnabled())
        cmdAnnulla->click();
    else
        QWidget::keyPressEvent(evento);
}
