#pragma once

#include "engine/document/CollezioneDocumenti.h"
#include "engine/document/EnumerazioniDocumento.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <span>
#include <vector>

class ObjDocumento;
class ObjVelmora;

// What a refresh writes into one row: the number of its picture (from 1, in the family's pictures), its
// tooltip and the texts of its columns, the first being the document's id.
struct RigaDocumento {
    int icona = 0;
    QString suggerimento;
    std::vector<QString> testi;
};

// A column of a list window: header, alignment and width in twips.
struct ColonnaLista {
    const char* intestazione;
    Qt::Alignment allineamento;
    int twips;
};

// The documents a window lists, in the collection's own order.
struct DocumentiLista {
    CollezioneDocumenti::Documenti::const_iterator inizio;
    CollezioneDocumenti::Documenti::const_iterator fine;

    // The documents of an engine list or queue.
    template <typename Collezione> static DocumentiLista Di(const Collezione& collezione)
    {
        return {collezione.begin(), collezione.end()};
    }

    CollezioneDocumenti::Documenti::const_iterator begin() const { return inizio; }
    CollezioneDocumenti::Documenti::const_iterator end() const { return fine; }
};

// A tool of the command band: name, caption and tooltip; a separator has no name.
struct StrumentoLista {
    const char* nome;
    const char* caption = nullptr;
    const char* suggerimento = nullptr;
};

// A tool of the "Sposta in" band and the queue it moves the selected documents to.
struct SpostamentoLista {
    StrumentoLista strumento;
    enmStatoDocumento destinazione;
};

// A counter of the status band: its label, the suffix after the number and what it counts.
struct ContatoreLista {
    const char* nome;
    const char* suffisso;
    qint32 (*conteggio)(ObjVelmora& engine);
};

// What the windows of one channel share: the names of the list and of the bands, the command band, the move
// targets, the counters, the tools and counters shown only in images-only mode, the documents no command may
// touch, the transmission report and the row pictures.
struct FamigliaLista {
    const char* lista;
    const char* bandaSposta;
    const char* bandaPopUp;
    std::span<const StrumentoLista> comandi;
    std::span<const SpostamentoLista> spostamenti;
    std::span<const ContatoreLista> contatori;
    std::span<const char* const> soloImmagini;
    // True for a document that is neither moved nor deleted (a fax being sent); nullptr: none is.
    bool (*intoccabile)(ObjVelmora& engine, const QString& id);
    // Opens the transmission report of the document; nullptr when the family has no report.
    void (*rapporto)(const QString& id);
    QList<QIcon> (*icone)();
};

// One list window: its family, its columns, the documents it lists and how a document becomes a row.
struct DescrittoreLista {
    const FamigliaLista& famiglia;
    std::span<const ColonnaLista> colonne;
    DocumentiLista (*documenti)(ObjVelmora& engine);
    // Fills every column of the row (the texts come sized to the columns).
    void (*riga)(ObjVelmora& engine, ObjDocumento& documento, RigaDocumento& riga);
    // What every row also reads of the engine beyond its document (settings); nullptr: nothing.
    QString (*contesto)(ObjVelmora& engine) = nullptr;
};
