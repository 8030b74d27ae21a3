#pragma once

#include <QString>

class ControlloImmagine;
class MotoreDocumenti;
class frmNeed;

// One bar code of a page: drawn by the form's bar code control into the scratch bitmap of LeadSourceCopy, its
// human-readable text added there, then copied into the page bitmap of leadMain. The block is the entry's
// argument: x, y, width, height (pixels, four digits each), symbology (2), direction (1), third parameter (2),
// text flag (1), text size (2, 00 for 18 points), data length (2) and the data.
namespace DisegnoCodiceABarre {

void DisegnaCodiceABarre(ControlloImmagine& leadMain, frmNeed& form, const QString& blocco, MotoreDocumenti* motore);

} // namespace DisegnoCodiceABarre
