#pragma once

#include "engine/queues/CProprietaFax.h"

// Test access to the fax settings' engine-internal members.
class ProvaProprietaFax {
public:
    static void Collega(CProprietaFax& f, ObjVelmora* engine) { f.setContainer_ObjVelmora(engine); }
    static void setErroreVelmora(CProprietaFax& f, enmObjVelmoraError v) { f.setErroreVelmora(v); }
    static QString AccessoLinea(const CProprietaFax& f, const QString& internazionale, const QString& locale)
    {
        return f.AccessoLinea(internazionale, locale);
    }
    static VbDate CalcolaOraCedolinoPeriodico(const CProprietaFax& f, const VbDate& ultima)
    {
        return f.CalcolaOraCedolinoPeriodico(ultima);
    }
};
