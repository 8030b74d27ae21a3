// The document face of the engine object (engine/document/MotoreDocumenti.h).
#include "engine/server/ObjVelmoraFacce.h"

#include "components/printerinfo/ObjInfoStampanti.h"
#include "engine/document/ObjDocumento.h"
#include "engine/formats/ImmaginePagina.h"
#include "engine/formats/StampaPagine.h"
#include "engine/formats/TaglioPagine.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/ColListaStampe.h"

// A type without a channel list counts as success, because there is nothing to add to; otherwise
// the list's own answer is returned. The document is dereferenced first, so it must not be null.
bool ObjVelmora::Facce::AggiungiAlCanale(const std::shared_ptr<ObjDocumento>& documento)
{
    ColListaCanale* canale = Canale(documento->TipoDocumento());
    return !canale || canale->AddDocumento(documento);
}

// Here a missing list gives false, the opposite of AggiungiAlCanale: no move took place, and the
// caller has to learn that.
bool ObjVelmora::Facce::SpostaNelCanale(const std::shared_ptr<ObjDocumento>& documento, enmStatoDocumento coda)
{
    ColListaCanale* canale = Canale(documento->TipoDocumento());
    return canale && canale->SpostaIn(coda, documento);
}

// Without a channel list this does nothing, and the caller gets no sign of it.
void ObjVelmora::Facce::RimuoviDalCanale(const std::shared_ptr<ObjDocumento>& documento)
{
    if (ColListaCanale* canale = Canale(documento->TipoDocumento()))
        canale->RimuoviDocumento(documento);
}

// Both prefixes are written together or not at all. On false the two arguments keep the caller's
// values, so test the result before using them.
bool ObjVelmora::Facce::IndicativiFax(QString& paese, QString& localita) const
{
    const CProprietaFax* fax = m_engine.ProprietaFax();
    if (!fax)
        return false;
    paese = fax->IndicativoPaese();
    localita = fax->IndicativoLocalita();
    return true;
}

// Without e-mail settings the result is a null QString, for which isEmpty() is true.
QString ObjVelmora::Facce::PercorsoFilePdf() const
{
    return m_engine.m_objProprietaEmail ? m_engine.m_objProprietaEmail->PercorsoFilePdf() : QString();
}

void ObjVelmora::Facce::VerificaStampanteUsata(const QString& nomeStampante)
{
    const CProprietaStampa* proprieta = m_engine.ProprietaStampa();
    // The order of the tests matters: null settings make info null, and the short circuit then
    // skips VerificaStampante(), which would otherwise be called through a null pointer. The name
    // is recorded only when the settings ask for the printer check.
    if (ObjInfoStampanti* info = proprieta ? proprieta->ObjectInfoStampanti() : nullptr;
        info && proprieta->VerificaStampante())
        info->setNextDeviceNameToCheck(nomeStampante);
}

qint32 ObjVelmora::Facce::TagliaPagine(ColPagineDocumento& pagine, ObjDocumento& documento)
{
    return TaglioPagine::Taglia(pagine, documento, *this);
}

bool ObjVelmora::Facce::CreaImmaginePagina(ObjPaginaDocumento& pagina, const OpzioniImmaginePagina& opzioni)
{
    // The ImmaginePagina object is a temporary that lives for this one call; only the result of
    // Crea comes back.
    return ImmaginePagina(*this, pagina).Crea(opzioni);
}

void ObjVelmora::Facce::StampaPagina(ObjPaginaDocumento& pagina, ObjDocumento& documento,
                                     const QString& nomeStampante)
{
    StampaPagine::SuStampante(*this, pagina, documento, nomeStampante);
}

// Chooses the list the three channel methods above work on: vltdFax gives the fax list, for
// example, and a type outside the three cases gives nullptr. The conversion to ColListaCanale*
// needs the full list classes, hence their includes.
ColListaCanale* ObjVelmora::Facce::Canale(enmTipoDocumento tipo) const
{
    switch (tipo) {
    case vltdFax: return m_engine.m_colListaFax.get();
    case vltdStampa: return m_engine.m_colListaStampe.get();
    case vltdEmail: return m_engine.m_colListaEmail.get();
    default: return nullptr;
    }
}
