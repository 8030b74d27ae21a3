/*
 * Runs a web update as a state machine driven by a timer. CheckUpdate resets the run and starts
 * m_timer; each tick calls Passo, which acts on m_status and starts the next request, while the
 * HTTP slots move the status on when an answer or an error arrives. The order is probe, manifest
 * with signature, updater, package, verification. The verification has its own timer and moves the
 * proved files into "Nuovo". Inizializza must come before CheckUpdate, and Termina stops the
 * timers and the transfer.
 */
#include "components/webupdate/objNovendo.h"

#include "common/FinestreOggetto.h"
#include "common/Italiano.h"
#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "components/log/ObjLogs.h"
#include "components/timer/objTimer.h"
#include "components/webupdate/CalcolaCheckSum.h"
#include "components/webupdate/ClientHttp.h"
#include "components/webupdate/LeggiValoreIni.h"
#include "components/webupdate/ScaricoAggiornamenti.h"
#include "components/webupdate/VerificaAggiornamento.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <stdexcept>

namespace {

const QString Sorgente = QStringLiteral("Novendo");
const QString manifesto = QLatin1String(VerificaAggiornamento::NomeManifesto);
const QString firma = QLatin1String(VerificaAggiornamento::NomeFirma);
const QString aggiornatore = QLatin1String(VerificaAggiornamento::NomeAggiornatore);
const QString pacchetto = QLatin1String(VerificaAggiornamento::NomePacchetto);
constexpr int sondeMassime = 5;

// A checksum as the manifest gives it: a whole number from 0 to 255.
std::optional<quint8> Byte(const QString& testo)
{
    const auto numero = Italiano::LeggiIntero(testo);
    // Text that is not a whole number and values such as 256 or -1 give nullopt, so the cast below
    // cannot wrap.
    if (!numero || *numero < 0 || *numero > 255)
        return std::nullopt;
    return quint8(*numero);
}

} // namespace

objNovendo::objNovendo(QObject* parent) : objNovendo(ImpostazioniNovendo::Carica(), parent)
{
}

// ClientHttp is built from the member because the parameter has been moved from by then;
// m_impostazioni must therefore stay declared before m_http in the class.
objNovendo::objNovendo(ImpostazioniNovendo impostazioni, QObject* parent)
    : QObject(parent), m_impostazioni(std::move(impostazioni)), m_http(std::make_unique<ClientHttp>(m_impostazioni)),
      m_timer(std::make_unique<objTimer>()), m_timerVerificaDownload(std::make_unique<objTimer>()),
      m_log(std::make_unique<ObjLogs>())
{
    m_timer->setTimerInterval(m_impostazioni.IntervalloPassiMs);
    m_timerVerificaDownload->setTimerInterval(m_impostazioni.IntervalloPassiMs);
    connect(m_timer.get(), &objTimer::TimerEvent, this, &objNovendo::objTimer_TimerEvent);
    connect(m_timerVerificaDownload.get(), &objTimer::TimerEvent, this, &objNovendo::objTimerVerificaDownload_TimerEvent);
    connect(m_http.get(), &ClientHttp::Fine, this, &objNovendo::objHttp_Fine);
    connect(m_http.get(), &ClientHttp::Error, this, &objNovendo::objHttp_Error);
    connect(m_http.get(), &ClientHttp::Progress, this, &objNovendo::objHttp_Progress);
}

objNovendo::~objNovendo()
{
    if (m_inizializzato)
        Termina();
}

void objNovendo::Log(const QString& testo, LogTipiEventi tipo)
{
    m_log->EventoLog(testo, tipo);
}

