/*
 * Gives tests a way into the engine's internal members, so that they can put an engine together
 * piece by piece instead of starting it. A test first calls Prepara, then puts in the lists,
 * settings and devices it needs through the setters, and then triggers the work: a timer tick, the
 * outcome of a fax call or an event. The class has no state of its own; its methods are static and
 * act on the engine passed in. Objects given as shared pointers can be kept by the test too, while
 * cycle turns are handed over for good. Raw pointers and references that come back still belong to
 * the engine.
 */
#pragma once

#include "components/timer/objTimer.h"
#include "engine/channels/MotoreEmail.h"
#include "engine/channels/MotoreFax.h"
#include "engine/channels/MotoreStampa.h"
#include "engine/channels/StradaFax.h"
#include "engine/document/MotoreDocumenti.h"
#include "engine/queues/MotoreCode.h"
#include "engine/queues/CProprietaRAS.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/CicloInterno.h"
#include "engine/server/cycle/MotoreCiclo.h"
#include "engine/server/cycle/LavoriFaxPeriodici.h"
#include "engine/server/cycle/ManutenzioneCode.h"
#include "engine/server/cycle/TurnoEmail.h"
#include "engine/server/cycle/TurnoFax.h"
#include "engine/server/cycle/TurnoNotifica.h"
#include "engine/server/cycle/TurnoPeriodico.h"
#include "engine/server/cycle/TurnoStampa.h"

#include <memory>

// Test access to the engine-internal members, for tests that need an engine without running its start:
//     ObjVelmora engine;
//     ProvaObjVelmora::Prepara(engine, cartella.path());    // working folder, parent link, "started"
//     ProvaObjVelmora::setListaDocumenti(engine, lista);
class ProvaObjVelmora {
public:
    // The path and the link are in place before the engine is marked as started, so code that
    // checks the mark finds both. The lists and settings objects are left to the caller, through
    // the setters below.
    static void Prepara(ObjVelmora& engine, const QString& percorso)
    {
        engine.setPercorsoApplicazione(percorso);
        engine.CreaLegame();
        setServerInizializzato(engine, true);
    }

    // The document face, and its link as the engine's children hold it (empty before the link is made).
    static MotoreDocumenti& Documenti(ObjVelmora& e) { return e.Documenti(); }
    // A null engine gives an empty link, so a test can build a child object that has no engine
    // behind it.
    static std::weak_ptr<MotoreDocumenti> LegameDocumenti(ObjVelmora* e)
    {
        return e ? e->LegameDocumenti() : std::weak_ptr<MotoreDocumenti>();
    }
    // The other faces, for the parts of the engine that take one.
    static MotoreCode& Code(ObjVelmora& e) { return e.Code(); }
    // The faces are returned by reference and belong to the engine, so they must not be used after
    // it is destroyed.
    static MotoreStampa& Stampa(ObjVelmora& e) { return e.Stampa(); }
    static MotoreFax& Fax(ObjVelmora& e) { return e.Fax(); }
    static MotoreEmail& Email(ObjVelmora& e) { return e.Email(); }
    static MotoreCiclo& FacciaCiclo(ObjVelmora& e) { return e.FacciaCiclo(); }
    // The engine behind a link as its children hold it; nullptr for an empty link or after the stop.
    static ObjVelmora* Proprietario(const std::weak_ptr<MotoreDocumenti>& legame)
    {
        // The lock keeps the link's target alive only until this method returns. The plain pointer
        // handed back keeps nothing alive, so the caller must know that the engine still exists.
        const std::shared_ptr<MotoreDocumenti> motore = legame.lock();
        return motore ? motore->Container_ObjVelmora() : nullptr;
    }
    static std::weak_ptr<MotoreCode> LegameCode(ObjVelmora* e) { return e ? e->LegameCode() : std::weak_ptr<MotoreCode>(); }
    static void CreaLegame(ObjVelmora& e) { e.CreaLegame(); }
    static void setPercorsoApplicazione(ObjVelmora& e, const QString& v) { e.setPercorsoApplicazione(v); }
    // Written straight into the field, so no setter code runs, unlike the busy and shutdown values
    // below, which go through the engine's own setters.
    static void setServerInizializzato(ObjVelmora& e, bool v) { e.m_blnServerInizializzato = v; }
    // This value and the two other busy values below are set separately. A test that imitates work
    // inside the cycle sets the ones it needs and clears them itself, as ChiamataDiProva::InCiclo
    // does; filing a document also leaves this one set.
    static void setServerOccupato(ObjVelmora& e, bool v) { e.setServerOccupato(v); }
    static bool ServerOccupatoInterno(ObjVelmora& e) { return e.ServerOccupatoInterno(); }
    static void setServerOccupatoInterno(ObjVelmora& e, bool v) { e.setServerOccupatoInterno(v); }
    static void setServerOccupatoPerCicloInterno(ObjVelmora& e, bool v) { e.setServerOccupatoPerCicloInterno(v); }
    static void setRichiestoShutdown(ObjVelmora& e, bool v) { e.setRichiestoShutdown(v); }
    static void setErroreVelmora(ObjVelmora& e, enmObjVelmoraError v) { e.setErroreVelmora(v); }
    static void setGeneraEventoLog(ObjVelmora& e, bool v) { e.setGeneraEventoLog(v); }
    static ObjLogs* objLog(ObjVelmora& e) { return e.objLog(); }
    // The settings pointer is used without a null test, so a CProprietaRAS must be in place first,
    // for example through setProprietaRAS.
    static QString PasswordRas(const ObjVelmora& e) { return e.ProprietaRAS()->Password(); }
    // Null when the engine holds no timer. The pointer is only borrowed, and setTimerServer can
    // leave it dangling.
    static objTimer* TimerServer(ObjVelmora& e) { return e.m_timerServer.get(); }
    static void InizializzaAppEmailServer(ObjVelmora& e) { e.InizializzaAppEmailServer(); }
    static void CaricaDocumenti(ObjVelmora& e) { e.CaricaDocumenti(); }
    static ObjEmailServer* EmailServer(ObjVelmora& e) { return e.m_objAppEmailServer.get(); }
    // The engine shares ownership, so a test can keep its own copy of the pointer and look at the
    // object after the engine has used it. A null pointer takes the server away.
    static void setEmailServer(ObjVelmora& e, std::shared_ptr<ObjEmailServer> v) { e.m_objAppEmailServer = std::move(v); }
    static void CreaClassi(ObjVelmora& e) { e.CreaClassi(); }
    static RawPrintJob* PrintDirect(ObjVelmora& e) { return e.m_objPrintDirect.get(); }
    static ObjInfoStampanti* PrinterInfo(ObjVelmora& e) { return e.m_objPrinterInfo.get(); }
    // MotoreDiProva keeps the same shared object that it passes here, so a printer state it
    // changes later is seen by the engine without a second call.
    static void setPrinterInfo(ObjVelmora& e, std::shared_ptr<ObjInfoStampanti> v) { e.m_objPrinterInfo = std::move(v); }
    static void setAppFaxModem(ObjVelmora& e, std::shared_ptr<ObjAppFaxModem> v) { e.m_objAppFaxModem = std::move(v); }

