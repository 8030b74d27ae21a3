#pragma once

class CasellaTestoRicco;
class ObjDocumento;

namespace Comuni {

// Fills the bracketed tags of a cover template loaded in the box with the fax's values: each tag's first
// occurrence (found in any letter case, replaced only when written exactly) takes the value as plain text in
// the tag's format. An error ends the routine and leaves the remaining tags in the text.
void SostituisciTagFrontespizio(ObjDocumento& objectDocumento, CasellaTestoRicco& rtbFrontespizio);

} // namespace Comuni