// Raises an error when called twice without Termina or when the path is not a folder. A problem
// with the two update folders does not raise: it is kept in m_problemaCartelle, and ProblemaAvvio
// reports it when a run is asked for.
void objNovendo::Inizializza(const QString& PercorsoDiLavoroApplizazione, const QString& NomeApplicazione,
                             const QString& SiglaCliente)
{
    if (m_inizializzato)
        GeneraErrore(440, Sorgente, QStringLiteral("Server già inizializzato"));
    if (!QFileInfo(PercorsoDiLavoroApplizazione).isDir())
        GeneraErrore(76, Sorgente, QStringLiteral("Impossibile trovare il percorso"));
    m_cartella = PercorsoDiLavoroApplizazione;
    m_sigla = SiglaCliente;
    m_nomeApplicazione = NomeApplicazione;
    m_log->InizializzaLog(Sorgente, m_cartella, true);
    Log(QStringLiteral("Inizializza> Inizializzazione server su percorso '") + m_cartella + QStringLiteral("' in corso..."));
    m_cartelle.emplace(m_cartella);
    m_problemaCartelle.clear();
    // The first bad folder is the one kept for the message.
    for (const char* cartella : {"Novarel/Nuovo", "Novarel/Download"})
        if (const auto errata = Percorsi::CartellaReale(m_cartella, QString::fromLatin1(cartella)); errata && m_problemaCartelle.isEmpty())
            m_problemaCartelle = QStringLiteral("'%1' non è una cartella").arg(*errata);
    if (!m_problemaCartelle.isEmpty())
        Log(QStringLiteral("Inizializza> ") + m_problemaCartelle, lgmErrore);
    FinestreOggetto<objNovendo>::Carica(*this);
    Log(QStringLiteral("Inizializza> Server inizializzato. Percorso applicazione: '") + m_cartella + u'\'');
    // Set last, so an exception in a step above leaves the object marked as not initialised.
    m_inizializzato = true;
}

// A second call does nothing, and Inizializza may be called again afterwards.
void objNovendo::Termina()
{
    if (!m_inizializzato)
        return;
    // a run ended early stops here: no step, no transfer and no write after this
    m_timer->setTimerEnabled(false);
    m_timerVerificaDownload->setTimerEnabled(false);
    m_http->Abort();
    delete m_finestra.data();
    Log(QStringLiteral("Termina> Server terminato"));
    // Closed after the last line has been logged.
    m_log->TerminaLog();
    m_inizializzato = false;
}

// Why a run cannot start: its folders, the server's address or the customer code; "" when it can.
QString objNovendo::ProblemaAvvio() const
{
    if (!m_problemaCartelle.isEmpty())
        return m_problemaCartelle;
    const QUrl base(m_impostazioni.IndirizzoBase);
    if (!base.isValid() || base.host().isEmpty()
        || (base.scheme() != QLatin1String("http") && base.scheme() != QLatin1String("https")))
        return QStringLiteral("Indirizzo del server degli aggiornamenti non valido: '%1'").arg(m_impostazioni.IndirizzoBase);
    // The code becomes the start of a file name on the server and on disk, so it must be a plain
    // name. An empty code is accepted here.
    if (!m_sigla.isEmpty() && !Percorsi::NomeSemplice(m_sigla))
        return QStringLiteral("Sigla cliente non valida: '%1'").arg(m_sigla);
    return {};
}

// Returns an empty value at once; the run goes on in the timer and its outcome is told through the
// signals.
QVariant objNovendo::CheckUpdate()
{
    if (!m_inizializzato)
        GeneraErrore(440, Sorgente, QStringLiteral("Il server non è stato inizializzato"));
    Log(QStringLiteral("CheckUpdate> Inizio procedura di rilevamento aggiornamento"));
    // These fields belong to a single run. Clearing the manifest and the two flags keeps a proof
    // from an earlier run from vouching for the files of this one.
    m_sonde = 0;
    m_manifesto.clear();
    m_firma.clear();
    m_aggiornatoreProvato = false;
    m_pacchettoProvato = false;
    if (const QString problema = ProblemaAvvio(); !problema.isEmpty()) {
        Log(QStringLiteral("CheckUpdate> ") + problema, lgmErrore);
        setStatus(vlwusControlloErrore);
    } else {
        // what an earlier run left never counts for this one
        for (const QString& nome : QDir(m_cartelle->Download).entryList({QStringLiteral("Tmp_*"), QStringLiteral("tmp~*")},
                                                                          QDir::Files | QDir::System | QDir::Hidden))
            QFile::remove(m_cartelle->Download + u'/' + nome);
        setStatus(vlwusVerificaURL);
    }
    // The timer starts after a failed check too: the next tick finds vlwusControlloErrore, logs
    // the end of the run and stops the timer.
    m_timer->setTimerEnabled(true);
    return QVariant();
}

