#pragma once

#include <cstddef>
#include <span>

// The fax file made from its sources with nothing of Qt, paths as the file system's bytes: what FileFax::Importa
// does, for a program that only prepares fax files and so loads no Qt.
namespace FileFaxBase {

enum class Esito { Fatto, Illeggibile, NonInBiancoENero, Danneggiata, NonScritto, NessunaPagina };

struct Risultato {
    Esito esito = Esito::Fatto;
    size_t sorgente = 0;   // the one at fault, when one is
};

// The file from the pages of the sources (every page of each, in order; an empty path is none), under a
// temporary name then renamed; no file when it fails.
Risultato Importa(const char* fileFax, std::span<const char* const> sorgenti);

} // namespace FileFaxBase
