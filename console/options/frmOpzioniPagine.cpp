// The options dialog's controls and pages.
#include "console/options/frmOpzioni.h"

#include "console/options/EditoriTesto.h"
#include "console/options/EtichettaTesto.h"
#include "console/options/GrigliaPercorsiImmagini.h"
#include "console/options/OrariFtp.h"
#include "console/options/SceltaCartella.h"
#include "console/options/WebUpdate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

template <typename T>
T* Controllo(QWidget* genitore, const char* nome, const QString& etichetta = QString())
{
    auto* c = new T(genitore);
    c->setObjectName(QString::fromLatin1(nome));
    if (!etichetta.isEmpty())
        c->setAccessibleName(etichetta);
    return c;
}

QString T(const char* testo)
{
    return QString::fromUtf8(testo);
}

QLabel* Etichetta(const char* testo, QWidget* genitore = nullptr)
{
    return EtichettaTesto(genitore, testo);
}

QCheckBox* Casella(QWidget* genitore, const char* nome, const char* testo)
{
    auto* c = new QCheckBox(T(testo), genitore);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QPushButton* Pulsante(QWidget* genitore, const char* nome, const char* testo, const char* accessibile = nullptr)
{
    auto* p = new QPushButton(T(testo), genitore);
    p->setObjectName(QString::fromLatin1(nome));
    p->setAutoDefault(false);
    if (accessibile)
        p->setAccessibleName(T(accessibile));
    return p;
}

QGroupBox* Cornice(QWidget* genitore, const char* nome, const char* titolo = "")
{
    auto* c = new QGroupBox(T(titolo), genitore);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// A page of a tab strip: shown by its key.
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
    attiva(0);
    return s;
}

// A slider with one label under each position.
QWidget* Scala(QSlider* cursore, int massimo, const QStringList& etichette)
{
    cursore->setOrientation(Qt::Horizontal);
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
    for (int i = 0; i < quanti; ++i)
        etichette << QString::number(da + i * passo);
    return etichette;
}

// A read-only folder box with its browse button.
QWidget* Cartella(QLineEdit* casella, QPushButton* pulsante)
{
    casella->setReadOnly(true);
    auto* insieme = new QWidget;
    auto* riga = new QHBoxLayout(insieme);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->addWidget(casella, 1);
    riga->addWidget(pulsante);
    pulsante->setFixedWidth(pulsante->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    return insieme;
}

QTreeWidget* Elenco(QWidget* genitore, const char* nome, const char* accessibile, const QStringList& colonne)
{
    auto* e = Controllo<QTreeWidget>(genitore, nome, T(accessibile));
    e->setColumnCount(int(colonne.size()));
    e->setHeaderLabels(colonne);
    e->setRootIsDecorated(false);
    e->setUniformRowHeights(true);
    e->setAllColumnsShowFocus(true);
    return e;
}

} // namespace

void frmOpzioni::CreaControlli()
{
    QWidget* d = this;
    cmdOk = Pulsante(d, "cmdOk", "OK");
    cmdAnnulla = Pulsante(d, "cmdAnnulla", "Annulla");
    cmdApplica = Pulsante(d, "cmdApplica", "Applica");
    cmdOk->setDefault(true);
    lblTitolo = Controllo<QLabel>(d, "lblTitolo");
    lblVersione = Controllo<QLabel>(d, "lblVersione");

    txtSiglaCliente = Controllo<QLineEdit>(d, "txtSiglaCliente", T("Sigla cliente"));
    txtSiglaCliente->setToolTip(T("Inserire i codici ditta separati dal punto e virgola"));
    chkMessaggiClasseServer = Casella(d, "chkMessaggiClasseServer", "Visualizza i messaggi della classe server nella barra di stato");
    lstIntervalloRiavvioWindows = Controllo<QListWidget>(d, "lstIntervalloRiavvioWindows", T("Riavvia windows alle"));

    txtDirectoryArrivoFileEvl = Controllo<QLineEdit>(d, "txtDirectoryArrivoFileEvl", T("Directory di arrivo file '.evl'"));
    txtDirectoryRemotaArrivoFileEvl =
        Controllo<QLineEdit>(d, "txtDirectoryRemotaArrivoFileEvl", T("Directory remota di arrivo file '.evl'"));
    txtDirectoryPubblicazioneRiepilogo =
        Controllo<QLineEdit>(d, "txtDirectoryPubblicazioneRiepilogo", T("Directory pubblicazione riepilogo"));
    txtDirectoryCreazioneFilePdf = Controllo<QLineEdit>(d, "txtDirectoryCreazioneFilePdf", T("Percorso di creazione dei file pdf"));
    for (QLineEdit* c : {txtDirectoryArrivoFileEvl, txtDirectoryRemotaArrivoFileEvl, txtDirectoryPubblicazioneRiepilogo,
                         txtDirectoryCreazioneFilePdf})
        c->setMaxLength(128);
    cmdDirectoryEvl = Pulsante(d, "cmdDirectoryEvl", "...", "Sfoglia: directory di arrivo file '.evl'");
    cmdDirectoryRemotaEvl = Pulsante(d, "cmdDirectoryRemotaEvl", "...", "Sfoglia: directory remota di arrivo file '.evl'");
    cmdDirectoryRiepilogo = Pulsante(d, "cmdDirectoryRiepilogo", "...", "Sfoglia: directory pubblicazione riepilogo");
    cmdDirectoryCreazioneFilePdf = Pulsante(d, "cmdDirectoryCreazioneFilePdf", "...", "Sfoglia: percorso di creazione dei file pdf");
    txtFileSemaforoVelmora = Controllo<QLineEdit>(d, "txtFileSemaforoVelmora", T("File semaforo Velmora"));
    txtFileSemaforoHost = Controllo<QLineEdit>(d, "txtFileSemaforoHost", T("File semaforo dell' Host"));
    txtFileSemaforoVelmora->setMaxLength(128);
    txtFileSemaforoHost->setMaxLength(128);
    grigliaPercorsi = new GrigliaPercorsiImmagini(
        {[](const QString& cartella) { return !cartella.isEmpty() && QFileInfo(cartella).isDir(); },
         [this] { return BrowseForFolder(this, T("Scegli la directory di destinazione")); }, false},
        d);
    webUpdate = new WebUpdate(&mudtSettaggi, d);

    txtHost = Controllo<QLineEdit>(d, "txtHost", T("Indirizzo FTP"));
    txtUser = Controllo<QLineEdit>(d, "txtUser", T("Utente"));
    txtPassword = Controllo<CasellaPassword>(d, "txtPassword", T("Password"));
    cmdProvaConnessione = Pulsante(d, "cmdProvaConnessione", "Verifica");
    lvwFile = Elenco(d, "lvwFile", "File trovati sull'host", {T("Nome"), T("Dimensione"), T("Data")});
    orariFtp = new OrariFtp(&mudtSettaggi, d);
    cmbFTPVerso = Controllo<QComboBox>(d, "cmbFTPVerso", T("Verso transazione"));
    cmbFTPVerso->addItem(T("Dall'Host al Pc"), 0);
    cmbFTPVerso->addItem(T("Dal Pc all'Host"), 1);
    cmbFTPVerso->setCurrentIndex(-1);
    txtFTPFileHost = Controllo<QLineEdit>(d, "txtFTPFileHost", T("File sull'Host"));
    txtFTPFilePc = Controllo<QLineEdit>(d, "txtFTPFilePc", T("File sul Pc"));
    cmdFtpAggiungi = Pulsante(d, "cmdFtpAggiungi", "Aggiungi");
    cmdFtpElimina = Pulsante(d, "cmdFtpElimina", "Elimina");
    cmdFtpElimina->setEnabled(false);
    lvwFTPFile = Elenco(d, "lvwFTPFile", "Transazioni FTP", {T("Verso transazione"), T("File sull'Host"), T("File sul Pc")});

    cmbGestioneCopie = Controllo<QComboBox>(d, "cmbGestioneCopie", T("Gestione copie"));
    picCopieStampaEsempio = Controllo<QLabel>(d, "picCopieStampaEsempio", T("Esempio della gestione copie"));
    sldEliminaStampeElaborate = Controllo<QSlider>(d, "sldEliminaStampeElaborate", T("Elimina stampe elaborate dopo (minuti)"));
    sldEliminaStampeRespinte = Controllo<QSlider>(d, "sldEliminaStampeRespinte", T("Elimina stampe respinte dopo (minuti)"));

    chkImmaginiFaxModem = Casella(d, "chkImmaginiFaxModem", "Crea solo immagini per i fax");
    FrameImmaginiFax = Cornice(d, "FrameImmaginiFax");
    cmbFormatoImmagineFaxModem = Controllo<QComboBox>(FrameImmaginiFax, "cmbFormatoImmagineFaxModem", T("Formato"));
    txtDestinazioneImmaginiFaxModem = Controllo<QLineEdit>(FrameImmaginiFax, "txtDestinazioneImmaginiFaxModem", T("Destinazione"));
    cmdDestinazioneImmaginiFaxModem = Pulsante(FrameImmaginiFax, "cmdDestinazioneImmaginiFaxModem", "...", "Sfoglia: destinazione");
    sldEliminaFaxInviati = Controllo<QSlider>(d, "sldEliminaFaxInviati", T("Elimina i fax inviati dopo (giorni)"));
    sldEliminaFaxRespinti = Controllo<QSlider>(d, "sldEliminaFaxRespinti", T("Elimina i fax respinti dopo (giorni)"));
    sldRipristinoServizioFaxPerErrore =
        Controllo<QSlider>(d, "sldRipristinoServizioFaxPerErrore", T("Ripristina servizio fax per errore dopo (minuti)"));
    cmbCedoliniFax = Controllo<QComboBox>(d, "cmbCedoliniFax", T("Stampa cedolino fax"));
    FrameCedFax = Cornice(d, "FrameCedFax");
    cmbStCedFax = Controllo<QComboBox>(FrameCedFax, "cmbStCedFax", T("Destinazione"));
    cmbTipoCedFax = Controllo<QComboBox>(FrameCedFax, "cmbTipoCedFax", T("Tipo cedolino"));
    picCedFaxEsempio = Controllo<QLabel>(FrameCedFax, "picCedFaxEsempio", T("Esempio del cedolino fax"));
    chkCedPeriodico = Casella(d, "chkCedPeriodico", "Stampa cedolino periodico");
    FrameCedPeriodico = Cornice(d, "FrameCedPeriodico");
    lstCedPeriodico = Controllo<QListWidget>(FrameCedPeriodico, "lstCedPeriodico", T("Ore"));
    cmbStCedPeriodico = Controllo<QComboBox>(FrameCedPeriodico, "cmbStCedPeriodico", T("Destinazione"));
    chkFaxInviati = Casella(d, "chkFaxInviati", "Stampa fax inviati");
    FrameFaxInviati = Cornice(d, "FrameFaxInviati");
    cmbStampanteInviati = Controllo<QComboBox>(FrameFaxInviati, "cmbStampanteInviati", T("Destinazione dei fax inviati"));
    chkFaxRespinti = Casella(d, "chkFaxRespinti", "Stampa fax respinti");
    FrameFaxRespinti = Cornice(d, "FrameFaxRespinti");
    cmbStampanteRespinti = Controllo<QComboBox>(FrameFaxRespinti, "cmbStampanteRespinti", T("Destinazione dei fax respinti"));
    txtPrefissoInternazionale = Controllo<QLineEdit>(d, "txtPrefissoInternazionale", T("Prefisso internazionele"));
    txtPrefissoLocale = Controllo<QLineEdit>(d, "txtPrefissoLocale", T("Prefisso locale"));
    txtAccessoLineaInterurbana = Controllo<QLineEdit>(d, "txtAccessoLineaInterurbana", T("Accesso alla linea interurbana"));
    txtAccessoLineaUrbana = Controllo<QLineEdit>(d, "txtAccessoLineaUrbana", T("Accesso alla linea urbana"));
    txtNumeroTentativi = Controllo<QLineEdit>(d, "txtNumeroTentativi", T("Numero tentativi di invio"));
    txtIntervalloTentativi = Controllo<QLineEdit>(d, "txtIntervalloTentativi", T("Intervallo tentativo di invio (minuti)"));
    cmbStringaInizializzazioneModem =
        Controllo<QComboBox>(d, "cmbStringaInizializzazioneModem", T("Stringa di inizializzazione modem"));
    cmbStringaResettaggioModem = Controllo<QComboBox>(d, "cmbStringaResettaggioModem", T("Stringa di resettaggio modem"));
    cmbStringaInizializzazioneModem->setEditable(true);
    cmbStringaResettaggioModem->setEditable(true);

    txtIndirizzoServerEmail = Controllo<QLineEdit>(d, "txtIndirizzoServerEmail", T("SMTP mail server"));
    txtDominioEmail = Controllo<QLineEdit>(d, "txtDominioEmail", T("Nome dominio"));
    cmdDominioEmail = Pulsante(d, "cmdDominioEmail", "Trova");
    cmbStampanteAcrobat = Controllo<QComboBox>(d, "cmbStampanteAcrobat", T("Nome stampante Acrobat"));
    sldEliminaEmailInviate = Controllo<QSlider>(d, "sldEliminaEmailInviate", T("Elimina le email inviate dopo (giorni)"));
    sldEliminaEmailRespinte = Controllo<QSlider>(d, "sldEliminaEmailRespinte", T("Elimina le email respinte dopo (giorni)"));
    chkConnessioneInternetConModem = Casella(d, "chkConnessioneInternetConModem", "Connetti ad Internet con l'accesso remoto");
    FrameCollegamentoRAS = Cornice(d, "FrameCollegamentoRAS");
    cmbConnessioniRAS = Controllo<QComboBox>(FrameCollegamentoRAS, "cmbConnessioniRAS", T("Connessione RAS"));
    txtUtenteRas = Controllo<QLineEdit>(FrameCollegamentoRAS, "txtUtenteRas", T("Utente"));
    txtPasswordRas = Controllo<CasellaPassword>(FrameCollegamentoRAS, "txtPasswordRas", T("Password"));
    lstIntervalloInvioEmail = Controllo<QListWidget>(FrameCollegamentoRAS, "lstIntervalloInvioEmail", T("Invia le email alle"));
    lstFrazioneIntervalloInvioEmail = Controllo<QListWidget>(FrameCollegamentoRAS, "lstFrazioneIntervalloInvioEmail", T("e"));
    chkCedEmail = Casella(d, "chkCedEmail", "Stampa cedolino per singolo Email");
    FrameCedEmail = Cornice(d, "FrameCedEmail");
    cmbStCedEmail = Controllo<QComboBox>(FrameCedEmail, "cmbStCedEmail", T("Destinazione"));
    cmbTipoCedEmail = Controllo<QComboBox>(FrameCedEmail, "cmbTipoCedEmail", T("Tipo cedolino"));
    picCedEmailEsempio = Controllo<QLabel>(FrameCedEmail, "picCedEmailEsempio", T("Esempio del cedolino email"));

    chkNotificaSovrascriviPST = Casella(d, "chkNotificaSovrascriviPST", "Sovrascrivi PST");
    chkNotificaFax = Casella(d, "chkNotificaFax", "Notifica fax");
    chkNotificaEmail = Casella(d, "chkNotificaEmail", "Notifica email");

    for (QGroupBox* cornice : {FrameImmaginiFax, FrameCedFax, FrameCedPeriodico, FrameFaxInviati, FrameFaxRespinti,
                               FrameCollegamentoRAS, FrameCedEmail})
        cornice->setEnabled(false);

    // the pages, each on its strip
    TabStripOpzioni = Strip(d, "TabStripOpzioni",
                            {{PaginaGenerale(), "Generale"},
                             {PaginaAvanzate(), "Avanzate"},
                             {PaginaFtp(), "Servizio ftp"},
                             {PaginaStampe(), "Servizo stampe"},
                             {PaginaFax(), "Servizio fax"},
                             {PaginaEmail(), "Servizio email"},
                             {PaginaNotifica(), "Servizio Notifica"}});

    auto* picLogo = new QWidget(d);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    auto* logo = new QHBoxLayout(picLogo);
    for (auto [nome, icona] : {std::pair{"imgIconaApplicazione", QStyle::SP_ComputerIcon},
                               std::pair{"imgIconaConfigurazione", QStyle::SP_FileDialogDetailedView}}) {
        auto* immagine = Controllo<QLabel>(picLogo, nome, T(nome));
        immagine->setPixmap(style()->standardIcon(icona).pixmap(32, 32));
        logo->addWidget(immagine);
    }
    QFont titolo = lblTitolo->font();
    titolo.setPointSizeF(titolo.pointSizeF() * 1.6);
    titolo.setBold(true);
    lblTitolo->setFont(titolo);
    logo->insertWidget(1, lblTitolo, 1);

    auto* disposizione = new QVBoxLayout(d);
    disposizione->addWidget(picLogo);
    disposizione->addWidget(TabStripOpzioni, 1);
    auto* fondo = new QHBoxLayout;
    fondo->addWidget(lblVersione, 1);
    fondo->addWidget(cmdOk);
    fondo->addWidget(cmdAnnulla);
    fondo->addWidget(cmdApplica);
    disposizione->addLayout(fondo);
}

QWidget* frmOpzioni::PaginaGenerale()
{
    QWidget* pagina = Pagina("picGenerale", "Generale");
    auto* cornice = Cornice(pagina, "FrameGenerale");
    auto* forma = new QFormLayout(cornice);
    forma->addRow(Etichetta("Sigla cliente"), txtSiglaCliente);
    forma->addRow(Etichetta("Riavvia windows alle"), lstIntervalloRiavvioWindows);
    forma->addRow(chkMessaggiClasseServer);
    (new QVBoxLayout(pagina))->addWidget(cornice);
    return pagina;
}

QWidget* frmOpzioni::PaginaAvanzate()
{
    QWidget* pagina = Pagina("picAvanzate", "Avanzate");
    QWidget* ambiente = Pagina("picAvanzatePercorsiAmbiente", "PercorsiAmbiente");
    auto* cornice = Cornice(ambiente, "FramePercorsiAmbiente");
    auto* forma = new QFormLayout(cornice);
    forma->setRowWrapPolicy(QFormLayout::WrapAllRows);
    forma->addRow(Etichetta("Directory di arrivo file '.evl'"), Cartella(txtDirectoryArrivoFileEvl, cmdDirectoryEvl));
    forma->addRow(Etichetta("Directory remota di arrivo file '.evl'"),
                  Cartella(txtDirectoryRemotaArrivoFileEvl, cmdDirectoryRemotaEvl));
    forma->addRow(Etichetta("Directory pubblicazione riepilogo"),
                  Cartella(txtDirectoryPubblicazioneRiepilogo, cmdDirectoryRiepilogo));
    forma->addRow(Etichetta("Percorso di creazione dei file pdf"),
                  Cartella(txtDirectoryCreazioneFilePdf, cmdDirectoryCreazioneFilePdf));
    auto* semafori = new QHBoxLayout;
    auto* mio = new QFormLayout;
    mio->setRowWrapPolicy(QFormLayout::WrapAllRows);
    mio->addRow(Etichetta("File semaforo Velmora"), txtFileSemaforoVelmora);
    auto* host = new QFormLayout;
    host->setRowWrapPolicy(QFormLayout::WrapAllRows);
    host->addRow(Etichetta("File semaforo dell' Host"), txtFileSemaforoHost);
    semafori->addLayout(mio);
    semafori->addLayout(host);
    forma->addRow(semafori);
    (new QVBoxLayout(ambiente))->addWidget(cornice);

    QWidget* immagini = Pagina("picAvanzatePercorsiImmagini", "PercorsiImmagini");
    auto* colonna = new QVBoxLayout(immagini);
    auto* lblPercorsoImmagini = Etichetta("Percorsi di ricerca delle immagini");
    lblPercorsoImmagini->setObjectName(QStringLiteral("lblPercorsoImmagini"));
    colonna->addWidget(lblPercorsoImmagini);
    colonna->addWidget(grigliaPercorsi, 1);

    QWidget* aggiornamenti = Pagina("picAvanzateWebUpdate", "WebUpdate");
    (new QVBoxLayout(aggiornamenti))->addWidget(webUpdate);

    TabStripAvanzate = Strip(pagina, "TabStripAvanzate",
                             {{ambiente, "Percorsi ambiente"}, {immagini, "Percorsi immagini"}, {aggiornamenti, "Web update"}});
    (new QVBoxLayout(pagina))->addWidget(TabStripAvanzate);
    return pagina;
}

QWidget* frmOpzioni::PaginaFtp()
{
    QWidget* pagina = Pagina("picServizioFtp", "ServizioFtp");
    QWidget* connessione = Pagina("picFtpConnessione", "Connessione");
    auto* griglia = new QGridLayout(connessione);
    auto* forma = new QFormLayout;
    forma->addRow(Etichetta("Indirizzo FTP"), txtHost);
    forma->addRow(Etichetta("Utente"), txtUser);
    forma->addRow(Etichetta("Password"), txtPassword);
    forma->addRow(QString(), cmdProvaConnessione);
    griglia->addLayout(forma, 0, 0);
    griglia->addWidget(lvwFile, 0, 1);
    griglia->addWidget(orariFtp, 1, 0, 1, 2);
    griglia->setColumnStretch(1, 1);
    lvwFile->header()->setSectionResizeMode(0, QHeaderView::Stretch);

    QWidget* transazioni = Pagina("picFtpTransazioni", "Transazioni");
    auto* colonna = new QVBoxLayout(transazioni);
    auto* campi = new QFormLayout;
    campi->addRow(Etichetta("Verso transazione"), cmbFTPVerso);
    campi->addRow(Etichetta("File sull'Host"), txtFTPFileHost);
    campi->addRow(Etichetta("File sul Pc"), txtFTPFilePc);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdFtpAggiungi);
    pulsanti->addWidget(cmdFtpElimina);
    colonna->addLayout(campi);
    colonna->addLayout(pulsanti);
    colonna->addWidget(lvwFTPFile, 1);

    TabStripProprietaFtp = Strip(pagina, "TabStripProprietaFtp", {{connessione, "Connessione"}, {transazioni, "Transazioni"}});
    (new QVBoxLayout(pagina))->addWidget(TabStripProprietaFtp);
    return pagina;
}