QString objNovendo::GetStatusDesc()
{
    switch (m_status) {
    case vlwusPronto: return QStringLiteral("Pocedura di aggiornamento automatico via web");
    case vlwusVerificaURL: return QStringLiteral("Verifica sito web corso...");
    case vlwusDownloadVlWebIni: return QStringLiteral("Verifica presenza aggiornamenti in corso...");
    case vlwusVerificaDownload: return QStringLiteral("Verifica file scaricati in corso...");
    case vlwusControlloTerminato:
        // The decision is worked out again from the files on disk, and may log again. This still
        // works at the end of a run because SpostaInNuovo leaves the downloaded manifest where it
        // was.
        return ScaricoAggiornamenti() != 0 ? QStringLiteral("Download aggiornamento terminato")
                                           : QStringLiteral("Verifica aggiornamenti terminato. Nessun aggiornamento");
    case vlwusControlloErrore: return QStringLiteral("Errore in fase di aggiornamento");
    case vlwusAnnullato: return QStringLiteral("Pocedura di aggiornamento annullata");
    default: return QStringLiteral("Download file di aggiornamento in corso...");
    }
}

// The status is stored before the signal goes out, so a slot that asks for it already sees the new
// one.
void objNovendo::setStatus(enmNovendoStatus valore)
{
    m_status = valore;
    emit StatoDownload(GetStatusDesc());
}

void objNovendo::RichiestaAnnullamento()
{
    // This just raises a flag; Passo acts on it at its next tick.
    m_pblnAnnulla = true;
}

int objNovendo::ScaricoAggiornamenti()
{
    // The leading :: picks the free function, which this method's own name would hide. Both
    // manifests are read again at each call, so the answer follows what is on disk at that moment.
    return ::ScaricoAggiornamenti(m_cartelle->Installato(), m_cartelle->Scaricato(manifesto), m_sigla,
                                  QFileInfo::exists(m_cartelle->Corrente + u'/' + aggiornatore),
                                  [this](const QString& testo, LogTipiEventi tipo) { Log(testo, tipo); });
}

// With a sonda path the answer is saved there instead of under its own name, which keeps a probe
// apart from the real download.
void objNovendo::Richiedi(const QStringList& nomiServer, const QString& sonda)
{
    QString base = m_impostazioni.IndirizzoBase;
    while (base.endsWith(u'/'))
        base.chop(1);
    QList<ClientHttp::Richiesta> richieste;
    for (const QString& nome : nomiServer) {
        // The manifest and its signature get the limit that LeggiFileRegolare applies to them
        // later; the other files get the configured one.
        const bool grande = nome != manifesto && nome != firma;
        richieste.append({base + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(nome)),
                          sonda.isEmpty() ? m_cartelle->Scaricato(nome) : sonda,
                          grande ? m_impostazioni.DimensioneMassima : VerificaAggiornamento::DimensioneMassimaManifesto});
    }
    m_http->Scarica(richieste);
}

// Exceptions stop here because they must not pass through Qt's event loop. The error status set
// below makes the next tick close the run.
void objNovendo::objTimer_TimerEvent()
{
    try {
        Passo();
    } catch (const std::exception& errore) {
        Log(QStringLiteral("objTimer_TimerEvent> ") + QString::fromLocal8Bit(errore.what()), lgmErrore);
        setStatus(vlwusControlloErrore);
    }
}

