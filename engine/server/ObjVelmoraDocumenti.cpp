// The document face of the engine object (engine/document/MotoreDocumenti.h).
#include "engine/server/ObjVelmora.h"

#include "components/log/ObjLogs.h"
#include "components/printerinfo/ObjInfoStampanti.h"
#include "engine/document/MotoreDocumenti.h"
#include "engine/document/ObjDocumento.h"
#include "engine/formats/ImmaginePagina.h"
#include "engine/formats/StampaPagine.h"
#include "engine/formats/TaglioPagine.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/CProprietaStampa.h"

class ObjVelmora::MotoreDocumentiVelmora final : public MotoreDocumenti {
public:
    explicit MotoreDocumentiVelmora(ObjVelmora& engine) : m_engine(engine) {}

    ObjVelmora* Container_ObjVelmora() const override { return &m_engine; }

    ObjLogs* LogMotore() const override { return m_engine.objLog(); }
    void EventoLog(const QString& testo, LogTipiEventi tipo) const override { m_engine.EventoLog(testo, tipo); }
    QString PercorsoApplicazione() const override { return m_engine.PercorsoApplicazione(); }
    QString CartellaFormati() const override { return m_engine.CartellaFormati(); }

    bool ServerInizializzato() const override { return m_engine.ServerInizializzato(); }
    bool ServerOccupato() const override { return m_engine.ServerOccupato(); }
    void setServerOccupato(bool valore) override { m_engine.setServerOccupato(valore); }
    bool ServerOccupatoInterno() const override { return m_engine.ServerOccupatoInterno(); }
    void setServerOccupatoInterno(bool valore) override { m_engine.setServerOccupatoInterno(valore); }
    bool RichiestoShutdown() const override { return m_engine.RichiestoShutdown(); }
    bool ModoAsincrono() const override { return m_engine.ModoAsincrono(); }
    void GeneraObjVelmoraStatoServer() override { m_engine.GeneraObjVelmoraStatoServer(); }
    void setErroreVelmora(enmObjVelmoraError valore) override { m_engine.setErroreVelmora(valore); }
    void GeneraObjVelmoraError(enmObjVelmoraError CodiceErrore) override { m_engine.GeneraObjVelmoraError(CodiceErrore); }

    void GeneraObjDocumentoError(enmObjDocumentoError CodiceErrore, ObjDocumento* objectDocumento) override
    {
        m_engine.GeneraObjDocumentoError(CodiceErrore, objectDocumento);
    }
    void GeneraObjDocumentoAccodato(ObjDocumento* objectDocumento) override
    {
        m_engine.GeneraObjDocumentoAccodato(objectDocumento);
    }
    void GeneraObjDocumentoCaricato(ObjDocumento* objectDocumento) override
    {
        m_engine.GeneraObjDocumentoCaricato(objectDocumento);
    }
    void GeneraObjDocumentoEliminazione(ObjDocumento* objectDocumento, bool& AnnullaElimina) override
    {
        m_engine.GeneraObjDocumentoEliminazione(objectDocumento, AnnullaElimina);
    }
    void GeneraObjDocumentoEliminato(const QString& IdDocumento) override
    {
        m_engine.GeneraObjDocumentoEliminato(IdDocumento);
    }
    void GeneraObjDocumentoNuovoStato(ObjDocumento* objectDocumento, enmStatoDocumento VecchioStatoDocumento) override
    {
        m_engine.GeneraObjDocumentoNuovoStato(objectDocumento, VecchioStatoDocumento);
    }
    void GeneraObjDocumentoAvanzamentoStampa(qint32 PaginaCorrente, ObjDocumento* objectDocumento,
                                             bool& AnnullaStampa) override
    {
        m_engine.GeneraObjDocumentoAvanzamentoStampa(PaginaCorrente, objectDocumento, AnnullaStampa);
    }
    void GeneraObjPaginaDocumentoError(enmObjPaginaDocumentoError CodiceErrore) override
    {
        m_engine.GeneraObjPaginaDocumentoError(CodiceErrore);
    }
    void GeneraObjFormatoDocumentoError(enmObjFormatoPaginaError CodiceErrore) override
    {
        m_engine.GeneraObjFormatoDocumentoError(CodiceErrore);
    }
    void GeneraObjVelmoraInizializzazione(const QString& Messaggio, quint8 PercentualeAvanzamento) override
    {
        m_engine.GeneraObjVelmoraInizializzazione(Messaggio, PercentualeAvanzamento);
    }

    bool AggiungiAlCanale(const std::shared_ptr<ObjDocumento>& documento) override
    {
        ColListaCanale* canale = Canale(documento->TipoDocumento());
        return !canale || canale->AddDocumento(documento);
    }
    bool SpostaNelCanale(const std::shared_ptr<ObjDocumento>& documento, enmStatoDocumento coda) override
    {
        ColListaCanale* canale = Canale(documento->TipoDocumento());
        return canale && canale->SpostaIn(coda, documento);
    }
    void RimuoviDalCanale(const std::shared_ptr<ObjDocumento>& documento) override
    {
        if (ColListaCanale* canale = Canale(documento->TipoDocumento()))
            canale->RimuoviDocumento(documento);
    }

    bool IndicativiFax(QString& paese, QString& localita) const override
    {
        const CProprietaFax* fax = m_engine.ProprietaFax();
        if (!fax)
            return false;
        paese = fax->IndicativoPaese();
        localita = fax->IndicativoLocalita();
        return true;
    }
    QString PercorsoFilePdf() const override
    {
        return m_engine.m_objProprietaEmail ? m_engine.m_objProprietaEmail->PercorsoFilePdf() : QString();
    }

    void VerificaStampanteUsata(const QString& nomeStampante) override
    {
        const CProprietaStampa* proprieta = m_engine.ProprietaStampa();
        if (ObjInfoStampanti* info = proprieta ? proprieta->ObjectInfoStampanti() : nullptr;
            info && proprieta->VerificaStampante())
            info->setNextDeviceNameToCheck(nomeStampante);
    }

    ColFormatiPagine* FormatiPagine() const override { return m_engine.FormatiPagine(); }
    CComandiCaratteri* ComandiCaratteri() const override { return m_engine.ComandiCaratteri(); }
    ColPercorsiImmagini* PercorsiImmagini() const override { return m_engine.PercorsiImmagini(); }

    qint32 TagliaPagine(ColPagineDocumento& pagine, ObjDocumento& documento) override
    {
        return TaglioPagine::Taglia(pagine, documento, *this);
    }
    bool CreaImmaginePagina(ObjPaginaDocumento& pagina, const OpzioniImmaginePagina& opzioni) override
    {
        return ImmaginePagina(*this, pagina).Crea(opzioni);
    }
    void StampaPagina(ObjPaginaDocumento& pagina, ObjDocumento& documento, const QString& nomeStampante) override
    {
        StampaPagine::SuStampante(*this, pagina, documento, nomeStampante);
    }

private:
    ColListaCanale* Canale(enmTipoDocumento tipo) const
    {
        switch (tipo) {
        case vltdFax: return m_engine.m_colListaFax.get();
        case vltdStampa: return m_engine.m_colListaStampe.get();
        case vltdEmail: return m_engine.m_colListaEmail.get();
        default: return nullptr;
        }
    }

    ObjVelmora& m_engine;
};

std::unique_ptr<MotoreDocumenti> ObjVelmora::CreaMotoreDocumenti(ObjVelmora& engine)
{
    return std::make_unique<MotoreDocumentiVelmora>(engine);
}
