#pragma once

#include "engine/document/EnumerazioniStampa.h"

#include <QString>
#include <QtGlobal>

class ControlloImmagine;
class ObjDocumento;
class ObjLogs;
class PrintControl;

// The engine's printer routines: choosing an installed printer on one of the two print controls of frmNeed,
// setting a printer up for a document's page and for duplex, and putting an image on the current page.
namespace Comuni {

// PrintPRO of frmNeed switched to the installed printer of that name (compared regardless of case, the first
// match wins); nullptr when none is installed under it.
PrintControl* DeterminaStampante(const QString& strDeviceName);
// The same on PrintPROCheck, the control used only to inspect a printer.
PrintControl* DeterminaInfoStampante(const QString& strDeviceName);

// A printer can take a document only with its spooler status exactly ready, toner low or power save; any other
// value, a combination of these bits included, needs the user.
bool StatoStampanteUtilizzabile(qint32 status);

// Orientation, paper source and paper size for one page (1-based) of the document; 0 when the paper was
// accepted, otherwise the control's error code after the fallback paper was refused too. VelmoraError 9
// when the page (or the page after a cover page) does not exist.
qint16 StampaPagineDocumento(PrintControl& objectStampante, ObjDocumento& objectDocumento, qint32 NumeroPagina,
                             enmDimensioneStampa DimensioneStampa, enmBinStampante BinStampante);

// The duplex mode, single-sided when the printer refuses it; the control's error code afterwards.
qint16 ImpostaFronteRetro(PrintControl& objectStampante, enmStampaFronteRetro FronteRetro);

// Draws the image file (empty: the bitmap objectLead already holds) on the current page within the margins
// (device pixels), stretched or with its proportions kept and centred, turned by RuotaImmagine hundredths of a
// degree. A missing file is logged into log and nothing is drawn.
void StampaImmagine(const QString& strFileImmagine, ControlloImmagine& objectLead, PrintControl& objectPrintPRO,
                    qint16 MargineSinitro, qint16 MargineSuperiore, qint16 MargineDestro, qint16 MargineInferiore,
                    bool MantieniProporzioni, qint32 RuotaImmagine, ObjLogs* log);

} // namespace Comuni
