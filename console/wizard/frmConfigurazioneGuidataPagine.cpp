// The wizard's own controls and its 18 pages, one per step.
#include "console/wizard/frmConfigurazioneGuidata.h"

#include "console/options/EditoriTesto.h"
#include "console/options/FabbricaControlli.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

using namespace FabbricaControlli;

// Creates the controls that belong to the wizard alone, then builds the pages around them and lays
// out the window. The page builders put members such as lstvwClientiExport and cmbFTPServerPort
// straight into their layouts, so those must be created before the stack is filled.
void frmConfigurazioneGuidata::CreaControlli()
{
    QWidget* d = this;
    cmdAnnulla = Pulsante(d, "cmdAnnulla", "A&nnulla", "Annulla");
    cmdIndietro = Pulsante(d, "cmdIndietro", "< &Indietro", "Indietro");
    cmdAvanti = Pulsante(d, "cmdAvanti", "&Avanti >", "Avanti");
    cmdFine = Pulsante(d, "cmdFine", "&Fine", "Fine");
    cmdAvanti->setDefault(true);
    // The three start disabled, so as created here Annulla is the only navigation button that can
    // be pressed.
    for (QPushButton* p : {cmdIndietro, cmdAvanti, cmdFine})
        p->setEnabled(false);
    lblTitolo = Controllo<QLabel>(d, "lblTitolo");
    // A QLabel guesses the format by default; plain text makes it show characters such as < and &
    // as they are instead of reading them as markup.
    lblTitolo->setTextFormat(Qt::PlainText);
    lblInfo = Controllo<QLabel>(d, "lblInfo", T("Stato della configurazione"));
    lblInfo->setTextFormat(Qt::PlainText);
    lblInfo->setWordWrap(true);
    lblInfo->setFrameShape(QFrame::StyledPanel);
    // Room for two lines of the current font plus 8 pixels, 40 with a line spacing of 16, so a
    // message that wraps to a second line need not push the pages above it.
    lblInfo->setMinimumHeight(lblInfo->fontMetrics().lineSpacing() * 2 + 8);
    cmdOpzioniInstallazioni = Controllo<QPushButton>(d, "cmdOpzioniInstallazioni",
                                                     T("Clicca qui per accedere alle opzioni di installazione"));
    cmdOpzioniInstallazioni->setIcon(style()->standardIcon(QStyle::SP_DriveCDIcon));
    cmdOpzioniInstallazioni->setIconSize(QSize(32, 32));
    // In a dialog a focused auto-default button answers Enter. With that turned off, Enter still
    // goes to cmdAvanti, the default button.
    cmdOpzioniInstallazioni->setAutoDefault(false);

    lstvwClientiExport = Controllo<QListWidget>(d, "lstvwClientiExport", T("Sigle dei clienti da estrarre"));
    cmdCreaFormatiPersonalizzato = Pulsante(d, "cmdCreaFormatiPersonalizzato", "Estrai");

    txtDirectoryFTPServer = Controllo<QLineEdit>(d, "txtDirectoryFTPServer", T("Directory di root del FTP server"));
    txtDirectoryFTPServer->setMaxLength(128);
    cmdDirectoryFTPServer = Pulsante(d, "cmdDirectoryFTPServer", "...", "Sfoglia: directory di root del FTP server");
    cmbFTPServerLocalAddress = Controllo<QComboBox>(d, "cmbFTPServerLocalAddress", T("Indirizzo locale del server"));
    cmbFTPServerPort = Controllo<QComboBox>(d, "cmbFTPServerPort", T("Porta"));
    // Both boxes accept typed text, but NoInsert keeps what is typed out of the drop-down list
    // when Enter is pressed.
    for (QComboBox* c : {cmbFTPServerLocalAddress, cmbFTPServerPort}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    // The standard FTP port is the one entry offered here; another port can be typed.
    cmbFTPServerPort->addItem(QStringLiteral("21"));
    txtFTPServerUser = Controllo<QLineEdit>(d, "txtFTPServerUser", T("Nome utente"));
    txtFTPServerPassword = Controllo<CasellaPassword>(d, "txtFTPServerPassword", T("Password utente"));
    txtFTPServerWelcomeMessage =
        Controllo<QLineEdit>(d, "txtFTPServerWelcomeMessage", T("Messaggio di inizio connessione"));
    txtFTPServerQuitMessage = Controllo<QLineEdit>(d, "txtFTPServerQuitMessage", T("Messaggio di fine connessione"));
    cmdFTPEdit = Pulsante(d, "cmdFTPEdit", "Edita file di testo");
    lblFineConfigurazione = Controllo<QLabel>(d, "lblFineConfigurazione", T("Fine della configurazione"));
    lblFineConfigurazione->setTextFormat(Qt::PlainText);
    lblFineConfigurazione->setWordWrap(true);

    Transition = Controllo<QStackedWidget>(d, "Transition");
    // The order of this list fixes the index of each page: PaginaFTPServer is sixth and gets index
    // 5, the page of step 6. Moving or inserting a page shifts the ones after it, and the list of
    // page names in the wizard's test must follow. The elements of a braced list are evaluated
    // left to right, so the pages are also created in step order.
    for (QWidget* pagina :
         {PaginaGenerale(), PaginaEstrazioneFormati(),
          PaginaPercorsiAmbiente("picAvanzate", "Avanzate", "Directory di root del FTP server",
                                 FabbricaControlli::Cartella(txtDirectoryFTPServer, cmdDirectoryFTPServer)),
          PaginaWebUpdate("picAvanzateWebUpdate", "WebUpdate"),
          PaginaPercorsiImmagini("picAvanzatePercorsiImmagini", "PercorsiImmagini"), PaginaFTPServer(),
          PaginaFtpConnessione("picFtpClientConnessione", "Connessione"),
          PaginaFtpTransazioni("picFtpClientTransazioni", "Transazioni", cmdFTPEdit),
          PaginaStampe("picStampeProprieta", "Stampe"), PaginaFaxProprieta("FaxProprieta"),
          PaginaFaxCedolini("FaxCedolini"), PaginaFaxSupportoCartaceo("FaxSupportoCartaceo"),
          PaginaFaxComposizioneNumero("FaxComposizioneNumero"), PaginaEmailProprieta("EmailProprieta"),
          PaginaEmailConnessione("EmailConnessione"), PaginaEmailCedolini("EmailCedolini"),
          PaginaNotifica("picNotificaProprieta", "Notifica"), PaginaFineConfigurazione()})
        Transition->addWidget(pagina);

    auto* picLogo = new QWidget(d);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    // A plain child widget shows its parent's background unless it fills its own; both this and
    // the Base role are needed for the band to stand out from the window.
    picLogo->setAutoFillBackground(true);
    picLogo->setBackgroundRole(QPalette::Base);
    auto* logo = new QHBoxLayout(picLogo);
    auto* immagine = Controllo<QLabel>(picLogo, "imgLogo", T("Velmora"));
    immagine->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(40, 40));
    logo->addWidget(immagine);
    QFont titolo(QStringLiteral("Times New Roman"));
    // Scaled from the label's own size, so 10 points become 18 and the title follows the
    // application font.
    titolo.setPointSizeF(lblTitolo->font().pointSizeF() * 1.8);
    titolo.setBold(true);
    lblTitolo->setFont(titolo);
    // lblTitolo was created on the window; adding it to this layout makes picLogo its parent.
    logo->addWidget(lblTitolo, 1);

    auto* disposizione = new QVBoxLayout(d);
    disposizione->addWidget(picLogo);
    // Only the stack has a stretch factor, so extra height goes to the pages while the logo band
    // and the message line keep theirs.
    disposizione->addWidget(Transition, 1);
    disposizione->addWidget(lblInfo);
    auto* fondo = new QHBoxLayout;
    fondo->addWidget(cmdAnnulla);
    // The stretch holds Annulla at the left edge and pushes the other three to the right.
    fondo->addStretch(1);
    fondo->addWidget(cmdIndietro);
    fondo->addWidget(cmdAvanti);
    fondo->addWidget(cmdFine);
    disposizione->addLayout(fondo);
}

