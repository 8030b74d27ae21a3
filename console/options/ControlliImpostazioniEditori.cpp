// The editors of the controls both forms share: each control writes its setting into the working copy and keeps
// the controls that depend on it consistent, on the operator's changes and on the code's alike.
#include "console/options/ControlliImpostazioni.h"

#include "console/options/EditoriTesto.h"
#include "console/options/ListeImpostazioni.h"
#include "console/options/ListeOre.h"
#include "console/options/ProvaConnessioneFtp.h"
#include "console/options/SceltaCartella.h"
#include "console/startup/Comuni.h"
#include "console/startup/DichiarazioniAPI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>

namespace {

// A printer, slip or entry list: the selected entry's text into the field; a cleared list stores nothing.
void TestoScelto(QComboBox* lista, QString* campo)
{
    // The list itself is the context, so the connection ends with it, while campo is a bare
    // pointer that must outlive the list. The signal comes only when the index really changes, so
    // selecting the current entry again stores nothing.
    QObject::connect(lista, &QComboBox::currentIndexChanged, lista, [lista, campo](int indice) {
        if (indice >= 0)
            *campo = lista->itemText(indice);
    });
}

// Stores the number kept in the entry's item data, not its position, converted to the field's own
// type. When given, poi runs with the same number after the field is written, so it sees the new
// value in place.
template <typename Campo>
void ValoreScelto(QComboBox* lista, Campo* campo, std::function<void(int)> poi = {})
{
    QObject::connect(lista, &QComboBox::currentIndexChanged, lista, [lista, campo, poi](int indice) {
        // A cleared list keeps the stored value and does not call poi. Whoever sets the index to
        // -1 must therefore clear the dependent picture itself, as chkCedEmail_Click and
        // cmbCedoliniFax_Click do.
        if (indice < 0)
            return;
        const int valore = lista->itemData(indice).toInt();
        *campo = Campo(valore);
        if (poi)
            poi(valore);
    });
}

void Flag(QCheckBox* casella, bool* campo)
{
    QObject::connect(casella, &QCheckBox::toggled, casella, [campo](bool spuntata) { *campo = spuntata; });
}

// The modem strings go to the modem as one command line: no line breaks in them.
void StringaModem(QComboBox* lista, QString* campo)
{
    // The validator works on the list's edit line, so the list must already be editable here.
    lista->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\r\\n]*")), lista));
    // The text is followed rather than the index, so a string typed by the operator that matches
    // no entry is stored too.
    QObject::connect(lista, &QComboBox::currentTextChanged, lista, [campo](const QString& testo) { *campo = testo; });
}

} // namespace

