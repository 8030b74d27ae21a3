#include "engine/channels/CDatiStampa.h"
#include "engine/channels/CartellaPagine.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/BloccoCiclo.h"
#include "engine/server/cycle/SelezioneDocumento.h"
#include "engine/server/cycle/TurnoStampa.h"

#include <QCoreApplication>

class TurnoStampaVelmora final : public TurnoStampa {
public:
    explicit TurnoStampaVelmora(ObjVelmora& engine) : m_engine(engine) {}

    EsitoTurnoStampa Turno() override;

private:
    void Log(const QString& testo) { m_engine.EventoLog(QStringLiteral("TimerServer_TimerEvent> ") + testo, lgmInformazione); }
    void SoloImmagini(ObjDocumento& documento);
    // Turn 1 runs again after a handled document, at most once for each document queued when it first ran in
    // the tick: one that stays queued cannot hold the tick.
    void RipetiGiroUno();

    ObjVelmora& m_engine;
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
    } else {
        ServerLibero libero(m_engine.Documenti());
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
