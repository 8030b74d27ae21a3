/*
 * Runs one print turn: picks a queued document, lets the client suspend the service, then either
 * draws the pages as a simulation or prints them, unless the print server already holds the job.
 * Turno keeps BloccoCiclo until it returns and opens short ServerLibero scopes around client
 * events, drawing, printing and document moves. GettoneLavori marks the jobs while they are sent,
 * and GiaSulServer looks for that mark on a later run. In turn 1 RipetiGiroUno sets the cycle's
 * counter back, within a limit kept in DatiCicloInterno.
 */
#include "engine/channels/CDatiStampa.h"
#include "engine/channels/CartellaPagine.h"
#include "engine/channels/MotoreStampa.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/formats/frmNeed.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/cycle/BloccoCiclo.h"
#include "engine/server/cycle/ConsegneStampa.h"
#include "engine/server/cycle/DatiCicloInterno.h"
#include "engine/server/cycle/SelezioneDocumento.h"
#include "engine/server/cycle/TurnoStampa.h"
#include "platform/print/PrintControl.h"
#include "platform/print/RawPrintJob.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace {

// The document's token on both print components while it prints: each of its jobs carries it.
class GettoneLavori {
public:
    GettoneLavori(RawPrintJob* diretta, const QString& gettone) : m_diretta(diretta) { Imposta(gettone); }
    ~GettoneLavori() { Imposta(QString()); }
    // A copy would clear the token in its own destructor while the original is still printing.
    GettoneLavori(const GettoneLavori&) = delete;
    GettoneLavori& operator=(const GettoneLavori&) = delete;

private:
    void Imposta(const QString& gettone)
    {
        frmNeed::Istanza().PrintPRO().setGettone(gettone);
        // The direct component may be null; the token then goes to the other one alone.
        if (m_diretta)
            m_diretta->setGettone(gettone);
    }

    RawPrintJob* m_diretta;
};

} // namespace

class TurnoStampaVelmora final : public TurnoStampa {
public:
    // The job list is passed as a function and not as a value, so the printer can be asked at the
    // time of a search.
    TurnoStampaVelmora(MotoreStampa& motore, DatiCicloInterno& dati)
        : m_motore(motore),
          m_dati(dati),
          m_consegne([](const QString& stampante) { return frmNeed::Istanza().PrintPRO().LavoriConGettone(stampante); })
    {
    }

    EsitoTurnoStampa Turno() override;

private:
    void Log(const QString& testo) { m_motore.EventoLog(QStringLiteral("TimerServer_TimerEvent> ") + testo, lgmInformazione); }
    void SoloImmagini(ObjDocumento& documento);
    // True when the document's job already reached the print server before a crash: the document is then
    // recorded as printed instead of printed again.
    bool GiaSulServer(ObjDocumento& documento);
    // This installation's part of the print tokens.
    QString Installazione() const
    {
        // Turno builds the token and GiaSulServer searches for it with this same value; if the two
        // differed, a job sent before a crash would not be recognised.
        return ConsegneStampa::Installazione(QSysInfo::machineHostName(), m_motore.PercorsoApplicazione());
    }
    // Turn 1 runs again after a handled document, at most once for each document queued when it first ran in
    // the tick: one that stays queued cannot hold the tick.
    void RipetiGiroUno();

    MotoreStampa& m_motore;
    DatiCicloInterno& m_dati;
    ConsegneStampa m_consegne;
};

EsitoTurnoStampa TurnoStampaVelmora::Turno()
{
    // A shutdown could move no document: direct and image-only printing would repeat one at every tick.
    if (m_motore.RichiestoShutdown())
        return EsitoTurnoStampa::Prosegui;
    BloccoCiclo blocco(m_motore);
    CProprietaStampa& proprieta = *m_motore.ProprietaStampa();
    // A negative count means that turn 1 has not run yet in this tick. The queue is counted before
    // the selection, and a count that has come down to 0 is not filled again.
    if (m_dati.bytNumeroGiri == 1 && m_dati.intStampeTurnoUno < 0)
        m_dati.intStampeTurnoUno = m_motore.ListaStampe()->StampeInCoda()->CountDocumenti();
    // The shared pointer keeps the document alive through the handlers called below, even if one
    // of them takes it out of a list.
    const std::shared_ptr<ObjDocumento> documento = SelezioneDocumento(m_motore).DeterminaDocumentoDaStampare();
    if (!documento) {
        Log(QStringLiteral("Nessun documento da stampare"));
        proprieta.setErroreVelmora(ovl_NessunDocumentoStampa);
        return EsitoTurnoStampa::Prosegui;
    }
    Log(QStringLiteral("Documento da stampare '") + documento->IdDocumento() + QLatin1Char('\''));
    bool sospendi = false;
    {
        ServerLibero libero(m_motore);
        m_motore.GeneraObjDocumentoSelezionato(documento.get(), sospendi);
    }
    // Returning here skips both the printing and RipetiGiroUno, so the turn is not repeated for a
    // suspended service.
    if (sospendi) {
        proprieta.setServizioStampaAttivo(false);
        return EsitoTurnoStampa::ServizioSospeso;
    }
    // The image-only route sends no job and so does not search the server. When GiaSulServer
    // returns true it has already moved the document, and nothing is left to print.
    if (proprieta.CreaSoloImmagini()) {
        SoloImmagini(*documento);
    } else if (!GiaSulServer(*documento)) {
        ServerLibero libero(m_motore);
        // The guard needs a name: an unnamed temporary would be destroyed at the end of this
        // statement, and the jobs would go out without the token.
        const GettoneLavori gettone(m_motore.PrintDirect(), ConsegneStampa::Gettone(Installazione(), *documento));
        documento->DatiStampa()->StampaDocumento();
    }
    if (m_dati.bytNumeroGiri == 1)
        RipetiGiroUno();
    return EsitoTurnoStampa::Prosegui;
}