// The customer code and restart fields are not created by CreaControlli, so they must already
// exist when it builds this page.
QWidget* frmConfigurazioneGuidata::PaginaGenerale()
{
    QWidget* pagina = Pagina("picGenerale", "Generale");
    auto* cornice = Cornice(pagina, "FrameGenerale");
    auto* forma = new QFormLayout(cornice);
    forma->addRow(Etichetta("Sigla cliente"), txtSiglaCliente);
    forma->addRow(Etichetta("Riavvia windows alle"), lstIntervalloRiavvioWindows);
    auto* installazione = new QHBoxLayout;
    installazione->addWidget(cmdOpzioniInstallazioni);
    // The button carries just an icon, so the label puts beside it the same words the button has
    // as its accessible name.
    auto* lblOpzioniInstallazione = Etichetta("Clicca qui per accedere alle opzioni di installazione");
    lblOpzioniInstallazione->setObjectName(QStringLiteral("lblOpzioniInstallazione"));
    installazione->addWidget(lblOpzioniInstallazione, 1);
    auto* colonna = new QVBoxLayout(pagina);
    colonna->addWidget(cornice, 1);
    // installazione has no widget of its own until now; hanging it in the page's layout is what
    // makes pagina the parent of its button and label.
    colonna->addLayout(installazione);
    return pagina;
}

