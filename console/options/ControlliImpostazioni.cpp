// The controls both editors of the settings share: their making and the parts of the load both forms make alike.
#include "console/options/ControlliImpostazioni.h"

#include "console/options/EditoriTesto.h"
#include "console/options/FabbricaControlli.h"
#include "console/options/GrigliaPercorsiImmagini.h"
#include "console/options/ListeOre.h"
#include "console/options/OrariFtp.h"
#include "console/options/SceltaCartella.h"
#include "console/options/WebUpdate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

using namespace FabbricaControlli;

// The order matters: CreaControlli makes the combo boxes that the two list calls fill, and
// CollegaEditori runs last, when the controls exist. The lists filled here do not depend on stored
// settings; the values come later through the Carica methods, which the forms call.
ControlliImpostazioni::ControlliImpostazioni(QWidget* modulo, const Differenze& differenze)
    : m_modulo(modulo), m_differenze(differenze)
{
    CreaControlli();
    ListeImpostazioni::CaricaGestioneCopie(cmbGestioneCopie);
    ListeImpostazioni::CaricaStringheModem(cmbStringaInizializzazioneModem, cmbStringaResettaggioModem,
                                           m_differenze.modulo);
    CollegaEditori();
}

ControlliImpostazioni::~ControlliImpostazioni() = default;