// Takes at most one step per tick. The statuses ending in "Ok" mean that a stage is done and the
// next may start; they come from the HTTP answer or are set here when a stage has nothing to
// fetch.
void objNovendo::Passo()
{
    if (m_pblnAnnulla)
        m_annulla = true;
    // While a transfer is under way a cancel request is the one thing handled. The status changes
    // before Abort, so an answer reported during the abort is ignored by objHttp_Fine.
    if (!m_http->Libero()) {
        if (m_annulla) {
            Log(QStringLiteral("Richiesto annullamento aggiornamento"), lgmAvviso);
            setStatus(vlwusAnnullato);
            m_http->Abort();
        }
        return;
    }
    // With no transfer to abort, the switch below takes the vlwusAnnullato branch in this same
    // tick and stops the timer.
    if (m_annulla) {
        Log(QStringLiteral("Richiesto annullamento aggiornamento"), lgmAvviso);
        setStatus(vlwusAnnullato);
    }
    switch (m_status) {
    case vlwusVerificaURL:
        // A probe that fails with an HTTP code leaves the status as it is, so the next free tick
        // comes back here. Five probes may go out; the visit after the fifth finds m_sonde at 5
        // and ends the run.
        if (m_sonde == sondeMassime) {
            Log(QStringLiteral("Controllo pagina web> Nessuna risposta valida dopo %1 tentativi").arg(sondeMassime), lgmErrore);
            setStatus(vlwusControlloErrore);
            break;
        }
        ++m_sonde;
        Log(QStringLiteral("Controllo pagina web in corso..."));
        emit AvanzamentoAggiornamento(1);
        Richiedi({manifesto}, m_cartelle->Sonda());
        break;
    case vlwusVerificaURLOk:
        Log(QStringLiteral("Download '") + manifesto + QStringLiteral("' in corso..."));
        setStatus(vlwusDownloadVlWebIni);
        emit AvanzamentoAggiornamento(2);
        Richiedi({manifesto, firma});
        break;
    case vlwusDownloadVlWebIniOk:
        // The manifest must be proved before it is used for a decision, since from here on it says
        // what to download.
        if (const QString motivo = ProvaManifesto(); !motivo.isEmpty()) {
            Log(QStringLiteral("ScaricoAggiornamenti> Manifesto non accettato: ") + motivo, lgmErrore);
            setStatus(vlwusControlloErrore);
        } else if (ScaricoAggiornamenti() & 1) {
            Log(QStringLiteral("Download '") + aggiornatore + QStringLiteral("' in corso..."));
            setStatus(vlwusDownloadNovendo);
            emit AvanzamentoAggiornamento(3);
            Richiedi({aggiornatore});
        } else {
            Log(QStringLiteral("Nessun '") + aggiornatore + QStringLiteral("' rilevato per l'aggiornamento"));
            // Jumping straight to the "Ok" status skips the download, and the next tick goes on
            // with the package.
            setStatus(vlwusDownloadNovendoOk);
        }
        break;
    case vlwusDownloadNovendoOk:
        // The mask is tested one bit per stage: a result of 3 fetches the updater in the stage
        // before and the package in this one.
        if (ScaricoAggiornamenti() & 2) {
            Log(QStringLiteral("Download '") + m_sigla + pacchetto + QStringLiteral("' in corso..."));
            setStatus(vlwusDownloadVlWebFormati);
            emit AvanzamentoAggiornamento(4);
            Richiedi({m_sigla + pacchetto});
        } else {
            Log(QStringLiteral("Nessun database rilevato per l'aggiornamento"));
            setStatus(vlwusDownloadVlWebFormatiOk);
        }
        break;
    case vlwusDownloadVlWebFormatiOk:
        Log(QStringLiteral("Download terminato con successo"));
        setStatus(vlwusVerificaDownload);
        emit AvanzamentoAggiornamento(5);
        emit AnnullaAbilitato(false);
        // The verification runs from its own timer, outside this step, while m_timer keeps ticking
        // and waits in the default branch for the status to change.
        m_timerVerificaDownload->setTimerEnabled(true);
        break;
    case vlwusVerificaDownloadOk:
        m_timer->setTimerEnabled(false);
        setStatus(vlwusControlloTerminato);
        emit AvanzamentoAggiornamento(8);
        break;
    // Errors raised elsewhere just set this status; the run is closed here, one tick later.
    case vlwusControlloErrore:
        Log(QStringLiteral("Errore in fase di aggiornamento"), lgmErrore);
        m_timer->setTimerEnabled(false);
        setStatus(vlwusControlloErrore);
        break;
    case vlwusAnnullato:
        m_timer->setTimerEnabled(false);
        break;
    default:
        break;   // a request or the verification is under way
    }
}

void objNovendo::objHttp_Fine(long codice)
{
    // An answer that arrives when no request status is set, for example after a cancel, changes
    // nothing.
    const bool richiesta = m_status == vlwusVerificaURL || m_status == vlwusDownloadVlWebIni
                           || m_status == vlwusDownloadNovendo || m_status == vlwusDownloadVlWebFormati;
    if (!richiesta)
        return;
    if (codice == 200) {
        // Relies on the enum placing each "Ok" value right after its request: 1 to 2, 3 to 4, 5 to
        // 6 and 7 to 8.
        setStatus(enmNovendoStatus(m_status + 1));
        return;
    }
    const QString riga = QStringLiteral("objHttp_State> Risposta %1 del server per '%2'").arg(codice).arg(m_http->URL());
    // the probe is sent again at the next step; any other request ends the run
    if (m_status == vlwusVerificaURL) {
        Log(riga, lgmAvviso);
        return;
    }
    Log(riga, lgmErrore);
    setStatus(vlwusControlloErrore);
}

