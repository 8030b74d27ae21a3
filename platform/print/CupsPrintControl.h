#pragma once

#include "platform/print/CupsJob.h"
#include "platform/print/PdfPrinter.h"
#include "platform/print/PrintControl.h"

#include <QPageLayout>
#include <QStringList>
#include <memory>

class DocumentoPdf;
class RisposteStampanti;

// The print control over CUPS: pages are drawn into a PDF and sent as one job with its IPP attributes; the PDF
// printer of our own writes the same PDF into its folder instead.
class CupsPrintControl : public PrintControl {
public:
    CupsPrintControl();
    ~CupsPrintControl() override;

    // The PDF printer: listed among the printers under its name when the name is set.
    void setPdfPrinter(const QString& nome, const QString& cartella);
    // While the answers live, the printers' names and what a printer accepts are taken from them instead of
    // being asked of the print server at every call.
    void setRisposte(std::weak_ptr<RisposteStampanti> risposte) { m_risposte = std::move(risposte); }

    int PrinterCount() const override;
    QString PrinterName(int numero) const override;
    void SelectPrinter(int numero) override;
    QString DeviceName() const override { return m_stampante; }
    std::optional<PrinterState> StatoStampante(const QString& nome) const override;

    long ErrorCode() const override { return m_errore; }
    void setErrorCode(long codice) override { m_errore = codice; }

    QString JobName() const override { return m_nomeLavoro; }
    void setJobName(const QString& nome) override;
    int Copies() const override { return m_copie; }
    void setCopies(int copie) override;
    long Duplex() const override { return m_lati; }
    void setDuplex(long codice) override;

    long Orientation() const override { return m_orientamento; }
    void setOrientation(long codice) override;
    long PaperSize() const override { return m_carta; }
    void setPaperSize(long codice) override;
    long PaperBin() const override { return m_cassetto; }
    void setPaperBin(long codice) override;

    void StartDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void AbortDoc() override;

    int CurrentPage() const override { return m_pagina; }
    int PageWidth() const override;
    int PageHeight() const override;
    int Resolution() const override { return RisoluzioneDpi; }

    void DrawImage(const QRectF& destinazione, const QImage& immagine) override;
    QFont Font() const override { return m_font; }
    void setFont(const QFont& font) override { m_font = font; }
    double CurrentX() const override { return m_x; }
    void setCurrentX(double x) override { m_x = x; }
    double CurrentY() const override { return m_y; }
    void setCurrentY(double y) override { m_y = y; }
    void PrintText(QStringView testo) override;
    void DrawText(double x, double y, const QString& testo, const QColor& colore) override;

    int JobId() const override { return m_lavoro.Id(); }
    int JobState() const override;

    void setGettone(const QString& gettone) override { m_gettone = gettone; }
    std::optional<QList<LavoroConGettone>> LavoriConGettone(const QString& nome) const override;

private:
    static constexpr int RisoluzioneDpi = 300;

    bool SuPdf() const { return m_pdf.HaNome(m_stampante); }
    // The printer must be chosen and accept value for the IPP option; sets the error code otherwise.
    bool Accetta(const char* opzione, const QString& valore);
    bool Supporta(const char* opzione, const QString& valore) const;
    QPageLayout Impaginazione() const;
    CupsJob::Opzioni Attributi() const;
    void ApriPagina();
    // False, with the error code set, when no document is open.
    bool DocumentoAperto();
    static double Punti(double pixel) { return pixel * 72.0 / RisoluzioneDpi; }

    PdfPrinter m_pdf;
    std::weak_ptr<RisposteStampanti> m_risposte;
    mutable QStringList m_elenco;
    QString m_stampante;
    long m_errore = Nessuno;

    QString m_nomeLavoro;
    int m_copie = 1;
    long m_lati = 1;
    long m_orientamento = 1;
    long m_carta = 9;
    long m_cassetto = 7;

    std::unique_ptr<DocumentoPdf> m_documento;
    std::unique_ptr<PdfPrinter::File> m_filePdf;   // the open document's, on the PDF printer
    QPageLayout m_impaginazionePagina;     // of the open page
    int m_pagina = 0;
    QFont m_font;
    double m_x = 0;
    double m_y = 0;
    QString m_nomeAperto;                  // the job name at the start of the open document
    QString m_gettone;
    CupsJob m_lavoro;
};
