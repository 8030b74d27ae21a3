/*
 * Runs the engine's work one timer tick at a time. The timer event turns a tick away while the
 * engine is busy; otherwise Tick stops the timer, calls Giro until it returns true, then restarts
 * the timer. The pass number in m_dati selects the turn, and a turn may change it to repeat a pass
 * or end the run. The number outlives the tick, so a run ended early goes on from the next pass at
 * the next tick.
 */
#include "engine/server/cycle/CicloInterno.h"

#include "common/ErrorReport.h"
#include "engine/document/Comuni.h"
#include "engine/formats/frmNeed.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/server/cycle/MotoreCiclo.h"
#include "engine/server/cycle/LavoriFaxPeriodici.h"
#include "engine/server/cycle/ManutenzioneCode.h"
#include "engine/server/cycle/TurnoEmail.h"
#include "engine/server/cycle/TurnoFax.h"
#include "engine/server/cycle/TurnoNotifica.h"
#include "engine/server/cycle/TurnoPeriodico.h"
#include "engine/server/cycle/TurnoStampa.h"
#include "platform/print/RisposteStampanti.h"

#include <exception>

namespace {

const QString routine = QStringLiteral("TimerServer_TimerEvent");

void Log(MotoreCiclo& motore, const QString& testo, LogTipiEventi tipo)
{
    motore.EventoLog(routine + QStringLiteral("> ") + testo, tipo);
}

} // namespace

// TurnoPeriodico::Crea receives this object before m_manutenzione is built, so Manutenzione() must
// not be called from there. The turns that take m_dati rely on its being declared before them.
CicloInterno::CicloInterno(MotoreCiclo& motore)
    : m_motore(motore), m_stampa(TurnoStampa::Crea(motore, m_dati)), m_fax(TurnoFax::Crea(motore, m_dati)),
      m_faxPeriodici(LavoriFaxPeriodici::Crea(motore)), m_email(TurnoEmail::Crea(motore, m_dati)),
      m_notifica(TurnoNotifica::Crea(motore)), m_periodico(TurnoPeriodico::Crea(motore, *this)),
      m_manutenzione(ManutenzioneCode::Crea(motore))
{
}

// Defined here because the header only declares the turn classes, and unique_ptr needs the
// complete types to delete them.
CicloInterno::~CicloInterno() = default;

void CicloInterno::TimerServer_TimerEvent()
{
    if (m_motore.ServerOccupato()) {
        Log(m_motore, QStringLiteral("Server occupato"), lgmAvviso);
        return;
    }
    // A tick let in while the running one is in a busy window waits: the timer restarted at the end brings it.
    if (m_motore.ServerOccupatoPerCicloInterno())
        return;
    // By the time a catch runs, the guard in Tick has already restored flags and timer; what
    // remains is to report the error.
    try {
        Tick();
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("ObjVelmora"), routine, errore);
    } catch (...) {
        ErrorReport::Segnala(QStringLiteral("ObjVelmora"), routine, QStringLiteral("errore sconosciuto"));
    }
}

void CicloInterno::Tick()
{
    Log(m_motore, QStringLiteral("Entra"), lgmInformazione);
    m_motore.FermaTimer();
    m_motore.setServerOccupatoPerCicloInterno(true);
    // From here on an exception leaving Tick runs Ripristina; on a normal exit the guard does
    // nothing.
    Ripristino ripristino(*this);
    // The print server's answers about the printers serve the tick, each for a second at most: a printer
    // changed is seen within the second, and by the next tick at the latest.
    const auto risposte = std::make_shared<RisposteStampanti>();
    frmNeed::Istanza().setRisposteStampanti(risposte);
    m_motore.GeneraObjVelmoraInzioCicloInterno();
    m_fax->FotografiaLinea();
    // An unset date marks the first tick, which runs maintenance before any pass. The date stored
    // is today's midnight, not the present time.
    if (Comuni::DataNonImpostata(m_dati.dtmUltimoControlloCode)) {
        m_dati.dtmUltimoControlloCode = VbDate(VbDate::Now().date());
        m_manutenzione->Esegui();
    }
    if (Comuni::DataNonImpostata(m_dati.dtmUltimoPdfCreato))
        m_dati.dtmUltimoPdfCreato = VbDate::Now();
    m_dati.intStampeTurnoUno = -1;
    while (!Giro()) {
    }
    RiavviaTimer();
    // Cleared before the end event, so its handlers see the engine out of the cycle.
    m_motore.setServerOccupatoPerCicloInterno(false);
    m_motore.GeneraObjVelmoraFineCicloInterno();
    Log(m_motore, QStringLiteral("Esce."), lgmInformazione);
}

