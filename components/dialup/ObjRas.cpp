/*
 * Drives one dial at a time and turns its progress into state codes, texts and signals. DialEntry
 * checks the name, starts a CollegamentoPpp and switches on a 100 ms timer; from then on each tick
 * reads the link, settles the state and error members, and emits. A hang-up only asks the link to
 * end: a later tick sees the loss, reports the disconnection and stops the timer. The entry
 * methods work on the folder named in the settings and touch no dial. The timer needs a running Qt
 * event loop, without which no state ever changes.
 */
#include "components/dialup/ObjRas.h"

#include "common/VelmoraError.h"
#include "common/Versione.h"
#include "components/dialup/LogDialvo.h"
#include "components/dialup/VociDialup.h"
#include "components/dialup/enmRASCS.h"
#include "components/timer/objTimer.h"
#include "platform/dialup/CollegamentoPpp.h"
#include "platform/dialup/RubricaPpp.h"
#include "platform/dialup/TabellePpp.h"

#include <QMutex>
#include <QSet>

namespace {

const QString nessunErrore = QStringLiteral("Everything Ok. No Error");
// Read as a signed 32-bit number this is -2147221504, so a start failure with code 120 is raised
// as -2147221384.
constexpr qint32 baseErroriOggetto = static_cast<qint32>(0x80040000u);
// Marks a tick whose reading failed, so that the branch for dial errors is skipped and the code
// set from the reading stays.
constexpr qint32 nessunoStatoLetto = 10000;
// Not a failure: a dial error of this value causes no hang-up, and the tick turns it back to 0
// before reporting.
constexpr qint32 erroreInAttesa = 600;

// A name is logged the first time it is left out, not at every listing: the wizard asks every 250 ms.
void SegnalaEsclusa(const QString& nome)
{
    // The set is static, so one record serves all ObjRas objects of the process, and the mutex
    // guards it if they live in different threads.
    static QMutex mutex;
    static QSet<QString> segnalate;
    const QMutexLocker blocco(&mutex);
    if (!segnalate.contains(nome)) {
        segnalate.insert(nome);
        qCWarning(lcDialvo).noquote() << "EnumRasEntries > Entry '" + nome + "' Left Out: Its Name Holds '+'";
    }
}

} // namespace

ObjRas::ObjRas(QObject* parent) : ObjRas(ImpostazioniPpp::Carica(), parent) {}

ObjRas::ObjRas(ImpostazioniPpp impostazioni, QObject* parent)
    : QObject(parent), m_impostazioni(std::move(impostazioni)), m_tmrGetConnStatus(std::make_unique<objTimer>())
{
    connect(m_tmrGetConnStatus.get(), &objTimer::TimerEvent, this, &ObjRas::tmrGetConnStatus_TimerEvent);
    // The timer stays off until DialEntry: without a link each tick would read as a lost
    // connection.
    m_tmrGetConnStatus->setTimerInterval(100);
    m_tmrGetConnStatus->setTimerEnabled(false);
}

ObjRas::~ObjRas()
{
    // The timer stops first, so no tick can run while the window and the link are being taken
    // down.
    m_tmrGetConnStatus->setTimerEnabled(false);
    m_tmrGetConnStatus.reset();
    // The QPointer is null if the window has already been destroyed, and deleting null does
    // nothing.
    delete m_finestra.data();
    m_collegamento.reset();
}

QString ObjRas::Versione() const
{
    return Versione::Testo();
}

QString ObjRas::EnumRasEntries() const
{
    // the list is joined by "+": a name holding one would come back as two names
    QStringList nomi = RubricaPpp(m_impostazioni.CartellaVoci).Elenco();
    nomi.removeIf([](const QString& nome) {
        if (!nome.contains(QLatin1Char('+')))
            return false;
        SegnalaEsclusa(nome);
        return true;
    });
    return nomi.join(QLatin1Char('+'));
}

bool ObjRas::CheckRasEntry(const QString& EntryRasName) const
{
    const QString voci = EnumRasEntries();
    // Splitting an empty string gives one empty name, so without the isEmpty test an empty
    // EntryRasName would count as found in an empty folder.
    return !voci.isEmpty() && voci.split(QLatin1Char('+')).contains(EntryRasName);
}

bool ObjRas::DeleteRasEntry(const QString& EntryRasName)
{
    return VociDialup(m_impostazioni).Elimina(EntryRasName);
}

bool ObjRas::RenameRasEntry(const QString& EntryRasName, const QString& NewEntryRasName)
{
    return VociDialup(m_impostazioni).Rinomina(EntryRasName, NewEntryRasName);
}

QString ObjRas::InterfacciaCollegamento() const
{
    return m_collegamento ? m_collegamento->NomeInterfaccia() : QString();
}

QString ObjRas::IndirizzoCollegamento() const
{
    return m_collegamento ? m_collegamento->IndirizzoIPv4() : QString();
}

