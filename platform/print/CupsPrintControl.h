#pragma once

#include "platform/print/CupsJob.h"
#include "platform/print/PdfPrinter.h"
#include "platform/print/PrintControl.h"

#include <QBuffer>
#include <QPageLayout>
#include <QStringList>
#include <memory>

class QPainter;
class QPdfWriter;

// The print control over CUPS: pages are drawn into a PDF and sent as one job with its IPP attributes; the PDF
// printer of our own writes the same PDF into its folder instead.
class CupsPrintControl : public PrintControl {
public:
    CupsPrintControl();
    ~CupsPrintControl() override;

    // The PDF printer: listed among the printers under its name when the name is set.
    void setPdfPrinter(const QString& nome, const QString& cartella);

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
    QPainter* Painter() override { return m_painter.get(); }
    int PageWidth() const override;
    int PageHeight() const override;
    int Resolution() const override { return RisoluzioneDpi; }

    int JobId() const override { return m_lavoro.Id(); }
    int JobState() const override;

private:
    static constexpr int RisoluzioneDpi = 300;

    bool SuPdf() const { return m_pdf.HaNome(m_stampante); }
    // The printer must be chosen and accept value for the IPP option; sets the error code otherwise.
    bool Accetta(const char* opzione, const QString& valore);
    QPageLayout Impaginazione() const;
    CupsJob::Opzioni Attributi() const;
    void ChiudiPdf();

    PdfPrinter m_pdf;
    mutable QStringList m_elenco;
    QString m_stampante;
    long m_errore = Nessuno;

    QString m_nomeLavoro;
    int m_copie = 1;
    long m_lati = 1;
    long m_orientamento = 1;
    long m_carta = 9;
    long m_cassetto = 7;

    QByteArray m_documento;
    QBuffer m_dispositivo;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    int m_pagina = 0;
    QString m_nomeAperto;                  // the job name at the start of the open document
    CupsJob m_lavoro;
};