// Makes the controls as children of the form or of one of its frames and sets only what no stored
// setting decides: names, captions, length limits, and the initial enabled and read-only states.
// The object names equal the member names, so a renamed member should keep both in step. The
// frames must be made before the controls placed in them, since each is passed on as a parent.
void ControlliImpostazioni::CreaControlli()
{
    QWidget* d = m_modulo;
    txtSiglaCliente = Controllo<QLineEdit>(d, "txtSiglaCliente", T("Sigla cliente"));
    txtSiglaCliente->setToolTip(T("Inserire i codici ditta separati dal punto e virgola"));
    lstIntervalloRiavvioWindows = Controllo<QListWidget>(d, "lstIntervalloRiavvioWindows", T("Riavvia windows alle"));

    txtDirectoryArrivoFileEvl = Controllo<QLineEdit>(d, "txtDirectoryArrivoFileEvl", T("Directory di arrivo file '.evl'"));
    txtDirectoryRemotaArrivoFileEvl =
        Controllo<QLineEdit>(d, "txtDirectoryRemotaArrivoFileEvl", T("Directory remota di arrivo file '.evl'"));
    txtDirectoryPubblicazioneRiepilogo =
        Controllo<QLineEdit>(d, "txtDirectoryPubblicazioneRiepilogo", T("Directory pubblicazione riepilogo"));
    txtDirectoryCreazioneFilePdf = Controllo<QLineEdit>(d, "txtDirectoryCreazioneFilePdf", T("Percorso di creazione dei file pdf"));
    cmdDirectoryEvl = Pulsante(d, "cmdDirectoryEvl", "...", "Sfoglia: directory di arrivo file '.evl'");
    cmdDirectoryRemotaEvl = Pulsante(d, "cmdDirectoryRemotaEvl", "...", "Sfoglia: directory remota di arrivo file '.evl'");
    cmdDirectoryRiepilogo = Pulsante(d, "cmdDirectoryRiepilogo", "...", "Sfoglia: directory pubblicazione riepilogo");
    cmdDirectoryCreazioneFilePdf = Pulsante(d, "cmdDirectoryCreazioneFilePdf", "...", "Sfoglia: percorso di creazione dei file pdf");
    txtFileSemaforoVelmora = Controllo<QLineEdit>(d, "txtFileSemaforoVelmora", T("File semaforo Velmora"));
    txtFileSemaforoHost = Controllo<QLineEdit>(d, "txtFileSemaforoHost", T("File semaforo dell' Host"));
    // QLineEdit applies this limit to setText as well as to typing, so it also holds for the paths
    // CaricaPercorsiAmbiente loads: a text of 130 characters would show its first 128. The fax
    // image destination is not in this list.
    for (QLineEdit* c : {txtDirectoryArrivoFileEvl, txtDirectoryRemotaArrivoFileEvl, txtDirectoryPubblicazioneRiepilogo,
                         txtDirectoryCreazioneFilePdf, txtFileSemaforoVelmora, txtFileSemaforoHost})
        c->setMaxLength(128);
    // The grid gets its folder test and its folder dialog as functions. The test turns down an
    // empty text and a path that names a file. The dialog function keeps a plain pointer to the
    // form, so the form must live as long as the grid may call it.
    grigliaPercorsi = new GrigliaPercorsiImmagini(
        {[](const QString& cartella) { return !cartella.isEmpty() && QFileInfo(cartella).isDir(); },
         [d] { return BrowseForFolder(d, T("Scegli la directory di destinazione")); },
         m_differenze.inserendoSullUltimaSaleDiUno},
        d);
    // Gets the address of mudtSettaggi and not a copy, as OrariFtp does below, so both can work on
    // the same settings as this object.
    webUpdate = new WebUpdate(&mudtSettaggi, d);

    txtHost = Controllo<QLineEdit>(d, "txtHost", T("Indirizzo FTP"));
    txtUser = Controllo<QLineEdit>(d, "txtUser", T("Utente"));
    // A CasellaPassword and not a plain line edit, because CaricaFtpClient shows the stored
    // password through its MostraMemorizzata.
    txtPassword = Controllo<CasellaPassword>(d, "txtPassword", T("Password"));
    cmdProvaConnessione = Pulsante(d, "cmdProvaConnessione", "Verifica");
    lvwFile = Elenco(d, "lvwFile", "File trovati sull'host", {T("Nome"), T("Dimensione"), T("Data")});
    orariFtp = new OrariFtp(&mudtSettaggi, d);
    cmbFTPVerso = Controllo<QComboBox>(d, "cmbFTPVerso", T("Verso transazione"));
    // The item data are the direction codes of AggiuntaTransazioneFtp::Controlla: 0 receives from
    // the host, 1 sends to it. Items inserted or reordered here must keep those values.
    cmbFTPVerso->addItem(T("Dall'Host al Pc"), 0);
    cmbFTPVerso->addItem(T("Dal Pc all'Host"), 1);
    // A combo box selects its first item by itself when that item is added, so the choice is
    // cleared after both items are in. Index -1 then matches the value Controlla refuses as no
    // direction chosen, and the operator has to pick one.
    cmbFTPVerso->setCurrentIndex(-1);
    txtFTPFileHost = Controllo<QLineEdit>(d, "txtFTPFileHost", T("File sull'Host"));
    txtFTPFilePc = Controllo<QLineEdit>(d, "txtFTPFilePc", T("File sul Pc"));
    cmdFtpAggiungi = Pulsante(d, "cmdFtpAggiungi", "Aggiungi");
    cmdFtpElimina = Pulsante(d, "cmdFtpElimina", "Elimina");
    lvwFTPFile = Elenco(d, "lvwFTPFile", "Transazioni FTP", {T("Verso transazione"), T("File sull'Host"), T("File sul Pc")});

    cmbGestioneCopie = Controllo<QComboBox>(d, "cmbGestioneCopie", T("Gestione copie"));
    picCopieStampaEsempio = Controllo<QLabel>(d, "picCopieStampaEsempio", T("Esempio della gestione copie"));
    sldEliminaStampeElaborate = Controllo<QSlider>(d, "sldEliminaStampeElaborate", T("Elimina stampe elaborate dopo (minuti)"));
    sldEliminaStampeRespinte = Controllo<QSlider>(d, "sldEliminaStampeRespinte", T("Elimina stampe respinte dopo (minuti)"));

    chkImmaginiFaxModem = Casella(d, "chkImmaginiFaxModem", "Crea solo immagini per i fax");
    // The format, the destination and its button have this frame as parent, so Qt enables and
    // disables them together with it. A control of the group given the form as parent would stay
    // usable while the frame is disabled.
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
    // Both boxes must be editable for CaricaServizi: setEditText has no effect on a combo box
    // without a line edit. It also lets a modem string be used that the list does not offer.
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

    // The seven frames start disabled, and one call for each covers the controls inside, such as
    // the user and password of FrameCollegamentoRAS. The loop runs after the frames are made; a
    // new frame that depends on a check box belongs in this list.
    for (QGroupBox* cornice : {FrameImmaginiFax, FrameCedFax, FrameCedPeriodico, FrameFaxInviati, FrameFaxRespinti,
                               FrameCollegamentoRAS, FrameCedEmail})
        cornice->setEnabled(false);
    // Read-only stops typing but not setText, so the stored folders can still be loaded into these
    // five boxes. The two semaphore file boxes stay editable in either editor.
    if (m_differenze.cartelleSolaLettura)
        for (QLineEdit* c : {txtDirectoryArrivoFileEvl, txtDirectoryRemotaArrivoFileEvl, txtDirectoryPubblicazioneRiepilogo,
                             txtDirectoryCreazioneFilePdf, txtDestinazioneImmaginiFaxModem})
            c->setReadOnly(true);
}

