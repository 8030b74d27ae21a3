#include "engine/channels/CDatiStampa.h"
#include "engine/channels/CartellaPagine.h"
#include "engine/channels/MotoreStampa.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/cycle/BloccoCiclo.h"
#include "engine/server/cycle/DatiCicloInterno.h"
#include "engine/server/cycle/SelezioneDocumento.h"
#include "engine/server/cycle/TurnoStampa.h"

#include <QCoreApplication>

class TurnoStampaVelmora final : public TurnoStampa {
public:
    TurnoStampaVelmora(MotoreStampa& motore, DatiCicloInterno& dati) : m_motore(motore), m_dati(dati) {}

    EsitoTurnoStampa Turno() override;

private:
    void Log(const QString& testo) { m_motore.EventoLog(QStringLiteral("TimerServer_TimerEvent> ") + testo, lgmInformazione); }
    void SoloImmagini(ObjDocumento& documento);
    // Turn 1 runs again after a handled document, at most once for each document queued when it first ran in
    // the tick: one that stays queued cannot hold the tick.
    void RipetiGiroUno();

    MotoreStampa& m_motore;
    DatiCicloInterno& m_dati;
};

EsitoTurnoStampa TurnoStampaVelmora::Turno()
{
    // A shutdown could move no document: direct and image-only printing would repeat one at every tick.
    if (m_motore.RichiestoShutdown())
        return EsitoTurnoStampa::Prosegui;
    BloccoCiclo blocco(m_motore);
    CProprietaStampa& proprieta = *m_motore.ProprietaStampa();
    if (m_dati.bytNumeroGiri == 1 && m_dati.intStampeTurnoUno < 0)
        m_dati.intStampeTurnoUno = m_motore.ListaStampe()->StampeInCoda()->CountDocumenti();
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
    if (sospendi) {
        proprieta.setServizioStampaAttivo(false);
        return EsitoTurnoStampa::ServizioSospeso;
    }
    if (proprieta.CreaSoloImmagini()) {
        SoloImmagini(*documento);
    } else {
        ServerLibero libero(m_motore);
        documento->DatiStampa()->StampaDocumento();
    }
    if (m_dati.bytNumeroGiri == 1)
        RipetiGiroUno();
    return EsitoTurnoStampa::Prosegui;
}

void TurnoStampaVelmora::RipetiGiroUno()
{
    if (m_dati.intStampeTurnoUno <= 0)
        return;
    --m_dati.intStampeTurnoUno;
    m_dati.bytNumeroGiri = 0;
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
        if (m_motore.ModoAsincrono())
            QCoreApplication::processEvents();
    }
    Log(QStringLiteral("Stampa simulata"));
    documento.EventoLogDocumento(
        QStringLiteral("La simulzazione di stampa del documento è stata completata correttamente"), lgmInformazione);
    {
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