    // The outcomes of a fax call.
    static void InvioFaxCompletato(ObjVelmora& e) { e.Fax().Strada().InvioFaxCompletato(); }
    // The outcome calls go straight to the fax road and set no busy flags. ChiamataDiProva wraps
    // them in InCiclo so that they run under the flags the engine has during its own work.
    static void AnnullaFaxModem(ObjVelmora& e) { e.Fax().Strada().AnnullaFaxModem(); }
    static void InvioFaxFallito(ObjVelmora& e, bool valido, const QString& testo)
    {
        e.Fax().Strada().InvioFaxFallito(valido, testo);
    }
    // Needs no engine, since the calculation is static and depends on the state passed in.
    static quint8 CalcolaPercentualePagina(qint32 stato) { return StradaFax::CalcolaPercentualePagina(stato); }

    // The cycle: a tick as the timer gives it, its values, and turns of the test's own in place of the engine's.
    static void TimerServer_TimerEvent(ObjVelmora& e) { e.TimerServer_TimerEvent(); }
    // A reference to the cycle's live values, not a copy: what a test writes here before a tick is
    // what that tick starts from.
    static DatiCicloInterno& DatiCiclo(ObjVelmora& e) { return e.Ciclo().Dati(); }
    static void setTimerServer(ObjVelmora& e, std::shared_ptr<objTimer> v) { e.m_timerServer = std::move(v); }
    // The cycle becomes the sole owner and the turn it held is destroyed. A test that wants to
    // look at its turn later takes the raw pointer before moving it in, and must not replace a
    // turn while that turn is running. The same holds for the other turn setters.
    static void setTurnoStampa(ObjVelmora& e, std::unique_ptr<TurnoStampa> v) { e.Ciclo().m_stampa = std::move(v); }
    static void setTurnoFax(ObjVelmora& e, std::unique_ptr<TurnoFax> v) { e.Ciclo().m_fax = std::move(v); }
    static void setLavoriFaxPeriodici(ObjVelmora& e, std::unique_ptr<LavoriFaxPeriodici> v) { e.Ciclo().m_faxPeriodici = std::move(v); }
    static void setTurnoEmail(ObjVelmora& e, std::unique_ptr<TurnoEmail> v) { e.Ciclo().m_email = std::move(v); }
    static void setTurnoNotifica(ObjVelmora& e, std::unique_ptr<TurnoNotifica> v) { e.Ciclo().m_notifica = std::move(v); }
    // TurniDiProva::Installa leaves this turn alone, so a test that wants it silent or recorded
    // has to set it here.
    static void setTurnoPeriodico(ObjVelmora& e, std::unique_ptr<TurnoPeriodico> v) { e.Ciclo().m_periodico = std::move(v); }
    static void setManutenzione(ObjVelmora& e, std::unique_ptr<ManutenzioneCode> v) { e.Ciclo().m_manutenzione = std::move(v); }

