/*
 * Runs the console's periodic work in one pass per idle event, with Corpo fixing the order. The
 * web update comes first, since one under way holds back the Windows restart; a restart or a
 * shutdown request then ends the pass before the arrival folders are read. An update spans several
 * passes: m_novendo carries it from the pass that starts it to the one that finds it finished, and
 * mobjNovendo shows it to the rest of the console meanwhile.
 */
#include "console/enginelink/TickLibero.h"

#include "console/enginelink/BlocchiGestore.h"
#include "console/enginelink/FacciaPrincipale.h"
#include "console/enginelink/StatoCollegamento.h"
#include "console/startup/Comuni.h"
#include "console/startup/Settaggi.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/server/ObjVelmora.h"
#include "platform/settings/AreaImpostazioni.h"
#include "platform/system/TempoDaAvvio.h"

namespace {

const QString kGestore = QStringLiteral("mobjctVelmora_ObjVelmoraLibero");

} // namespace

// The references are kept, so the objects passed in must outlive this one. settaggi is read afresh
// at each pass, while the arrival settings are read once, here.
TickLibero::TickLibero(BlocchiGestore& blocchi, ObjVelmora& engine, ObjLogs& log, const Settaggi& settaggi,
                       StatoCollegamento& stato, QString cartellaConsole)
    : m_blocchi(blocchi), m_engine(engine), m_settaggi(settaggi), m_stato(stato),
      m_cartellaConsole(std::move(cartellaConsole)), m_scansione(engine, log, ImpostazioniArrivi::Leggi(AreaImpostazioni()))
{
    // Capturing this is sound because m_scansione is a member, and the class can be neither copied
    // nor moved.
    m_scansione.setAvviso([this](const QString& testo) {
        if (m_blocchi.MonitorAttivo())
            m_blocchi.Linea(QStringLiteral("lblInfoFTP"), testo);
    });
}

TickLibero::~TickLibero()
{
    // The shared pointer is cleared only if it shows this object's update, and before m_novendo is
    // destroyed, so it is not left dangling.
    if (mobjNovendo == m_novendo.get())
        mobjNovendo = nullptr;
}

void TickLibero::mobjctVelmora_ObjVelmoraLibero()
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraLibero", [this] { Corpo(); });
}

void TickLibero::Corpo()
{
    FacciaPrincipale& faccia = m_blocchi.Faccia();
    const TempoDaAvvio avvio = TempoDaAvvio::Adesso();
    faccia.setTestoStrumento(QStringLiteral("tAvvioWindows"), QStringLiteral("%1 giorni, %2 ore e %3 minuti")
                                                                  .arg(avvio.giorni)
                                                                  .arg(avvio.ore)
                                                                  .arg(avvio.minuti));
    m_blocchi.Log(kGestore, QStringLiteral("Entra. ") + faccia.TestoStrumento(QStringLiteral("tAvvioWindows")));
    AggiornamentoWeb();
    // The order of the tests matters: with an interval of 0 or an update under way, the face is
    // not even asked about a restart.
    if (m_settaggi.IntervalloRivvioWindows > 0 && !m_novendo && faccia.RiavvioPeriodicoWindows()) {
        m_blocchi.Log(kGestore, QStringLiteral("Riavvio richiesto. Esce "), lgmAvviso);
        return;
    }
    if (m_engine.RichiestoShutdown()) {
        m_blocchi.Log(kGestore, QStringLiteral("Richiesto shutdown"), lgmAvviso);
        m_engine.setServerInPausa(true);
        faccia.setSpuntato(QStringLiteral("tPausaServer"), true);
        faccia.AvviaTimerShutdown();
        return;
    }
    // While the console closes nothing new comes in and the fax service stays off.
    const bool chiusura = faccia.InChiusura();
    if (!chiusura)
        m_scansione.Scansiona(m_settaggi);
    // This follows the scan so that the list takes in what has just arrived, and it runs during
    // closing too.
    m_blocchi.AggiornaListaEConteggi();
    if (!chiusura)
        RiavviaServizioFax();
    m_blocchi.Log(kGestore, QStringLiteral("Esce"));
}

void TickLibero::AggiornamentoWeb()
{
    FacciaPrincipale& faccia = m_blocchi.Faccia();
    if (m_novendo) {
        const enmNovendoStatus stato = m_novendo->Status();
        // A status other than these three counts as still running, so the update is left alone
        // until a later pass.
        if (stato != vlwusControlloTerminato && stato != vlwusControlloErrore && stato != vlwusAnnullato)
            return;
        m_novendo->Termina();
        m_novendo.reset();
        mobjNovendo = nullptr;
        // tNovendo32 is also the request to start an update, so leaving it checked would start
        // another at the next pass.
        faccia.setSpuntato(QStringLiteral("tNovendo16"), false);
        faccia.setSpuntato(QStringLiteral("tNovendo32"), false);
        faccia.setAbilitato(QStringLiteral("tNovendo16"), true);
        faccia.setAbilitato(QStringLiteral("tNovendo32"), true);
        return;
    }
    // The schedule is asked first and always, so that a due day is noted.
    const bool dovuto = faccia.CalcolaInizioWebUpdate();
    if (!dovuto && !faccia.Spuntato(QStringLiteral("tNovendo32")))
        return;
    faccia.setAbilitato(QStringLiteral("tNovendo16"), false);
    faccia.setAbilitato(QStringLiteral("tNovendo32"), false);
    m_novendo = std::make_unique<objNovendo>();
    mobjNovendo = m_novendo.get();
    m_novendo->Inizializza(m_cartellaConsole, QStringLiteral("Velmora 5"), m_settaggi.WebUpdateSiglaCliente);
    m_novendo->CheckUpdate();
}

void TickLibero::RiavviaServizioFax()
{
    VbDate& ora = m_stato.dtmOraRiavvioServizioFaxPerErrore;
    // The moment must be strictly past: with 10:00:00 set, a pass at exactly 10:00:00 does nothing
    // yet.
    if (ora.isZero() || !(VbDate::Now() > ora))
        return;
    CProprietaFax& fax = *m_engine.ProprietaFax();
    fax.setServizioFaxModemAttivo(true);
    // ora refers to the shared state, so this ends the pending restart after one attempt, whatever
    // came of it. The service is then asked for its real state, which is what the window shows.
    ora = VbDate();
    const bool attivo = fax.ServizioFaxModemAttivo();
    m_blocchi.Faccia().setSpuntato(QStringLiteral("tServizioFaxModem"), attivo);
    if (m_blocchi.MonitorAttivo() && attivo)
        m_blocchi.Linea(QStringLiteral("lblInfoFax"), QStringLiteral("Servizio fax attivato"), false);
}
