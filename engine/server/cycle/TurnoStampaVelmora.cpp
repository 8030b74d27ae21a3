#include "engine/channels/CDatiStampa.h"
#include "engine/channels/CartellaPagine.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/formats/frmNeed.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/BloccoCiclo.h"
#include "engine/server/cycle/ConsegneStampa.h"
#include "engine/server/cycle/SelezioneDocumento.h"
#include "engine/server/cycle/TurnoStampa.h"
#include "platform/print/PrintControl.h"
#include "platform/print/RawPrintJob.h"

#include <QCoreApplication>

namespace {

// The document's token on both print components while it prints: each of its jobs carries it.
class GettoneLavori {
public:
    GettoneLavori(RawPrintJob* diretta, const QString& gettone) : m_diretta(diretta) { Imposta(gettone); }
    ~GettoneLavori() { Imposta(QString()); }
    GettoneLavori(const GettoneLavori&) = delete;
    GettoneLavori& operator=(const GettoneLavori&) = delete;

private:
    void Imposta(const QString& gettone)
    {
        frmNeed::Istanza().PrintPRO().setGettone(gettone);
        if (m_diretta)
            m_diretta->setGettone(gettone);
    }

    RawPrintJob* m_diretta;
};

} // namespace

class TurnoStampaVelmora final : public TurnoStampa {
public:
    explicit TurnoStampaVelmora(ObjVelmora& engine)
        : m_engine(engine),
          m_consegne([](const QString& stampante) { return frmNeed::Istanza().PrintPRO().LavoriConGettone(stampante); })
    {
    }

    EsitoTurnoStampa Turno() override;

private:
    void Log(const QString& testo) { m_engine.EventoLog(QStringLiteral("TimerServer_TimerEvent> ") + testo, lgmInformazione); }
    void SoloImmagini(ObjDocumento& documento);
    // True when the document's job already reached the print server before a crash: the document is then
    // recorded as printed instead of printed again.
    bool GiaSulServer(ObjDocumento& documento);
    // Turn 1 runs again after a handled document, at most once for each document queued when it first ran in
    // the tick: one that stays queued cannot hold the tick.
    void RipetiGiroUno();

    ObjVelmora& m_engine;
    ConsegneStampa m_consegne;
};

EsitoTurnoStampa TurnoStampaVelmora::Turno()
{
    // A shutdown could move no document: direct and image-only printing would repeat one at every tick.
    if (m_engine.RichiestoShutdown())
        return EsitoTurnoStampa::Prosegui;
    BloccoCiclo blocco(m_engine);
    CProprietaStampa& proprieta = *m_engine.m_objProprietaStampa;
    DatiCicloInterno& dati = m_engine.DatiCiclo();
    if (dati.bytNumeroGiri == 1 && dati.intStampeTurnoUno < 0)
        dati.intStampeTurnoUno = m_engine.m_colListaStampe->StampeInCoda()->CountDocumenti();
    const std::shared_ptr<ObjDocumento> documento = SelezioneDocumento(m_engine).DeterminaDocumentoDaStampare();
    if (!documento) {
        Log(QStringLiteral("Nessun documento da stampare"));
        proprieta.setErroreVelmora(ovl_NessunDocumentoStampa);
        return EsitoTurnoStampa::Prosegui;
    }
    Log(QStringLiteral("Documento da stampare '") + documento->IdDocumento() + QLatin1Char('\''));
    bool sospendi = false;
    {
        ServerLibero libero(m_engine.Documenti());
        m_engine.GeneraObjDocumentoSelezionato(documento.get(), sospendi);
    }
    if (sospendi) {
        proprieta.setServizioStampaAttivo(false);
        return EsitoTurnoStampa::ServizioSospeso;
    }
    if (proprieta.CreaSoloImmagini()) {
        SoloImmagini(*documento);
    } else if (!GiaSulServer(*documento)) {
        ServerLibero libero(m_engine.Documenti());
        const GettoneLavori gettone(m_engine.m_objPrintDirect.get(), ConsegneStampa::Gettone(*documento));
        documento->DatiStampa()->StampaDocumento();
    }
    if (dati.bytNumeroGiri == 1)
        RipetiGiroUno();
    return EsitoTurnoStampa::Prosegui;
}

void TurnoStampaVelmora::RipetiGiroUno()
{
    DatiCicloInterno& dati = m_engine.DatiCiclo();
    if (dati.intStampeTurnoUno <= 0)
        return;
    --dati.intStampeTurnoUno;
    dati.bytNumeroGiri = 0;
}

bool TurnoStampaVelmora::GiaSulServer(ObjDocumento& documento)
{
    const QString stampante = documento.DatiStampa()->NomeStampante();
    if (stampante.isEmpty())
        return false;
    const ConsegneStampa::Esito esito = m_consegne.Cerca(stampante, documento);
    if (esito.tipo == ConsegneStampa::Esito::Ignoto) {
        // The print goes on as it would have: a server that cannot answer cannot take the job either.
        m_engine.EventoLog(QStringLiteral("StampaDocumento> Impossibile leggere i lavori della stampante '%1' dal "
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
    m_engine.EventoLog(riga + QStringLiteral(". ID Documento: '%1'").arg(documento.IdDocumento()), lgmAvviso);
    documento.EventoLogDocumento(riga, lgmAvviso);
    documento.setNumeroVolteElaborato(static_cast<qint16>(documento.NumeroVolteElaborato() + 1));
    ServerLibero libero(m_engine.Documenti());
    documento.SpostaDocumentoIn(vlsdElaborato);
    return true;
}

void TurnoStampaVelmora::SoloImmagini(ObjDocumento& documento)
{
    Log(QStringLiteral("La stampa del documento '") + documento.IdDocumento()
        + QStringLiteral("' sarà solo simulata creando le immagini"));
    {
        ServerLibero libero(m_engine.Documenti());
        documento.Pagine()->CreaPagine();
    }
    for (const auto& pagina : *documento.Pagine()) {
        {
            ServerLibero libero(m_engine.Documenti());
            pagina->CreaImmaginePagina(vlifAutoImageFormat, vlbpAutoBit, vlplAutoPalette, vldhAutoDither, false, true,
                                       true, true, true);
        }
        if (m_engine.ModoAsincrono())
            QCoreApplication::processEvents();
    }
    Log(QStringLiteral("Stampa simulata"));
    documento.EventoLogDocumento(
        QStringLiteral("La simulzazione di stampa del documento è stata completata correttamente"), lgmInformazione);
    {
        ServerLibero libero(m_engine.Documenti());
        m_engine.GeneraObjVelmoraImmaginiDocumentoCreate(&documento);
    }
    {
        ServerLibero libero(m_engine.Documenti());
        documento.SpostaDocumentoIn(vlsdElaborato);
    }
    Comuni::EliminaCartellaPagine(documento);
}

std::unique_ptr<TurnoStampa> TurnoStampa::Crea(ObjVelmora& engine)
{
    return std::make_unique<TurnoStampaVelmora>(engine);
}
