#pragma once

#include <QStringList>

class ControlloImmagine;
class ObjPaginaDocumento;
class PrintControl;

// The text layer of a PDF page: the text runs of a page command array in printer fonts, switched by their
// character commands, and the format's page counter, drawn as real text on the current page of the print
// control over the page image already printed there.
namespace CreazioniPdf {

// objectLeadMain holds the page image printed on this page: its pixel size against the page size sets the scale
// from the format's twips to the page. Reads every entry of strArrayComandi (an empty spare one is harmless).
// Opens, closes and ends nothing of the print control; the painter keeps the last font. Errors are reported
// through ErrorReport and end the drawing; what was drawn stays.
void CreaPaginaPdf(const ObjPaginaDocumento& objectPaginaDocumento, const QStringList& strArrayComandi,
                   PrintControl& objectPrintPRO, const ControlloImmagine& objectLeadMain);

} // namespace CreazioniPdf