    // The collections and settings objects that the start creates.
    static void setListaDocumenti(ObjVelmora& e, std::shared_ptr<ColListaDocumenti> v) { e.m_colListaDocumenti = std::move(v); }
    // The collection and settings setters only swap the pointer: they do not check that the object
    // was built for this engine, and a null one leaves the engine without it. The former object is
    // freed once its last owner lets go.
    static void setFormatiPagine(ObjVelmora& e, std::shared_ptr<ColFormatiPagine> v) { e.m_colFormatiPagine = std::move(v); }
    static void setListaStampe(ObjVelmora& e, std::shared_ptr<ColListaStampe> v) { e.m_colListaStampe = std::move(v); }
    static void setListaFax(ObjVelmora& e, std::shared_ptr<ColListaFax> v) { e.m_colListaFax = std::move(v); }
    static void setListaEmail(ObjVelmora& e, std::shared_ptr<ColListaEmail> v) { e.m_colListaEmail = std::move(v); }
    static void setComandiCaratteri(ObjVelmora& e, std::shared_ptr<CComandiCaratteri> v) { e.m_objComandiCaratteri = std::move(v); }
    static void setPercorsiImmagini(ObjVelmora& e, std::shared_ptr<ColPercorsiImmagini> v) { e.m_colPercorsiImmagini = std::move(v); }
    static void setProprietaFax(ObjVelmora& e, std::shared_ptr<CProprietaFax> v) { e.m_objProprietaFax = std::move(v); }
    static void setProprietaStampa(ObjVelmora& e, std::shared_ptr<CProprietaStampa> v) { e.m_objProprietaStampa = std::move(v); }
    static void setProprietaNotifica(ObjVelmora& e, std::shared_ptr<CProprietaNotifica> v) { e.m_objProprietaNotifica = std::move(v); }
    static void setProprietaEmail(ObjVelmora& e, std::shared_ptr<CProprietaEmail> v) { e.m_objProprietaEmail = std::move(v); }
    static void setProprietaRAS(ObjVelmora& e, std::shared_ptr<CProprietaRAS> v) { e.m_objProprietaRAS = std::move(v); }

    // Raisers, for the tests of the event interface.
    static void GeneraObjVelmoraError(ObjVelmora& e, enmObjVelmoraError c) { e.GeneraObjVelmoraError(c); }
    static void GeneraObjVelmoraStatoServer(ObjVelmora& e) { e.GeneraObjVelmoraStatoServer(); }
    // The bool travels by reference through the engine to whoever handles the event. The caller
    // gives it a value first and reads it afterwards to see what the handlers left there; the
    // other raisers with such a parameter work alike.
    static void GeneraObjDocumentoEliminazione(ObjVelmora& e, ObjDocumento* d, bool& a) { e.GeneraObjDocumentoEliminazione(d, a); }
    static void GeneraObjDocumentoSelezionato(ObjVelmora& e, ObjDocumento* d, bool& a) { e.GeneraObjDocumentoSelezionato(d, a); }
    // Takes two numbers ahead of the document and passes them on in the same order, where the
    // other progress raisers take a single one.
    static void GeneraObjDocumentoAvanzamentoStampaDiretta(ObjVelmora& e, qint32 s, qint32 t, ObjDocumento* d, bool& a)
    {
        e.GeneraObjDocumentoAvanzamentoStampaDiretta(s, t, d, a);
    }
    static void GeneraObjVelmoraInizializzaPrintServer(ObjVelmora& e, ObjDocumento* d, bool& a) { e.GeneraObjVelmoraInizializzaPrintServer(d, a); }
    static void GeneraObjDocumentoAvanzamentoStampa(ObjVelmora& e, qint32 p, ObjDocumento* d, bool& a) { e.GeneraObjDocumentoAvanzamentoStampa(p, d, a); }
    static void GeneraObjVelmoraInizializzaPDFServer(ObjVelmora& e, ObjDocumento* d, bool& a) { e.GeneraObjVelmoraInizializzaPDFServer(d, a); }
    static void GeneraObjDocumentoAvanzamentoStampaAcrobat(ObjVelmora& e, qint32 p, ObjDocumento* d, bool& a)
    {
        e.GeneraObjDocumentoAvanzamentoStampaAcrobat(p, d, a);
    }
    // The quint8 parameter holds 0 to 255, so a larger number wraps before the engine sees it: 300
    // arrives as 44.
    static void GeneraObjVelmoraInizializzazione(ObjVelmora& e, const QString& m, quint8 p) { e.GeneraObjVelmoraInizializzazione(m, p); }
    static void GeneraObjDocumentoEliminato(ObjVelmora& e, const QString& id) { e.GeneraObjDocumentoEliminato(id); }
    // Not an event raiser: it calls the fax road directly with the number as given, so the
    // engine's fax lists and settings must be in place.
    static void AccodaFaxInTrasmissione(ObjVelmora& e, const QString& numero)
    {
        e.Fax().Strada().AccodaFaxInTrasmissione(numero);
    }
};