// Asks for the printers once and gives the same list to six boxes, so they offer the same names.
// It has to come before CaricaServizi, which selects the Acrobat printer by its text in one of
// them.
void ControlliImpostazioni::CaricaListeStampanti(const Settaggi& r)
{
    const QStringList stampanti = ListeImpostazioni::StampantiDelSistema(r.NomeStampanteAcrobat);
    for (QComboBox* lista : {cmbStampanteInviati, cmbStampanteRespinti, cmbStCedPeriodico, cmbStCedFax, cmbStCedEmail,
                             cmbStampanteAcrobat})
        ListeImpostazioni::CaricaListaStampanti(lista, stampanti);
}

void ControlliImpostazioni::CaricaPercorsiAmbiente(const Settaggi& r)
{
    // DirectoryArrivoFile must hold at least two entries: index 0 is the local arrival folder,
    // index 1 the remote one.
    txtDirectoryArrivoFileEvl->setText(r.DirectoryArrivoFile[0]);
    txtDirectoryRemotaArrivoFileEvl->setText(r.DirectoryArrivoFile[1]);
    txtDirectoryPubblicazioneRiepilogo->setText(r.DirectoryPubblicazioneRiepilogo);
    txtDirectoryCreazioneFilePdf->setText(r.PercorsoFilePdf);
    txtFileSemaforoVelmora->setText(r.FileSemaforoMio);
    txtFileSemaforoHost->setText(r.FileSemaforoHost);
}

// Takes two sets of settings: r gives the host, the user and the password, while orari gives only
// the transaction interval. A caller can thus load the connection from one set and the times from
// another. CaricaListaFTP receives neither of them.
void ControlliImpostazioni::CaricaFtpClient(const Settaggi& r, const Settaggi& orari)
{
    txtHost->setText(r.FTPHost);
    txtUser->setText(r.FTPUser);
    txtPassword->MostraMemorizzata(r.FTPPassword);
    orariFtp->ImpostaIntervalloTransazioni(orari);
    CaricaListaFTP();
}