// With 2 documents queued the count goes from 2 to 1 to 0 and the turn is set back twice, so it
// runs at most three times in the tick.
void TurnoStampaVelmora::RipetiGiroUno()
{
    if (m_dati.intStampeTurnoUno <= 0)
        return;
    --m_dati.intStampeTurnoUno;
    m_dati.bytNumeroGiri = 0;
}

bool TurnoStampaVelmora::GiaSulServer(ObjDocumento& documento)
{
    const QString stampante = documento.DatiStampa()->NomeStampante();
    if (stampante.isEmpty())
        return false;
    const ConsegneStampa::Esito esito = m_consegne.Cerca(stampante, Installazione(), documento);
    if (esito.tipo == ConsegneStampa::Esito::Ignoto) {
        // The print goes on as it would have: a server that cannot answer cannot take the job either.
        m_motore.EventoLog(QStringLiteral("StampaDocumento> Impossibile leggere i lavori della stampante '%1' dal "
                                          "server di stampa. ID Documento: '%2'")
                               .arg(stampante, documento.IdDocumento()),
                           lgmAvviso);
        return false;
    }
    if (esito.tipo != ConsegneStampa::Esito::Consegnato)
        return false;
    const QString riga = QStringLiteral("StampaDocumento> Il lavoro %1 del documento era già sul server di stampa "
                                        "prima di un arresto: il documento non viene stampato di nuovo")
                             .arg(esito.lavoro);
    m_motore.EventoLog(riga + QStringLiteral(". ID Documento: '%1'").arg(documento.IdDocumento()), lgmAvviso);
    documento.EventoLogDocumento(riga, lgmAvviso);
    // The count goes up here because the printing, which would count the attempt, is skipped.
    documento.setNumeroVolteElaborato(static_cast<qint16>(documento.NumeroVolteElaborato() + 1));
    ServerLibero libero(m_motore);
    documento.SpostaDocumentoIn(vlsdElaborato);
    return true;
}

void TurnoStampaVelmora::SoloImmagini(ObjDocumento& documento)
{
    Log(QStringLiteral("La stampa del documento '") + documento.IdDocumento()
        + QStringLiteral("' sarà solo simulata creando le immagini"));
    {
        ServerLibero libero(m_motore);
        documento.Pagine()->CreaPagine();
    }
    for (const auto& pagina : *documento.Pagine()) {
        {
            ServerLibero libero(m_motore);
            pagina->CreaImmaginePagina(vlifAutoImageFormat, vlbpAutoBit, vlplAutoPalette, vldhAutoDither, false, true,
                                       true, true, true);
        }
        // In asynchronous mode pending events are handled between pages, so a long document does
        // not hold them back until its last page.
        if (m_motore.ModoAsincrono())
            QCoreApplication::processEvents();
    }
    Log(QStringLiteral("Stampa simulata"));
    documento.EventoLogDocumento(
        QStringLiteral("La simulzazione di stampa del documento è stata completata correttamente"), lgmInformazione);
    {
        // The client is told while the image files still exist. The folder is deleted last, so
        // handlers can open the files during this event and during the change of state.
        ServerLibero libero(m_motore);
        m_motore.GeneraObjVelmoraImmaginiDocumentoCreate(&documento);
    }
    {
        ServerLibero libero(m_motore);
        documento.SpostaDocumentoIn(vlsdElaborato);
    }
    Comuni::EliminaCartellaPagine(documento);
}

std::unique_ptr<TurnoStampa> TurnoStampa::Crea(MotoreStampa& motore, DatiCicloInterno& dati)
{
    return std::make_unique<TurnoStampaVelmora>(motore, dati);
}