// CreaControlli adds this page even when the wizard will skip it for want of customer codes, so
// the later pages keep the same indexes in both cases.
QWidget* frmConfigurazioneGuidata::PaginaEstrazioneFormati()
{
    QWidget* pagina = Pagina("picEstrazioneFormati", "EstrazioneFormati");
    auto* cornice = Cornice(pagina, "FrameEstrazioneFormati");
    auto* colonna = new QVBoxLayout(cornice);
    auto* lblSigleClientiFormati = Etichetta("Seleziona le sigle dei clienti da estrarre dal database dei formati");
    lblSigleClientiFormati->setObjectName(QStringLiteral("lblSigleClientiFormati"));
    colonna->addWidget(lblSigleClientiFormati);
    colonna->addWidget(lstvwClientiExport, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdCreaFormatiPersonalizzato);
    colonna->addLayout(pulsanti);
    (new QVBoxLayout(pagina))->addWidget(cornice);
    return pagina;
}

// Groups the server's address, port, log-in and messages in one titled frame, using the controls
// made by CreaControlli.
QWidget* frmConfigurazioneGuidata::PaginaFTPServer()
{
    QWidget* pagina = Pagina("picFTPServer", "FTPServer");
    auto* cornice = Cornice(pagina, "FrameFTPServer", "FTP server");
    auto* forma = new QFormLayout(cornice);
    forma->addRow(Etichetta("Indirizzo locale del server"), cmbFTPServerLocalAddress);
    forma->addRow(Etichetta("Porta"), cmbFTPServerPort);
    forma->addRow(Etichetta("Nome utente"), txtFTPServerUser);
    forma->addRow(Etichetta("Password utente"), txtFTPServerPassword);
    forma->addRow(Etichetta("Messaggio di inizio connessione"), txtFTPServerWelcomeMessage);
    forma->addRow(Etichetta("Messaggio di fine connessione"), txtFTPServerQuitMessage);
    auto* colonna = new QVBoxLayout(pagina);
    colonna->addWidget(cornice);
    // The stretch takes the spare height, so the frame stays at the top at its natural size
    // instead of spreading its rows.
    colonna->addStretch(1);
    return pagina;
}

// The closing page holds a single label, centred vertically by the equal stretches above and below
// it. CreaControlli gives the label no text, so the text has to be set before the page is shown.
QWidget* frmConfigurazioneGuidata::PaginaFineConfigurazione()
{
    QWidget* pagina = Pagina("picFineConfigurazione", "FineConfigurazione");
    auto* colonna = new QVBoxLayout(pagina);
    colonna->addStretch(1);
    colonna->addWidget(lblFineConfigurazione);
    colonna->addStretch(1);
    return pagina;
}
