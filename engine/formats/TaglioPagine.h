#pragma once

#include <QString>
#include <QtGlobal>

class ColPagineDocumento;
class MotoreDocumenti;
class ObjDocumento;

// The cutting of a document's image body into its page text files ("Pag_NNN.txt") with their formats, copies
// and the fax cover page; ColPagineDocumento::CreaPagine hands it over once the engine's busy checks passed.
class TaglioPagine {
public:
    // Rebuilds the pages and answers their number; throws on a failure.
    static qint32 Taglia(ColPagineDocumento& pagine, ObjDocumento& documento, MotoreDocumenti& motore);

private:
    // The steps of one cutting; the state lives in Taglio.
    struct Taglio;
    static void LeggiTagPagina(Taglio& t, QString& riga);
    static void LeggiTagCopie(Taglio& t, QString& riga);
    static void LeggiTagFormato(Taglio& t, QString& riga, const QString& codiceCanale);
    static void ScriviRiga(Taglio& t, qint32 numero, const QString& testo);
    static void ApriFilePagina(Taglio& t);
    static void ChiudiPagina(Taglio& t, qint32 righe);
    static void ApriPaginaSeguente(Taglio& t);
    static void ChiudiUltimaPagina(Taglio& t);
};