bool ObjRas::DialEntry(const QString& EntryRasName, const QString& EntryUserName, const QString& EntryUserPassword)
{
    // The dial of an earlier call ends first: our own pppd, and nothing else of the machine.
    m_collegamento.reset();
    // The earlier link is already gone here, even if the name is then refused; a timer still
    // running finds no link and reports Disconnected on its next tick.
    const QString voci = EnumRasEntries();
    if (voci.isEmpty() || !voci.split(QLatin1Char('+')).contains(EntryRasName))
        return false;
    m_entryNameUsed = EntryRasName;
    // User name and password go to this dial only; an empty one leaves the entry's own in use.
    auto collegamento = std::make_unique<CollegamentoPpp>(m_impostazioni);
    // The new link stays in a local pointer until it has started: if the error is raised it is
    // destroyed on the way out and m_collegamento remains empty.
    if (const qint32 codice = collegamento->Avvia(EntryRasName, EntryUserName, EntryUserPassword); codice != 0)
        GeneraErrore(baseErroriOggetto + codice, QStringLiteral("Connections AddConnection Failed"),
                     QStringLiteral("RAS Failure"));
    m_collegamento = std::move(collegamento);
    m_tmrGetConnStatus->setTimerEnabled(true);
    m_connectionErrorCode = 0;
    m_connectionErrorDescription = nessunErrore;
    // No state is -1, so the first tick differs from the last one reported and raises
    // ConnectionProgress, even when the state is the one the previous dial had.
    m_ultimoStatoGenerato = -1;
    m_ultimoErroreGenerato = -1;
    return true;
}

void ObjRas::HagupRasEntry()
{
    // The link object is kept after the hang-up, because the ticks that follow must still read its
    // end from it.
    if (m_collegamento)
        m_collegamento->Riaggancia();
}

void ObjRas::ImpostaErrore(qint32 codice)
{
    m_connectionErrorCode = codice;
    m_connectionErrorDescription = TestoErrore(codice);
}

void ObjRas::ImpostaDescrizioneStato(qint32 stato)
{
    m_connectionStateDescription = DescrizioneStatoRas(stato);
    // Disconnected closes the dial: the name in use is cleared and polling ends, so no further
    // reading is reported until the next DialEntry.
    if (stato == RASCS_Disconnected) {
        m_entryNameUsed.clear();
        m_tmrGetConnStatus->setTimerEnabled(false);
    }
}

void ObjRas::tmrGetConnStatus_TimerEvent()
{
    const LetturaStato lettura =
        m_collegamento ? m_collegamento->Stato() : LetturaStato{ErrorePpp::CollegamentoPerso, 0, 0};
    qint32 stato = lettura.Stato;
    qint32 errore = lettura.ErroreCollegamento;
    if (lettura.Errore != 0) {
        ImpostaErrore(lettura.Errore);
        HagupRasEntry();
        m_tmrGetConnStatus->setTimerEnabled(false);
        // The reading holds no usable state: 0 stands in for it, and the check below replaces it
        // with Disconnected if the error is CollegamentoPerso.
        stato = 0;
        errore = nessunoStatoLetto;
    }
    if (errore == nessunoStatoLetto) {
        if (m_connectionErrorCode == ErrorePpp::CollegamentoPerso)
            stato = RASCS_Disconnected;
    } else if (errore != 0 && errore != erroreInAttesa) {
        // The timer is left on here, unlike after a failed reading. A refused password therefore
        // gives two events: state 4 with error 719, then state 8193 with error 6 once the link is
        // gone.
        ImpostaErrore(errore);
        HagupRasEntry();
    }
    m_connectionStateCode = stato;
    ImpostaDescrizioneStato(stato);
    if (m_connectionErrorCode == erroreInAttesa)
        m_connectionErrorCode = 0;
    if (m_connectionErrorCode == 0)
        m_connectionErrorDescription = nessunErrore;

    m_testoStato = QString::number(m_connectionStateCode) + QStringLiteral(" - ") + m_connectionStateDescription;
    m_testoErrore = QString::number(m_connectionErrorCode) + QStringLiteral(" - ") + m_connectionErrorDescription;
    emit StatoConnessioneLetto(m_testoStato, m_testoErrore);
    // The panels get every reading, the event only a change of state or error: a link that stays
    // at 8192 with error 0 raises it once.
    if (m_connectionStateCode != m_ultimoStatoGenerato || m_connectionErrorCode != m_ultimoErroreGenerato) {
        bool AbortConnection = false;
        emit ConnectionProgress(m_connectionStateCode, m_connectionStateDescription, m_connectionErrorCode,
                                m_connectionErrorDescription, AbortConnection);
        // The flag goes out by reference and is read as soon as emit returns, so a listener must
        // be connected directly to cancel the dial.
        if (AbortConnection)
            HagupRasEntry();
    }
    m_ultimoStatoGenerato = m_connectionStateCode;
    m_ultimoErroreGenerato = m_connectionErrorCode;
}