// Most values come from r, but the copy handling, the fax slip and the Acrobat printer are read
// from mudtSettaggi, so that member must hold its values before this call too. CreaControlli and
// CaricaListeStampanti must have run, since this method only fills and selects.
void ControlliImpostazioni::CaricaServizi(const Settaggi& r, const QString& connessioniRas)
{
    // The two print sliders hold a position that Posizione works out from the stored minutes, with
    // 5 as its second argument. The fax and email sliders further down take the stored number
    // unchanged, so the two kinds must not be read back in the same way.
    sldEliminaStampeElaborate->setValue(EditoriTesto::Posizione(r.TempoEliminazioneStampeElaborate, 5));
    sldEliminaStampeRespinte->setValue(EditoriTesto::Posizione(r.TempoEliminazioneStampeRespinte, 5));
    ListeImpostazioni::SelezionaValore(cmbGestioneCopie, mudtSettaggi.GestioneCopieStampa);
    sldEliminaFaxInviati->setValue(r.TempoEliminazioneFaxInviati);
    sldEliminaFaxRespinti->setValue(r.TempoEliminazioneFaxRespinti);
    sldRipristinoServizioFaxPerErrore->setValue(r.TempoRipristinoServizioFaxPerErrore);
    ListeImpostazioni::CaricaListaFormatiImmagini(cmbFormatoImmagineFaxModem, r.FormatoImmaginiFaxModem,
                                                  m_differenze.modulo);
    // setChecked emits toggled only when the state changes: loading false into a box that is not
    // ticked runs no connected slot, and its frame keeps the disabled state CreaControlli gave it.
    chkImmaginiFaxModem->setChecked(r.SoloImmagini);
    txtDestinazioneImmaginiFaxModem->setText(r.DestinazioneImmagini);
    // The hours go in before the box below is ticked, so a slot run by that tick finds the list
    // filled.
    ListeOre::Carica(lstCedPeriodico, ListeOre::Tipo::CedolinoPeriodico, r.IntervalloCedPeriodico);
    chkCedPeriodico->setChecked(r.StampaCedPeriodico);
    // One call serves two boxes, the choice of the fax slip and its type, from the single value
    // StampaCedFax.
    ListeImpostazioni::CaricaListaCedoliniFax(cmbCedoliniFax, cmbTipoCedFax, mudtSettaggi.StampaCedFax);
    chkFaxInviati->setChecked(r.StampaFaxInviati);
    chkFaxRespinti->setChecked(r.StampaFaxRespinti);
    txtPrefissoInternazionale->setText(r.PrefissoInternazionale);
    txtPrefissoLocale->setText(r.PrefissoLocale);
    txtAccessoLineaInterurbana->setText(r.AccessoLineaInterrurbana);
    txtAccessoLineaUrbana->setText(r.AccessoLineaUrbana);
    // QString::number writes plain digits without a group separator, whatever the locale: 1000
    // becomes "1000".
    txtNumeroTentativi->setText(QString::number(r.NumeroTentativiInvioFax));
    txtIntervalloTentativi->setText(QString::number(r.IntervalloTentativiInvioFax));
    // Only the text in the edit field changes; the entries the constructor loaded and the current
    // index stay as they are. A stored string that is not among the entries is therefore shown
    // too.
    cmbStringaInizializzazioneModem->setEditText(r.StringaInizializzazioneModem);
    cmbStringaResettaggioModem->setEditText(r.StringaResettaggioModem);
    txtIndirizzoServerEmail->setText(r.SMTPMailServer);
    txtDominioEmail->setText(r.SMTPMailDomain);
    sldEliminaEmailInviate->setValue(r.TempoEliminazioneEmailInviate);
    sldEliminaEmailRespinte->setValue(r.TempoEliminazioneEmailRespinte);
    ListeImpostazioni::SelezionaTesto(cmbStampanteAcrobat, mudtSettaggi.NomeStampanteAcrobat);
    // The remote connections come from the caller as a separate text, not from the settings in r.
    ListeImpostazioni::CaricaConnessioniRas(cmbConnessioniRAS, connessioniRas);
    ListeOre::Carica(lstIntervalloInvioEmail, ListeOre::Tipo::InvioEmail, r.IntervalloInvioEmail);
    ListeOre::Carica(lstFrazioneIntervalloInvioEmail, ListeOre::Tipo::FrazioniInvioEmail, r.FrazioneIntervalloInvioEmail);
    // The setting and the box have opposite senses: ConnessioneLan true leaves the box unticked,
    // false ticks it. Code that stores the box has to invert it again.
    chkConnessioneInternetConModem->setChecked(!r.ConnessioneLan);
    // Unlike the fax call above, this one gets no stored value, only the box of slip types to
    // fill.
    ListeImpostazioni::CaricaListaCedoliniEmail(cmbTipoCedEmail);
    chkCedEmail->setChecked(r.StampaCedEmail);
    chkNotificaSovrascriviPST->setChecked(r.NotificaSovrascriviPST);
    chkNotificaFax->setChecked(r.NotificaFaxModem);
    chkNotificaEmail->setChecked(r.NotificaEmail);
}
