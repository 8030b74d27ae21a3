#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class CComandiCaratteri;
class ControlloImmagine;
class MotoreDocumenti;
class ObjDocumento;
class ObjFormatoPagina;
class ObjLogs;
class ObjPaginaDocumento;
class frmNeed;

// The page command array of one page and its drawing onto the page image.
//
// The array holds one entry per positioned piece of the page, in reading order (the entry format is
// CreazioniImmaginiArray's). The drawing walks it onto the bitmap of LeadMain: text runs straight into the page
// bitmap, bar codes and pictures through the scratch bitmap of LeadSourceCopy; pictures after all text, then the
// page counter and the page rotation. Positions are twips from the format's margins; 15 twips a pixel.
class DisegnoPagina {
public:
    // What the drawing reads of the page, its document and its engine.
    struct Contesto {
        const ObjFormatoPagina* formato = nullptr;
        const CComandiCaratteri* comandi = nullptr;
        std::shared_ptr<MotoreDocumenti> motore;   // engine log, asynchronous mode, image folders
        ObjDocumento* documento = nullptr;   // takes the error text of a failed drawing
        ObjLogs* logDocumento = nullptr;     // the document's own log, for the picture lines
        qint32 numeroPagina = 0;
        qint32 numeroPagine = 0;
    };

    // Builds the array from the page's text file, after what strArrayComandi holds; a page that holds an image
    // tag expects 16 bits per pixel. False when it failed (reported) and the array may be partial.
    static bool CreaArrayComandiPagina(ObjPaginaDocumento& objectPaginaDocumento, QStringList& strArrayComandi);
    // The log lines of a build, for an array of the page built whole before and used again.
    static void RiusaArrayComandiPagina(const ObjPaginaDocumento& objectPaginaDocumento);

    // The page's format, document and engine; the document's log is the caller's to add.
    static Contesto ContestoDi(const ObjPaginaDocumento& objectPaginaDocumento);

    // Draws the array onto objectLeadMain, which holds the page's background at its final depth. With
    // blnSoloComandi the character commands and text runs are skipped. False when a text could not be drawn: the
    // failure is logged, written into the document's error and the caller stops the engine.
    static bool DisegnaPaginaDocumentoAggressivo(ControlloImmagine& objectLeadMain,
                                                 const ObjPaginaDocumento& objectPaginaDocumento,
                                                 const QStringList& strArrayComandi, bool blnSoloComandi = false,
                                                 ObjLogs* logDocumento = nullptr);
    static bool DisegnaPaginaDocumentoAggressivo(ControlloImmagine& objectLeadMain, frmNeed& form,
                                                 const Contesto& contesto, const QStringList& strArrayComandi,
                                                 bool blnSoloComandi = false);

    // The message of a failed text draw, as logged (without the routine's prefix).
    static QString MessaggioErrore(const QString& imagError);
};