// Unlike an unwelcome HTTP code, an error reported here ends the run even during the probe, with
// no further try.
void objNovendo::objHttp_Error(int numero, const QString& descrizione)
{
    Log(QStringLiteral("objHttp_Error> %1 %2").arg(numero).arg(descrizione), lgmErrore);
    setStatus(vlwusControlloErrore);
}

void objNovendo::objHttp_Progress(qint64 ricevuti, qint64 totale)
{
    emit Download(m_http->URL());
    // The signal takes the total first and the received amount second, the reverse of this slot,
    // both in whole units of 1024 bytes: 1536 becomes 1.
    emit AvanzamentoDownload(int(totale / 1024), int(ricevuti / 1024));
}

// The downloaded manifest and its signature, read once and proved against the update key; "" when they hold.
QString objNovendo::ProvaManifesto()
{
    const auto testo = VerificaAggiornamento::LeggiFileRegolare(m_cartelle->Scaricato(manifesto),
                                                                VerificaAggiornamento::DimensioneMassimaManifesto);
    const auto firmato = VerificaAggiornamento::LeggiFileRegolare(m_cartelle->Scaricato(firma),
                                                                  VerificaAggiornamento::DimensioneMassimaManifesto);
    if (!testo || !firmato)
        return QStringLiteral("'%1' o '%2' non leggibile").arg(manifesto, firma);
    if (const QString motivo = VerificaAggiornamento::VerificaFirma(*testo, *firmato); !motivo.isEmpty())
        return motivo;
    // Stored once the signature holds, so a manifest in m_manifesto is a proved one.
    // VerificaCheckSum and SpostaInNuovo depend on this.
    m_manifesto = *testo;
    m_firma = *firmato;
    return {};
}

void objNovendo::objTimerVerificaDownload_TimerEvent()
{
    // Stopped first because VerificaFile processes events while it reads, and another tick would
    // start a second verification inside this one.
    m_timerVerificaDownload->setTimerEnabled(false);
    Log(QStringLiteral("Verifica file scaricati in corso..."));
    try {
        const int decisione = ScaricoAggiornamenti();
        // With nothing to install the run ends well and "Nuovo" keeps what it holds.
        if (decisione == 0) {
            setStatus(vlwusVerificaDownloadOk);
        } else if (VerificaCheckSum(decisione)) {
            // Reached once the files due have been checked; an exception while moving them is
            // caught below and ends the run in error.
            SpostaInNuovo();
            setStatus(vlwusVerificaDownloadOk);
        } else {
            setStatus(vlwusControlloErrore);
        }
    } catch (const std::exception& errore) {
        Log(QStringLiteral("objTimerVerificaDownload_TimerEvent> ") + QString::fromLocal8Bit(errore.what()), lgmErrore);
        setStatus(vlwusControlloErrore);
    }
}

// One downloaded file against the manifest: its checksum, then its signed SHA-256.
bool objNovendo::VerificaFile(const QString& nomeServer, const QString& chiaveCheckSum, const QString& nome, int passo)
{
    // Values come from the proved bytes in memory, not from the file on disk. The two sections use
    // different keys: for code "C01" the checksum is under "C01" and the SHA-256 under
    // "C01Formati.zip".
    const QString valore = LeggiValoreIniTesto(m_manifesto, QStringLiteral("CheckSum"), chiaveCheckSum, QString());
    const QString di = chiaveCheckSum == QLatin1String("Novarel") ? QStringLiteral("del 'Novarel'")
                                                                   : QStringLiteral("di '") + chiaveCheckSum + u'\'';
    if (valore.isEmpty()) {
        Log(QStringLiteral("Impossibile trovare il 'CheckSum' ") + di, lgmErrore);
        return false;
    }
    emit Download(QStringLiteral("Verifica file '") + nome + QStringLiteral("' in corso..."));
    // Steps 6 and 7 fall between the 5 and the 8 that Passo announces.
    emit AvanzamentoAggiornamento(passo);
    const auto atteso = Byte(valore);
    if (!atteso) {
        Log(QStringLiteral("VerificaCheckSum> Valore del 'CheckSum' ") + di + QStringLiteral(" non valido: '") + valore + u'\'',
            lgmErrore);
        return false;
    }
    // Processing events between blocks keeps the window alive during a long read, but it also lets
    // timers and slots run before this call returns.
    const ControlloFile controllo = CalcolaCheckSum(m_cartelle->Scaricato(nomeServer), [this](int valore) {
        emit AvanzamentoDownload(1000, valore);
        QCoreApplication::processEvents();
    });
    if (!controllo.letto || controllo.vuoto) {
        Log(QStringLiteral("VerificaCheckSum> Il file '") + nome + QStringLiteral("' scaricato è vuoto o illeggibile"), lgmErrore);
        return false;
    }
    if (controllo.CheckSum != *atteso) {
        Log(QStringLiteral("Il 'CheckSum' ") + di + QStringLiteral(" non corrisponde"), lgmErrore);
        return false;
    }
    // A name missing from [SHA256] gives an empty digest, which cannot equal that of a file that
    // was read, so an unlisted file is refused.
    if (controllo.Sha256 != VerificaAggiornamento::ImprontaElencata(m_manifesto, nomeServer)) {
        Log(QStringLiteral("VerificaCheckSum> L'impronta SHA-256 di '") + nome
                + QStringLiteral("' non corrisponde a quella del manifesto firmato"),
            lgmErrore);
        return false;
    }
    return true;
}