// Binds every control to its field of mudtSettaggi, so it needs the controls already created. The
// editors keep pointers into mudtSettaggi, which stay valid because it is a member held by value
// and the class cannot be copied.
void ControlliImpostazioni::CollegaEditori()
{
    Settaggi& c = mudtSettaggi;
    // The form is the context of the connections that use this, so they are dropped when it is
    // destroyed.
    QWidget* d = m_modulo;
    using EditoriTesto::Copia;
    // Plain text boxes and the field each one fills. The two arrival folders share one array:
    // index 0 is the local folder, index 1 the remote one.
    const std::pair<QLineEdit*, QString*> testi[] = {
        {txtSiglaCliente, &c.SiglaCliente},
        {txtFileSemaforoVelmora, &c.FileSemaforoMio},
        {txtFileSemaforoHost, &c.FileSemaforoHost},
        {txtHost, &c.FTPHost},
        {txtUser, &c.FTPUser},
        {txtPrefissoInternazionale, &c.PrefissoInternazionale},
        {txtPrefissoLocale, &c.PrefissoLocale},
        {txtAccessoLineaInterurbana, &c.AccessoLineaInterrurbana},
        {txtAccessoLineaUrbana, &c.AccessoLineaUrbana},
        {txtIndirizzoServerEmail, &c.SMTPMailServer},
        {txtDestinazioneImmaginiFaxModem, &c.DestinazioneImmagini},
        {txtDirectoryArrivoFileEvl, &c.DirectoryArrivoFile[0]},
        {txtDirectoryRemotaArrivoFileEvl, &c.DirectoryArrivoFile[1]},
        {txtDirectoryCreazioneFilePdf, &c.PercorsoFilePdf},
        {txtDirectoryPubblicazioneRiepilogo, &c.DirectoryPubblicazioneRiepilogo},
        {txtDominioEmail, &c.SMTPMailDomain},
        {txtUtenteRas, &c.UtenteRas},
    };
    // The lambda captures the field pointer by value, so it does not depend on the local table,
    // which is gone when this method returns.
    for (const auto& [casella, campo] : testi)
        Copia(casella, [campo](const QString& testo) { *campo = testo; });
    // The passwords come through the signal of CasellaPassword, which carries the password itself,
    // and so stay out of the table of plain boxes.
    QObject::connect(txtPassword, &CasellaPassword::PasswordCambiata, d, [&c](const QString& p) { c.FTPPassword = p; });
    QObject::connect(txtPasswordRas, &CasellaPassword::PasswordCambiata, d, [&c](const QString& p) { c.PasswordRas = p; });
    EditoriTesto::Numero(txtNumeroTentativi, &c.NumeroTentativiInvioFax, m_differenze.filtroTasti);
    EditoriTesto::Numero(txtIntervalloTentativi, &c.IntervalloTentativiInvioFax, m_differenze.filtroTasti);

    EditoriTesto::Cursore(sldEliminaStampeElaborate, &c.TempoEliminazioneStampeElaborate, 5);
    EditoriTesto::Cursore(sldEliminaStampeRespinte, &c.TempoEliminazioneStampeRespinte, 5);
    EditoriTesto::Cursore(sldEliminaFaxInviati, &c.TempoEliminazioneFaxInviati, 1);
    EditoriTesto::Cursore(sldEliminaFaxRespinti, &c.TempoEliminazioneFaxRespinti, 1);
    EditoriTesto::Cursore(sldEliminaEmailInviate, &c.TempoEliminazioneEmailInviate, 1);
    EditoriTesto::Cursore(sldEliminaEmailRespinte, &c.TempoEliminazioneEmailRespinte, 1,
                          m_differenze.emailRespinteAlRilascio);
    EditoriTesto::Cursore(sldRipristinoServizioFaxPerErrore, &c.TempoRipristinoServizioFaxPerErrore, 1);

    ListeOre::Lega(lstIntervalloRiavvioWindows, &c.IntervalloRivvioWindows);
    ListeOre::Lega(lstCedPeriodico, &c.IntervalloCedPeriodico);
    ListeOre::Lega(lstIntervalloInvioEmail, &c.IntervalloInvioEmail);
    ListeOre::Lega(lstFrazioneIntervalloInvioEmail, &c.FrazioneIntervalloInvioEmail);

    // the printer frames
    StampanteInFrame(chkCedPeriodico, FrameCedPeriodico, cmbStCedPeriodico, &Settaggi::StampanteCedPeriodico,
                     &Settaggi::StampaCedPeriodico);
    // The printer lists of these frames are also bound with TestoScelto further down. The frame
    // decides when an entry is selected or cleared, the other binding stores the choice.
    StampanteInFrame(chkFaxInviati, FrameFaxInviati, cmbStampanteInviati, &Settaggi::StampanteFaxInviati,
                     &Settaggi::StampaFaxInviati);
    StampanteInFrame(chkFaxRespinti, FrameFaxRespinti, cmbStampanteRespinti, &Settaggi::StampanteFaxRespinti,
                     &Settaggi::StampaFaxRespinti);
    // These three controls govern more than one printer list, so they have handlers of their own
    // instead of StampanteInFrame.
    QObject::connect(chkCedEmail, &QCheckBox::toggled, d, [this] { chkCedEmail_Click(); });
    QObject::connect(cmbCedoliniFax, &QComboBox::currentIndexChanged, d, [this] { cmbCedoliniFax_Click(); });
    QObject::connect(chkConnessioneInternetConModem, &QCheckBox::toggled, d,
                     [this] { chkConnessioneInternetConModem_Click(); });
    // Only the frame is disabled: format and destination keep their values on screen and in the
    // working copy, so ticking the box again needs no restoring.
    QObject::connect(chkImmaginiFaxModem, &QCheckBox::toggled, d, [this](bool spuntata) {
        FrameImmaginiFax->setEnabled(spuntata);
        mudtSettaggi.SoloImmagini = spuntata;
    });

    Flag(chkNotificaSovrascriviPST, &c.NotificaSovrascriviPST);
    Flag(chkNotificaFax, &c.NotificaFaxModem);
    Flag(chkNotificaEmail, &c.NotificaEmail);

    // TestoScelto ignores index -1, and the frames rely on it: unticking chkFaxInviati clears
    // cmbStampanteInviati, but StampanteFaxInviati keeps the printer's name and ticking it again
    // can select it.
    TestoScelto(cmbStampanteAcrobat, &c.NomeStampanteAcrobat);
    TestoScelto(cmbStampanteInviati, &c.StampanteFaxInviati);
    TestoScelto(cmbStampanteRespinti, &c.StampanteFaxRespinti);
    TestoScelto(cmbStCedEmail, &c.StampanteCedEmail);
    TestoScelto(cmbStCedFax, &c.StampanteCedFax);
    TestoScelto(cmbStCedPeriodico, &c.StampanteCedPeriodico);
    TestoScelto(cmbConnessioniRAS, &c.ConnessioneRas);

    // The example pictures are numbered from 1 and the values from 0: value 0 shows picture 1,
    // value 2 shows picture 3.
    ValoreScelto(cmbTipoCedFax, &c.TipoCedFax,
                 [this](int v) { picCedFaxEsempio->setPixmap(ListeImpostazioni::ImmagineEsempio(v + 1)); });
    ValoreScelto(cmbTipoCedEmail, &c.TipoCedEmail,
                 [this](int v) { picCedEmailEsempio->setPixmap(ListeImpostazioni::ImmagineEsempio(v + 1)); });
    // The copy examples use the same numbering with an offset of 101, which keeps them apart from
    // the slip pictures: value 0 shows picture 101, value 1 picture 102.
    ValoreScelto(cmbGestioneCopie, &c.GestioneCopieStampa,
                 [this](int v) { picCopieStampaEsempio->setPixmap(ListeImpostazioni::ImmagineEsempio(v + 101)); });
    ValoreScelto(cmbFormatoImmagineFaxModem, &c.FormatoImmaginiFaxModem);

    StringaModem(cmbStringaInizializzazioneModem, &c.StringaInizializzazioneModem);
    StringaModem(cmbStringaResettaggioModem, &c.StringaResettaggioModem);

    // The browse buttons only set the text of their box. The path reaches the working copy through
    // the editor bound above.
    Sfoglia(cmdDestinazioneImmaginiFaxModem, txtDestinazioneImmaginiFaxModem, "Scegli la directory di destinazione");
    Sfoglia(cmdDirectoryEvl, txtDirectoryArrivoFileEvl, "Scegli la directory di destinazione dei file '.evl'");
    Sfoglia(cmdDirectoryRemotaEvl, txtDirectoryRemotaArrivoFileEvl,
            "Scegli la directory remota di destinazione dei file '.evl'");
    Sfoglia(cmdDirectoryCreazioneFilePdf, txtDirectoryCreazioneFilePdf,
            "Specifica la directory di pubblicazione dei file '.pdf'");
    Sfoglia(cmdDirectoryRiepilogo, txtDirectoryPubblicazioneRiepilogo,
            "Scegli la directory di pubblicazione del file 'Riepilogo.txt'");
    QObject::connect(cmdProvaConnessione, &QPushButton::clicked, d, [this] { ProvaConnessioneFTP(); });
    QObject::connect(cmdFtpAggiungi, &QPushButton::clicked, d, [this] { cmdFtpAggiungi_Click(); });
    QObject::connect(cmdFtpElimina, &QPushButton::clicked, d, [this] { cmdFtpElimina_Click(); });
    QObject::connect(cmdDominioEmail, &QPushButton::clicked, d, [this] {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // Setting the box also updates SMTPMailDomain through its editor, so nothing else is
        // stored here.
        txtDominioEmail->setText(GetLocalComputerName());
        QGuiApplication::restoreOverrideCursor();
    });
}

