/*
 * Opens the engine-internal members of the fax settings to tests through static functions that
 * only forward, so the results are those of CProprietaFax itself. Collega gives the settings their
 * link to the engine and has to come before calls that need it.
 */
#pragma once

#include "engine/queues/CProprietaFax.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"

// Test access to the fax settings' engine-internal members.
class ProvaProprietaFax {
public:
    static void Collega(CProprietaFax& f, ObjVelmora* engine)
    {
        f.setContainer_ObjVelmora(ProvaObjVelmora::LegameCode(engine));
    }
    static void setErroreVelmora(CProprietaFax& f, enmObjVelmoraError v) { f.setErroreVelmora(v); }
    static QString AccessoLinea(const CProprietaFax& f, const QString& internazionale, const QString& locale)
    {
        return f.AccessoLinea(internazionale, locale);
    }
    static void StampaCedoliniFax(CProprietaFax& f) { f.StampaCedoliniFax(); }
    static void StampaCopieCartaceeFax(CProprietaFax& f) { f.StampaCopieCartaceeFax(); }
    static VbDate CalcolaOraCedolinoPeriodico(const CProprietaFax& f, const VbDate& ultima)
    {
        return f.CalcolaOraCedolinoPeriodico(ultima);
    }
};