bool CicloInterno::Giro()
{
    const CProprietaStampa* stampa = m_motore.ProprietaStampa();
    const CProprietaFax* fax = m_motore.ProprietaFax();
    const CProprietaEmail* email = m_motore.ProprietaEmail();
    const bool servizioEmail = email && email->ServizioEmailAbilitato() && email->ServizioEmailAttivo();

    // Passes go from 1 to 9: after 9 the sum is 10 and wraps to 1, and a turn that sets 0 gets
    // pass 1 again.
    m_dati.bytNumeroGiri = static_cast<quint8>(m_dati.bytNumeroGiri + 1);
    if (m_dati.bytNumeroGiri >= 10)
        m_dati.bytNumeroGiri = 1;
    Log(m_motore, QStringLiteral("Elaborazione per il giro '%1'").arg(m_dati.bytNumeroGiri), lgmInformazione);
    m_fax->SorveglianzaLinea();
    m_email->SorveglianzaEmail();
    // Printing has two passes, 1 and 7. A suspended service ends the run at once and leaves the
    // number alone, so after pass 1 the next tick starts at 2.
    if ((m_dati.bytNumeroGiri == 1 || m_dati.bytNumeroGiri == 7) && stampa && stampa->ServizioStampaAbilitato()
        && stampa->ServizioStampaAttivo() && m_stampa->Turno() == EsitoTurnoStampa::ServizioSospeso)
        return true;
    if (m_dati.bytNumeroGiri == 2 && fax && fax->ServizioFaxModemAbilitato() && fax->ServizioFaxModemAttivo())
        m_fax->Turno();
    if (m_dati.bytNumeroGiri == 3 && servizioEmail && m_motore.ListaEmail()
        && m_motore.ListaEmail()->EmailInAttesaPdf()->CountDocumenti() > 0)
        m_email->TurnoAttesaPdf();
    if (m_dati.bytNumeroGiri == 4 && servizioEmail && m_email->ServerEmailPronto())
        m_email->TurnoAvvioPdf();
    // Checked after the print, fax and PDF blocks: under shutdown each tick still does one pass,
    // but passes 5, 6 and 8 lose their turn.
    if (m_motore.RichiestoShutdown())
        return true;
    if (m_dati.bytNumeroGiri == 5)
        m_periodico->Turno();
    if (m_dati.bytNumeroGiri == 6)
        TurnoLibero();
    if (m_dati.bytNumeroGiri == 8 && servizioEmail)
        m_email->TurnoInvio();
    return m_dati.bytNumeroGiri == 9;
}

void CicloInterno::TurnoLibero()
{
    m_motore.FermaTimer();
    m_motore.GeneraObjVelmoraLibero();
    // A handler of the event may have paused the engine. With 9 the run ends now, skipping 7 and
    // 8, and the next tick starts at 1.
    if (m_motore.ServerInPausa())
        m_dati.bytNumeroGiri = 9;
}

CicloInterno::Ripristino::~Ripristino()
{
    // Comparing with the count taken at construction detects an exception raised since then, even
    // if another was already unwinding.
    if (std::uncaught_exceptions() > m_eccezioni)
        m_ciclo.Ripristina();
}

// Runs from a destructor during unwinding, where an escaping exception would end the process,
// hence the two catch-alls. The flags are cleared between them, before the event, so its handlers
// see an idle engine.
void CicloInterno::Ripristina()
{
    try {
        Log(m_motore, QStringLiteral("Ciclo interrotto da un errore imprevisto"), lgmErrore);
        RiavviaTimer();
    } catch (...) {
        // the failure that unwinds the tick is reported by the caller
    }
    m_motore.setServerOccupato(false);
    m_motore.setServerOccupatoInterno(false);
    m_motore.setServerOccupatoPerCicloInterno(false);
    try {
        m_motore.GeneraObjVelmoraStatoServer();
    } catch (...) {
        // as above
    }
}

void CicloInterno::RiavviaTimer()
{
    // A paused engine keeps the timer stopped, as Tick left it.
    if (!m_motore.ServerInPausa())
        m_motore.AggiornaTimer();
}