QWidget* frmOpzioni::PaginaStampe()
{
    QWidget* pagina = Pagina("picServizioStampe", "ServizioStampe");
    auto* cornice = Cornice(pagina, "FrameProprietaStampe", "Proprietà stampe");
    auto* forma = new QFormLayout(cornice);
    forma->setRowWrapPolicy(QFormLayout::WrapAllRows);
    forma->addRow(Etichetta("Gestione copie"), cmbGestioneCopie);
    picCopieStampaEsempio->setMinimumSize(250, 57);
    forma->addRow(picCopieStampaEsempio);
    forma->addRow(Etichetta("Elimina stampe elaborate dopo (minuti)"),
                  Scala(sldEliminaStampeElaborate, 11, Passi("Subito", 5, 5, 11)));
    forma->addRow(Etichetta("Elimina stampe respinte dopo (minuti)"),
                  Scala(sldEliminaStampeRespinte, 11, Passi("Subito", 5, 5, 11)));
    (new QVBoxLayout(pagina))->addWidget(cornice);
    return pagina;
}

QWidget* frmOpzioni::PaginaFax()
{
    QWidget* pagina = Pagina("picServizioFax", "ServizioFax");
    QWidget* proprieta = Pagina("picFaxProprieta", "Proprieta");
    auto* cornice = Cornice(proprieta, "FrameProprietaFax", "Proprietà fax");
    auto* forma = new QFormLayout(cornice);
    forma->setRowWrapPolicy(QFormLayout::WrapAllRows);
    forma->addRow(chkImmaginiFaxModem);
    auto* immagini = new QFormLayout(FrameImmaginiFax);
    immagini->addRow(Etichetta("Formato"), cmbFormatoImmagineFaxModem);
    immagini->addRow(Etichetta("Destinazione"), Cartella(txtDestinazioneImmaginiFaxModem, cmdDestinazioneImmaginiFaxModem));
    forma->addRow(FrameImmaginiFax);
    forma->addRow(Etichetta("Elimina i fax inviati dopo (giorni)"), Scala(sldEliminaFaxInviati, 7, Passi("Subito", 1, 1, 7)));
    forma->addRow(Etichetta("Elimina i fax respinti dopo (giorni)"), Scala(sldEliminaFaxRespinti, 7, Passi("Subito", 1, 1, 7)));
    forma->addRow(Etichetta("Ripristina servizio fax per errore dopo (minuti)"),
                  Scala(sldRipristinoServizioFaxPerErrore, 6, Passi("Mai", 5, 5, 6)));
    (new QVBoxLayout(proprieta))->addWidget(cornice);

    QWidget* cedolini = Pagina("picFaxCedolini", "Cedolini");
    auto* colonna = new QGridLayout(cedolini);
    colonna->addWidget(Etichetta(" Stampa cedolino fax   "), 0, 0);
    colonna->addWidget(cmbCedoliniFax, 0, 1);
    auto* cedFax = new QGridLayout(FrameCedFax);
    cedFax->addWidget(Etichetta("Destinazione"), 0, 0);
    cedFax->addWidget(cmbStCedFax, 0, 1);
    cedFax->addWidget(Etichetta("Tipo cedolino"), 1, 0);
    cedFax->addWidget(cmbTipoCedFax, 1, 1);
    picCedFaxEsempio->setFixedSize(48, 48);
    cedFax->addWidget(picCedFaxEsempio, 0, 2, 2, 1);
    cedFax->setColumnStretch(1, 1);
    colonna->addWidget(FrameCedFax, 1, 0, 1, 2);
    colonna->addWidget(chkCedPeriodico, 2, 0, 1, 2);
    auto* periodico = new QGridLayout(FrameCedPeriodico);
    periodico->addWidget(Etichetta("Ore"), 0, 0);
    periodico->addWidget(lstCedPeriodico, 1, 0, 2, 1);
    periodico->addWidget(Etichetta("Destinazione"), 1, 1);
    periodico->addWidget(cmbStCedPeriodico, 2, 1, Qt::AlignTop);
    periodico->setColumnStretch(1, 1);
    colonna->addWidget(FrameCedPeriodico, 3, 0, 1, 2);
    colonna->setColumnStretch(1, 1);

    QWidget* cartaceo = Pagina("picFaxSupportoCartaceo", "SupportoCartaceo");
    auto* carta = new QVBoxLayout(cartaceo);
    for (auto [casella, cornice, stampanti] : {std::tuple{chkFaxInviati, FrameFaxInviati, cmbStampanteInviati},
                                               std::tuple{chkFaxRespinti, FrameFaxRespinti, cmbStampanteRespinti}}) {
        carta->addWidget(casella);
        auto* f = new QFormLayout(cornice);
        f->addRow(Etichetta("Destinazione"), stampanti);
        carta->addWidget(cornice);
    }
    carta->addStretch(1);

    QWidget* numero = Pagina("picFaxComposizioneNumero", "ComposizioneNumero");
    auto* composizione = Cornice(numero, "FrameComposizioneNumero", "Composizione numero modem");
    auto* campi = new QFormLayout(composizione);
    campi->addRow(Etichetta("Prefisso internazionele"), txtPrefissoInternazionale);
    campi->addRow(Etichetta("Prefisso locale"), txtPrefissoLocale);
    campi->addRow(Etichetta("Accesso alla linea interurbana"), txtAccessoLineaInterurbana);
    campi->addRow(Etichetta("Accesso alla linea urbana"), txtAccessoLineaUrbana);
    campi->addRow(Etichetta("Numero tentativi di invio"), txtNumeroTentativi);
    campi->addRow(Etichetta("Intervallo tentativo di invio (minuti)"), txtIntervalloTentativi);
    campi->addRow(Etichetta("Stringa di inizializzazione modem"), cmbStringaInizializzazioneModem);
    campi->addRow(Etichetta("Stringa di resettaggio modem"), cmbStringaResettaggioModem);
    (new QVBoxLayout(numero))->addWidget(composizione);

    TabStripProprietaFax = Strip(pagina, "TabStripProprietaFax",
                                 {{proprieta, "Proprietà"}, {cedolini, "Cedolini"}, {cartaceo, "Supporto cartaceo"},
                                  {numero, "Composizione numero"}});
    (new QVBoxLayout(pagina))->addWidget(TabStripProprietaFax);
    return pagina;
}