void ControlliImpostazioni::StampanteInFrame(QCheckBox* casella, QGroupBox* cornice, QComboBox* stampanti,
                                             QString Settaggi::*stampante, bool Settaggi::*flag)
{
    // The members are captured as pointers to member and read at each click, so the printer
    // selected is the one the working copy holds then, including a choice made since the load.
    QObject::connect(casella, &QCheckBox::toggled, m_modulo, [this, cornice, stampanti, stampante, flag](bool spuntata) {
        cornice->setEnabled(spuntata);
        if (spuntata)
            ListeImpostazioni::SelezionaTesto(stampanti, mudtSettaggi.*stampante);
        else
            stampanti->setCurrentIndex(-1);
        mudtSettaggi.*flag = spuntata;
    });
}

// Keeps printer, slip type and picture in step with the tick. Unticking empties the controls but
// leaves both values in the working copy, from which ticking again restores them.
void ControlliImpostazioni::chkCedEmail_Click()
{
    const bool spuntata = chkCedEmail->isChecked();
    FrameCedEmail->setEnabled(spuntata);
    if (spuntata) {
        ListeImpostazioni::SelezionaTesto(cmbStCedEmail, mudtSettaggi.StampanteCedEmail);
        // Coming from index -1, this selection changes the index, so the editor of cmbTipoCedEmail
        // fires and draws the example picture again.
        ListeImpostazioni::SelezionaValore(cmbTipoCedEmail, mudtSettaggi.TipoCedEmail);
    } else {
        cmbStCedEmail->setCurrentIndex(-1);
        cmbTipoCedEmail->setCurrentIndex(-1);
        // The editor does not run its picture step for index -1, so the old example would stay
        // visible without this.
        picCedEmailEsempio->clear();
    }
    mudtSettaggi.StampaCedEmail = spuntata;
}

