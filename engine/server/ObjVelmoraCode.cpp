// The queues face of the engine object (engine/queues/MotoreCode.h).
#include "engine/server/ObjVelmoraFacce.h"

// The engine keeps ownership: this getter and those below return the raw pointer inside a
// smart-pointer member, so callers must not delete it. An empty member gives nullptr, which
// callers have to test.
ColListaDocumenti* ObjVelmora::Facce::ListaDocumenti() const
{
    return m_engine.m_colListaDocumenti.get();
}

ColListaFax* ObjVelmora::Facce::ListaFax() const
{
    return m_engine.m_colListaFax.get();
}

ColListaEmail* ObjVelmora::Facce::ListaEmail() const
{
    return m_engine.m_colListaEmail.get();
}

ColListaStampe* ObjVelmora::Facce::ListaStampe() const
{
    return m_engine.m_colListaStampe.get();
}

// The document face reads the fax settings through a getter of the engine and treats nullptr as
// "no settings", so this result needs the same check.
CProprietaFax* ObjVelmora::Facce::ProprietaFax() const
{
    return m_engine.m_objProprietaFax.get();
}

CProprietaEmail* ObjVelmora::Facce::ProprietaEmail() const
{
    return m_engine.m_objProprietaEmail.get();
}

CProprietaStampa* ObjVelmora::Facce::ProprietaStampa() const
{
    return m_engine.m_objProprietaStampa.get();
}

CProprietaNotifica* ObjVelmora::Facce::ProprietaNotifica() const
{
    return m_engine.m_objProprietaNotifica.get();
}

CProprietaRAS* ObjVelmora::Facce::ProprietaRAS() const
{
    return m_engine.m_objProprietaRAS.get();
}

ObjAppFaxModem* ObjVelmora::Facce::AppFaxModem() const
{
    return m_engine.m_objAppFaxModem.get();
}

ObjEmailServer* ObjVelmora::Facce::EmailServer() const
{
    return m_engine.m_objAppEmailServer.get();
}

// Unlike the instance reached through the print settings in VerificaStampanteUsata, this one is
// the engine's own m_objPrinterInfo field.
ObjInfoStampanti* ObjVelmora::Facce::InfoStampanti() const
{
    return m_engine.m_objPrinterInfo.get();
}
