#pragma once

#include <QString>
#include <QtGlobal>

class ControlloImmagine;
class MotoreDocumenti;
class ObjDocumento;
class ObjPaginaDocumento;
class PrintControl;

// The printing of single pages, drawn by the page formats.
class StampaPagine {
public:
    // A page on a job of its own on the named printer, once the busy checks of the page's StampaPagina passed:
    // draws it, prints it, has the printer read again at the status poller's next tick and empties LeadMain. A
    // failure is reported, never thrown.
    static void SuStampante(MotoreDocumenti& motore, ObjPaginaDocumento& pagina, ObjDocumento& documento,
                            const QString& nomeStampante);

    // Puts the page (and its back-side image) on the print document the caller started; true when the handler of
    // the progress event asked to cancel.
    static bool PerDocumento(ObjPaginaDocumento& pagina, ControlloImmagine& objectLead,
                             PrintControl& objectStampante, bool IgnoraFronteRetro, qint16 MargineSinitro,
                             qint16 MargineSuperiore, qint16 MargineDestro, qint16 MargineInferiore,
                             bool MantieniProporzioni);
};