bool objNovendo::VerificaCheckSum(int decisione)
{
    // An empty m_manifesto means that no manifest was proved in this run.
    if (m_manifesto.isEmpty())
        return false;
    if (decisione & 1) {
        if (!VerificaFile(aggiornatore, QStringLiteral("Novarel"), aggiornatore, 6))
            return false;
        // The two flags tell SpostaInNuovo which files it may move.
        m_aggiornatoreProvato = true;
    }
    if (!(ScaricoAggiornamenti() & 2))
        return true;
    if (!VerificaFile(m_sigla + pacchetto, m_sigla, m_sigla + pacchetto, 7))
        return false;
    m_pacchettoProvato = true;
    return true;
}

// "Nuovo" takes this run's proved update whole: the manifest goes first, so that the folder counts as
// incomplete while it changes, and comes back last.
void objNovendo::SpostaInNuovo()
{
    const QString nuovo = m_cartelle->Nuovo;
    // The exception reaches objTimerVerificaDownload_TimerEvent, which logs it and sets the error
    // status.
    const auto fallito = [](const QString& testo) { throw std::runtime_error(testo.toStdString()); };
    // Checked again here because the check made in Inizializza may be long past; a returned value
    // means that the folder is not acceptable.
    if (Percorsi::CartellaReale(m_cartella, QStringLiteral("Novarel/Nuovo")))
        fallito(QStringLiteral("'%1' non è una cartella").arg(nuovo));
    // The removal also fails when there is no manifest to remove, so it counts as an error only if
    // the file is still there.
    if (!QFile::remove(nuovo + u'/' + manifesto) && QFileInfo(nuovo + u'/' + manifesto).exists())
        fallito(QStringLiteral("Impossibile eliminare '%1'").arg(nuovo + u'/' + manifesto));
    if (!Percorsi::SvuotaCartella(nuovo, Percorsi::Svuotamento::SoloFile))
        fallito(QStringLiteral("Impossibile svuotare '%1'").arg(nuovo));
    const auto sposta = [&](const QString& da, const QString& a) {
        // The rename does not overwrite an existing file, which is one more reason to empty the
        // folder first.
        if (!QDir().rename(da, a))
            fallito(QStringLiteral("Impossibile spostare '%1' in '%2'").arg(da, a));
    };
    if (m_aggiornatoreProvato)
        sposta(m_cartelle->Scaricato(aggiornatore), nuovo + u'/' + aggiornatore);
    if (m_pacchettoProvato)
        sposta(m_cartelle->Scaricato(m_sigla + pacchetto), nuovo + u'/' + pacchetto);
    // The signature is written first, and if that fails the manifest is not written at all. Both
    // come from the bytes proved earlier, not from the downloaded files.
    if (!Percorsi::ScriviAtomico(nuovo + u'/' + firma, m_firma) || !Percorsi::ScriviAtomico(nuovo + u'/' + manifesto, m_manifesto))
        fallito(QStringLiteral("Impossibile scrivere il manifesto in '%1'").arg(nuovo));
}
