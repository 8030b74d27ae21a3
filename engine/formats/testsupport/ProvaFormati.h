/*
 * Gives the formats tests a single way to call methods of the page format, image path and
 * character command classes. Each helper is static and keeps no state, passing its arguments
 * straight to the object the test supplies. The Collega overloads link such an object to an
 * engine's document side, and the remaining helpers create, add or look up formats and paths.
 */
#pragma once

#include "engine/formats/CComandiCaratteri.h"
#include "engine/formats/ColFormatiPagine.h"
#include "engine/formats/ColPercorsiImmagini.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"

// Test access to the engine-internal members of the formats classes.
class ProvaFormati {
public:
    // The link is a weak_ptr, so holding it does not keep the document engine alive.
    static std::weak_ptr<MotoreDocumenti> Legame(ObjVelmora* e) { return ProvaObjVelmora::LegameDocumenti(e); }
    static void Collega(ColFormatiPagine& c, ObjVelmora* e) { c.setContainer_ObjVelmora(Legame(e)); }
    static void Collega(ColPercorsiImmagini& c, ObjVelmora* e) { c.setContainer_ObjVelmora(Legame(e)); }
    static void Collega(CComandiCaratteri& c, ObjVelmora* e) { c.setContainer_ObjVelmora(Legame(e)); }
    // Takes a single ObjPercorsoImmagini, so a test can link one path without going through its
    // collection.
    static void Collega(ObjPercorsoImmagini& c, ObjVelmora* e) { c.setContainer_ObjVelmora(Legame(e)); }

    static void CreaFormatoDiDefault(ColFormatiPagine& c) { c.CreaFormatoDiDefault(); }
    static void AddFormato(ColFormatiPagine& c, const std::shared_ptr<ObjFormatoPagina>& f) { c.AddFormato(f); }
    static bool ExistsFormato(const ColFormatiPagine& c, const QVariant& k) { return c.ExistsFormato(k); }
    // The two languages share a type, as do the four strings, so the compiler accepts swapped
    // arguments: linguaDocumento comes fourth after the collection, lingua just before the log.
    static std::shared_ptr<ObjFormatoPagina> Determina(ColFormatiPagine& c, const QString& sigla, const QString& ditta,
                                                       enmTipoDocumento tipo, enmLinguaDocumento linguaDocumento,
                                                       const QString& tag, const QString& suddivisione,
                                                       enmLinguaDocumento lingua, ObjLogs* logDocumento = nullptr)
    {
        return c.DeterminaFormatoPerDocumento(sigla, ditta, tipo, linguaDocumento, tag, suddivisione, lingua,
                                              logDocumento);
    }
    static std::shared_ptr<const ControlloImmagine> Sfondo(ColFormatiPagine& c, const ObjFormatoPagina& f)
    {
        return c.SfondoFormato(f);
    }

    // A format with only its key (and the parts of it that the lookup does not read).
    static std::shared_ptr<ObjFormatoPagina> Formato(const QString& chiave)
    {
        return ColFormatiPagine::NuovoFormato(chiave);
    }

    static void CreaPercorsoDiDefault(ColPercorsiImmagini& c) { c.CreaPercorsoDiDefault(); }
    static bool ExistsPercorso(const ColPercorsiImmagini& c, const QVariant& k) { return c.ExistsPercorso(k); }
};