// The fax counterpart of chkCedEmail_Click, driven by a mode instead of a tick: mode 0 turns the
// slip off, the others enable the frame. Passing between two nonzero modes selects the entries
// already current, which changes nothing but the stored mode.
void ControlliImpostazioni::cmbCedoliniFax_Click()
{
    const int indice = cmbCedoliniFax->currentIndex();
    // With no entry selected there is no mode to read: the frame and StampaCedFax stay as they
    // were.
    if (indice < 0)
        return;
    const int modo = cmbCedoliniFax->itemData(indice).toInt();
    FrameCedFax->setEnabled(modo != 0);
    if (modo == 0) {
        cmbStCedFax->setCurrentIndex(-1);
        cmbTipoCedFax->setCurrentIndex(-1);
        picCedFaxEsempio->clear();
    } else {
        ListeImpostazioni::SelezionaTesto(cmbStCedFax, mudtSettaggi.StampanteCedFax);
        ListeImpostazioni::SelezionaValore(cmbTipoCedFax, mudtSettaggi.TipoCedFax);
    }
    mudtSettaggi.StampaCedFax = qint16(modo);
}

void ControlliImpostazioni::chkConnessioneInternetConModem_Click()
{
    const bool spuntata = chkConnessioneInternetConModem->isChecked();
    FrameCollegamentoRAS->setEnabled(spuntata);
    // The setting is the opposite of the tick: dial-up ticked means ConnessioneLan false.
    mudtSettaggi.ConnessioneLan = !spuntata;
    if (spuntata) {
        // the account as last saved, not as typed meanwhile
        txtUtenteRas->setText(udtSettaggi.UtenteRas);
        // udtSettaggi is the record outside the form, mudtSettaggi the form's working copy. Only
        // the connection entry below comes from the working copy.
        txtPasswordRas->MostraMemorizzata(udtSettaggi.PasswordRas);
        // the clearing would store nothing: the entry of the working copy is selected again
        const QString voce = mudtSettaggi.ConnessioneRas;
        ListeImpostazioni::SelezionaTesto(cmbConnessioniRAS, voce);
        // An entry that is not in the list leaves the index negative. Its name is put back, so a
        // connection this computer does not list is not lost from the settings.
        if (cmbConnessioniRAS->currentIndex() < 0)
            mudtSettaggi.ConnessioneRas = voce;
    } else {
        txtUtenteRas->clear();
        txtPasswordRas->MostraMemorizzata(QString());
        // Clearing the selection does not touch ConnessioneRas, since TestoScelto ignores -1, so
        // the form that wants it emptied needs the explicit clear below.
        cmbConnessioniRAS->setCurrentIndex(-1);
        if (m_differenze.rasSvuotaVoce)
            mudtSettaggi.ConnessioneRas.clear();
    }
}

// Called once for each button, since each call adds a connection. titolo is captured as a pointer
// and read at every click, so it must be a string literal or otherwise outlive the button.
void ControlliImpostazioni::Sfoglia(QPushButton* pulsante, QLineEdit* casella, const char* titolo)
{
    QObject::connect(pulsante, &QPushButton::clicked, m_modulo, [this, casella, titolo] {
        const QString cartella = BrowseForFolder(m_modulo, QString::fromUtf8(titolo));
        if (!cartella.isEmpty())
            casella->setText(cartella);
    });
}
