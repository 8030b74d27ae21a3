#pragma once

#include "platform/print/LavoroConGettone.h"
#include "platform/print/PrinterState.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringView>
#include <optional>

// The print control: one printer chosen from the installed ones, one job at a time.
// Every operation that can fail sets ErrorCode (0 when it succeeded); callers reset it with setErrorCode(0).
class PrintControl {
public:
    enum Errore : long {
        Nessuno = 0,
        StampanteNonSelezionata = 1,
        ValoreNonValido = 2,      // a code the control does not know
        NonSupportato = 3,        // the printer refuses the value
        StatoDocumento = 4,       // start while a document is open, page or end without one
        LavoroRifiutato = 5,      // the print server refused the job or its data
        FilePdf = 6,              // the PDF printer could not write its file
    };

    virtual ~PrintControl() = default;

    // Installed printers, 1-based; selecting one makes it the printer of the next job.
    virtual int PrinterCount() const = 0;
    virtual QString PrinterName(int numero) const = 0;
    virtual void SelectPrinter(int numero) = 0;
    virtual QString DeviceName() const = 0;
    virtual std::optional<PrinterState> StatoStampante(const QString& nome) const = 0;

    virtual long ErrorCode() const = 0;
    virtual void setErrorCode(long codice) = 0;

    // Settings of the next job.
    virtual QString JobName() const = 0;
    virtual void setJobName(const QString& nome) = 0;
    virtual int Copies() const = 0;
    virtual void setCopies(int copie) = 0;
    virtual long Duplex() const = 0;               // 1 single-sided, 2 long edge, 3 short edge
    virtual void setDuplex(long codice) = 0;

    // Settings of the next page (and of the job, when set before its start).
    virtual long Orientation() const = 0;          // 1 portrait, 2 landscape
    virtual void setOrientation(long codice) = 0;
    virtual long PaperSize() const = 0;            // 9 A4, 8 A3, 11 A5, 12 B4, 13 B5
    virtual void setPaperSize(long codice) = 0;
    virtual long PaperBin() const = 0;             // 1, 2, 3, 4, 7 automatic, 11, 14
    virtual void setPaperBin(long codice) = 0;

    virtual void StartDoc() = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    virtual void AbortDoc() = 0;

    // While a document is open: the current page (1-based, 0 without a document) and its size in device pixels.
    virtual int CurrentPage() const = 0;
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    virtual int Resolution() const = 0;            // device pixels per inch

    // Drawing on the current page, in device pixels from its top-left corner; without an open document the
    // error code becomes StatoDocumento and nothing is drawn.
    virtual void DrawImage(const QRectF& destinazione, const QImage& immagine) = 0;
    // The font of the text that follows (sizes in points); kept from page to page.
    virtual QFont Font() const = 0;
    virtual void setFont(const QFont& font) = 0;
    virtual double CurrentX() const = 0;
    virtual void setCurrentX(double x) = 0;
    virtual double CurrentY() const = 0;
    virtual void setCurrentY(double y) = 0;
    // One line of text in black with its top-left corner at the current position, which then moves down a line.
    virtual void PrintText(QStringView testo) = 0;
    // Text in the colour given with its top-left corner at x, y.
    virtual void DrawText(double x, double y, const QString& testo, const QColor& colore) = 0;

    // The job the last document made on the print server: its id (0 when none) and its IPP state
    // (3 pending ... 7 canceled, 8 aborted, 9 completed; 0 when unknown).
    virtual int JobId() const = 0;
    virtual int JobState() const = 0;

    // A token that the jobs started from now on carry on the print server ("" for none), and the jobs of a
    // printer that carry one, finished ones included: an empty list for a printer off the print server,
    // nothing when the server cannot be asked. A control without a print server has neither.
    virtual void setGettone(const QString& gettone) { (void)gettone; }
    virtual std::optional<QList<LavoroConGettone>> LavoriConGettone(const QString& nome) const
    {
        (void)nome;
        return QList<LavoroConGettone>();
    }
};
