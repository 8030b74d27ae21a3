#pragma once

#include <span>

namespace Lavori {

// velmora_lavori_fax preparazione-fax FAX-FILE PAGE...: the fax file from the pages, then the 2-D T.4 stream of
// each page in turn; the process's exit code (0 when done). Without Qt, as the fax file's layer is: a fax is
// prepared inside the engine, where Qt is loaded already.
int PreparazioneFax(std::span<const char* const> argomenti);

} // namespace Lavori
