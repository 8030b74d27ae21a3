#include "engine/server/cycle/CicloInterno.h"

#include "common/ErrorReport.h"
#include "components/timer/objTimer.h"
#include "engine/document/Comuni.h"
#include "engine/formats/frmNeed.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/server/ObjVelmora.h"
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

void Log(ObjVelmora& engine, const QString& testo, LogTipiEventi tipo)
{
    engine.EventoLog(routine + QStringLiteral("> ") + testo, tipo);
}

} // namespace

CicloInterno::CicloInterno(ObjVelmora& engine)
    : m_engine(engine), m_stampa(TurnoStampa::Crea(engine.Stampa(), engine.DatiCiclo())),
      m_fax(TurnoFax::Crea(engine.Fax(), engine.DatiCiclo())), m_faxPeriodici(LavoriFaxPeriodici::Crea(engine.Fax())),
      m_email(TurnoEmail::Crea(engine.Email(), engine.DatiCiclo())),
      m_notifica(TurnoNotifica::Crea(engine)), m_periodico(TurnoPeriodico::Crea(engine)),
      m_manutenzione(ManutenzioneCode::Crea(engine))
{
}

CicloInterno::~CicloInterno() = default;

void CicloInterno::TimerServer_TimerEvent()
{
    if (m_engine.ServerOccupato()) {
        Log(m_engine, QStringLiteral("Server occupato"), lgmAvviso);
        return;
    }
    // A tick let in while the running one is in a busy window waits: the timer restarted at the end brings it.
    if (m_engine.ServerOccupatoPerCicloInterno())
        return;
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
    DatiCicloInterno& dati = m_engine.DatiCiclo();
    Log(m_engine, QStringLiteral("Entra"), lgmInformazione);
    if (m_engine.m_timerServer)
        m_engine.m_timerServer->setTimerEnabled(false);
    m_engine.setServerOccupatoPerCicloInterno(true);
    Ripristino ripristino(*this);
    // The print server's answers about the printers serve the tick, each for a second at most: a printer
    // changed is seen within the second, and by the next tick at the latest.
    const auto risposte = std::make_shared<RisposteStampanti>();
    frmNeed::Istanza().setRisposteStampanti(risposte);
    m_engine.GeneraObjVelmoraInzioCicloInterno();
    m_fax->FotografiaLinea();
    if (Comuni::DataNonImpostata(dati.dtmUltimoControlloCode)) {
        dati.dtmUltimoControlloCode = VbDate(VbDate::Now().date());
        m_manutenzione->Esegui();
    }
    if (Comuni::DataNonImpostata(dati.dtmUltimoPdfCreato))
        dati.dtmUltimoPdfCreato = VbDate::Now();
    dati.intStampeTurnoUno = -1;
    while (!Giro()) {
    }
    RiavviaTimer();
    m_engine.setServerOccupatoPerCicloInterno(false);
    m_engine.GeneraObjVelmoraFineCicloInterno();
    Log(m_engine, QStringLiteral("Esce."), lgmInformazione);
}

bool CicloInterno::Giro()
{
    DatiCicloInterno& dati = m_engine.DatiCiclo();
    const CProprietaStampa* stampa = m_engine.m_objProprietaStampa.get();
    const CProprietaFax* fax = m_engine.m_objProprietaFax.get();
    const CProprietaEmail* email = m_engine.m_objProprietaEmail.get();
    const bool servizioEmail = email && email->ServizioEmailAbilitato() && email->ServizioEmailAttivo();

    dati.bytNumeroGiri = static_cast<quint8>(dati.bytNumeroGiri + 1);
    if (dati.bytNumeroGiri >= 10)
        dati.bytNumeroGiri = 1;
    Log(m_engine, QStringLiteral("Elaborazione per il giro '%1'").arg(dati.bytNumeroGiri), lgmInformazione);
    m_fax->SorveglianzaLinea();
    m_email->SorveglianzaEmail();
    if ((dati.bytNumeroGiri == 1 || dati.bytNumeroGiri == 7) && stampa && stampa->ServizioStampaAbilitato()
        && stampa->ServizioStampaAttivo() && m_stampa->Turno() == EsitoTurnoStampa::ServizioSospeso)
        return true;
    if (dati.bytNumeroGiri == 2 && fax && fax->ServizioFaxModemAbilitato() && fax->ServizioFaxModemAttivo())
        m_fax->Turno();
    if (dati.bytNumeroGiri == 3 && servizioEmail && m_engine.m_colListaEmail
        && m_engine.m_colListaEmail->EmailInAttesaPdf()->CountDocumenti() > 0)
        m_email->TurnoAttesaPdf();
    if (dati.bytNumeroGiri == 4 && servizioEmail && m_email->ServerEmailPronto())
        m_email->TurnoAvvioPdf();
    if (m_engine.RichiestoShutdown())
        return true;
    if (dati.bytNumeroGiri == 5)
        m_periodico->Turno();
    if (dati.bytNumeroGiri == 6)
        TurnoLibero();
    if (dati.bytNumeroGiri == 8 && servizioEmail)
        m_email->TurnoInvio();
    return dati.bytNumeroGiri == 9;
}

void CicloInterno::TurnoLibero()
{
    if (m_engine.m_timerServer)
        m_engine.m_timerServer->setTimerEnabled(false);
    m_engine.GeneraObjVelmoraLibero();
    if (m_engine.ServerInPausa())
        m_engine.DatiCiclo().bytNumeroGiri = 9;
}

CicloInterno::Ripristino::~Ripristino()
{
    if (std::uncaught_exceptions() > m_eccezioni)
        m_ciclo.Ripristina();
}

void CicloInterno::Ripristina()
{
    try {
        Log(m_engine, QStringLiteral("Ciclo interrotto da un errore imprevisto"), lgmErrore);
        RiavviaTimer();
    } catch (...) {
        // the failure that unwinds the tick is reported by the caller
    }
    m_engine.setServerOccupato(false);
    m_engine.setServerOccupatoInterno(false);
    m_engine.setServerOccupatoPerCicloInterno(false);
    try {
        m_engine.GeneraObjVelmoraStatoServer();
    } catch (...) {
        // as above
    }
}

void CicloInterno::RiavviaTimer()
{
    if (!m_engine.ServerInPausa())
        m_engine.AggiornaTimer();
}