QWidget* frmOpzioni::PaginaEmail()
{
    QWidget* pagina = Pagina("picServizioEmail", "ServizioEmail");
    QWidget* proprieta = Pagina("picEmailProprieta", "Proprieta");
    auto* cornice = Cornice(proprieta, "FrameProprietaEmail");
    auto* forma = new QFormLayout(cornice);
    forma->addRow(Etichetta("SMTP mail server"), txtIndirizzoServerEmail);
    auto* dominio = new QHBoxLayout;
    dominio->addWidget(txtDominioEmail, 1);
    dominio->addWidget(cmdDominioEmail);
    forma->addRow(Etichetta("Nome dominio"), dominio);
    forma->addRow(Etichetta("Nome stampante Acrobat"), cmbStampanteAcrobat);
    forma->addRow(Etichetta("Elimina le email inviate dopo (giorni)"), Scala(sldEliminaEmailInviate, 7, Passi("Subito", 1, 1, 7)));
    forma->addRow(Etichetta("Elimina le email respinte dopo (giorni)"),
                  Scala(sldEliminaEmailRespinte, 7, Passi("Subito", 1, 1, 7)));
    (new QVBoxLayout(proprieta))->addWidget(cornice);

    QWidget* internet = Pagina("picEmailConnessione", "ConnessioneInternet");
    auto* colonna = new QVBoxLayout(internet);
    colonna->addWidget(chkConnessioneInternetConModem);
    auto* ras = new QGridLayout(FrameCollegamentoRAS);
    auto* conto = new QFormLayout;
    conto->addRow(Etichetta("Connessione RAS"), cmbConnessioniRAS);
    conto->addRow(Etichetta("Utente"), txtUtenteRas);
    conto->addRow(Etichetta("Password"), txtPasswordRas);
    ras->addLayout(conto, 0, 0, 1, 2);
    ras->addWidget(Etichetta("Invia le email alle"), 1, 0);
    ras->addWidget(Etichetta("e"), 1, 1);
    ras->addWidget(lstIntervalloInvioEmail, 2, 0);
    ras->addWidget(lstFrazioneIntervalloInvioEmail, 2, 1);
    colonna->addWidget(FrameCollegamentoRAS, 1);

    QWidget* cedolini = Pagina("picEmailCedolini", "Cedolini");
    auto* ced = new QVBoxLayout(cedolini);
    ced->addWidget(chkCedEmail);
    auto* cedEmail = new QGridLayout(FrameCedEmail);
    cedEmail->addWidget(Etichetta("Destinazione"), 0, 0);
    cedEmail->addWidget(cmbStCedEmail, 0, 1);
    cedEmail->addWidget(Etichetta("Tipo cedolino"), 1, 0);
    cedEmail->addWidget(cmbTipoCedEmail, 1, 1);
    picCedEmailEsempio->setFixedSize(48, 48);
    cedEmail->addWidget(picCedEmailEsempio, 0, 2, 2, 1);
    cedEmail->setColumnStretch(1, 1);
    ced->addWidget(FrameCedEmail);
    ced->addStretch(1);

    TabStripProprietaEmail = Strip(pagina, "TabStripProprietaEmail",
                                   {{proprieta, "Proprietà"}, {internet, "Connessione Internet"}, {cedolini, "Cedolini"}});
    (new QVBoxLayout(pagina))->addWidget(TabStripProprietaEmail);
    return pagina;
}

QWidget* frmOpzioni::PaginaNotifica()
{
    QWidget* pagina = Pagina("picServizioNotifica", "ServizioNotifica");
    auto* cornice = Cornice(pagina, "FrameNotifica");
    auto* colonna = new QVBoxLayout(cornice);
    colonna->addWidget(chkNotificaSovrascriviPST);
    colonna->addWidget(chkNotificaFax);
    colonna->addWidget(chkNotificaEmail);
    colonna->addStretch(1);
    (new QVBoxLayout(pagina))->addWidget(cornice);
    return pagina;
}
