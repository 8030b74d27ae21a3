/*
 * Prints one document at a time, either to a CUPS queue or to a PDF file, through the same calls.
 * The setters check and keep the settings; StartDoc() opens the job or the file, the drawing
 * methods fill a DocumentoPdf, and EndDoc() delivers it or AbortDoc() drops it. Outcomes are left
 * in m_errore rather than returned. Job attributes are fixed at StartDoc(), while paper size and
 * orientation are read again at each new page. Printer numbers refer to the list last loaded in
 * m_elenco.
 */
#include "platform/print/CupsPrintControl.h"

#include "platform/print/CupsPrinters.h"
#include "platform/print/DocumentoPdf.h"
#include "platform/print/PrintCodes.h"
#include "platform/print/RisposteStampanti.h"
#include "platform/print/StampantiInstallate.h"

CupsPrintControl::CupsPrintControl() = default;

CupsPrintControl::~CupsPrintControl()
{
    // Otherwise a job already created would stay on the server waiting for its document.
    if (m_documento)
        AbortDoc();
}

void CupsPrintControl::setPdfPrinter(const QString& nome, const QString& cartella)
{
    m_pdf.setNome(nome);
    m_pdf.setCartella(cartella);
    // The list depends on the PDF printer's name, so it is loaded again at the next use.
    m_elenco.clear();
}

int CupsPrintControl::PrinterCount() const
{
    // Uses the shared answers while someone else keeps them alive, and asks CUPS directly
    // otherwise. The lock holds them for the length of this call.
    const std::shared_ptr<RisposteStampanti> risposte = m_risposte.lock();
    m_elenco = StampantiInstallate(m_pdf.Nome()).ElencoDa(risposte ? risposte->Elenco() : CupsPrinters::Elenco());
    return int(m_elenco.size());
}

QString CupsPrintControl::PrinterName(int numero) const
{
    // Numbers start at 1: with three printers, 0 and 4 give an empty name. An empty list is asked
    // for again at each call.
    if (m_elenco.isEmpty())
        PrinterCount();
    return numero >= 1 && numero <= m_elenco.size() ? m_elenco.at(numero - 1) : QString();
}

void CupsPrintControl::SelectPrinter(int numero)
{
    const QString nome = PrinterName(numero);
    // A wrong number leaves the earlier selection in force.
    if (nome.isEmpty()) {
        m_errore = ValoreNonValido;
        return;
    }
    m_stampante = nome;
    m_errore = Nessuno;
}

std::optional<PrinterState> CupsPrintControl::StatoStampante(const QString& nome) const
{
    return StampantiInstallate(m_pdf.Nome()).Leggi(nome);
}

void CupsPrintControl::setJobName(const QString& nome)
{
    m_nomeLavoro = nome;
    m_errore = Nessuno;
}

void CupsPrintControl::setCopies(int copie)
{
    if (copie < 1) {
        m_errore = ValoreNonValido;
        return;
    }
    m_copie = copie;
    m_errore = Nessuno;
}

void CupsPrintControl::setDuplex(long codice)
{
    const auto lati = PrintCodes::LatiDaCodice(codice);
    if (!lati) {
        m_errore = ValoreNonValido;
        return;
    }
    // Code 1 is kept without asking the queue, so it works even before a printer is selected. For
    // the others Accetta() has already set m_errore when it returns false.
    if (codice != 1 && !Accetta("sides", *lati))
        return;
    m_lati = codice;
    m_errore = Nessuno;
}

void CupsPrintControl::setOrientation(long codice)
{
    if (codice != 1 && codice != 2) {
        m_errore = ValoreNonValido;
        return;
    }
    // No printer is asked, because the orientation only shapes the pages of the PDF and is not
    // among the job's attributes.
    m_orientamento = codice;
    m_errore = Nessuno;
}

void CupsPrintControl::setPaperSize(long codice)
{
    const auto carta = PrintCodes::CartaDaCodice(codice);
    if (!carta) {
        m_errore = ValoreNonValido;
        return;
    }
    // Every paper code goes through this check, so a printer must be selected first.
    if (!Accetta("media", QString::fromLatin1(carta->media)))
        return;
    m_carta = codice;
    m_errore = Nessuno;
}

void CupsPrintControl::setPaperBin(long codice)
{
    const auto origine = PrintCodes::OrigineDaCodice(codice);
    if (!origine) {
        m_errore = ValoreNonValido;
        return;
    }
    // automatic is the printer's own choice: nothing to ask of it
    if (codice != 7 && !Accetta("media-source", *origine))
        return;
    m_cassetto = codice;
    m_errore = Nessuno;
}

bool CupsPrintControl::Accetta(const char* opzione, const QString& valore)
{
    if (m_stampante.isEmpty()) {
        m_errore = StampanteNonSelezionata;
        return false;
    }
    // The PDF printer has no queue to ask, so it takes any value that has a known code.
    if (!SuPdf() && !Supporta(opzione, valore)) {
        m_errore = NonSupportato;
        return false;
    }
    return true;
}

bool CupsPrintControl::Supporta(const char* opzione, const QString& valore) const
{
    const std::shared_ptr<RisposteStampanti> risposte = m_risposte.lock();
    // No answer counts as not supported.
    return (risposte ? risposte->Supporta(m_stampante, opzione, valore)
                     : CupsPrinters::Supporta(m_stampante, opzione, valore))
        .value_or(false);
}

QPageLayout CupsPrintControl::Impaginazione() const
{
    const auto carta = PrintCodes::CartaDaCodice(m_carta);
    // An unknown paper code falls back to A4. The margins are zero, so drawing positions start at
    // the corner of the sheet.
    return QPageLayout(QPageSize(carta ? carta->pagina : QPageSize::A4),
                       m_orientamento == 2 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

CupsJob::Opzioni CupsPrintControl::Attributi() const
{
    CupsJob::Opzioni opzioni;
    const auto aggiungi = [&opzioni](const char* nome, const QByteArray& valore) {
        opzioni.append(qMakePair(QByteArray(nome), valore));
    };
    aggiungi("copies", QByteArray::number(m_copie));
    aggiungi("sides", PrintCodes::LatiDaCodice(m_lati).value_or(QString()).toLatin1());
    if (const auto carta = PrintCodes::CartaDaCodice(m_carta))
        aggiungi("media", carta->media);
    // Code 7 sends no source at all and leaves the choice to the printer.
    if (m_cassetto != 7)
        aggiungi("media-source", PrintCodes::OrigineDaCodice(m_cassetto).value_or(QString()).toLatin1());
    return opzioni;
}

void CupsPrintControl::StartDoc()
{
    // Checked before anything else, so a second call cannot overwrite the job or file of the open
    // document.
    if (m_documento) {
        m_errore = StatoDocumento;
        return;
    }
    if (m_stampante.isEmpty()) {
        m_errore = StampanteNonSelezionata;
        return;
    }
    if (SuPdf()) {
        // An empty job has id 0, so JobState() and AbortDoc() do not act on the job of an earlier
        // print.
        m_lavoro = CupsJob();
        m_filePdf = m_pdf.Apri(m_nomeLavoro);
        if (!m_filePdf) {
            m_errore = FilePdf;
            return;
        }
    } else {
        // Must come before Crea(), which writes the token into the request.
        m_lavoro.setGettone(m_gettone);
        if (!m_lavoro.Crea(m_stampante, m_nomeLavoro, Attributi())) {
            m_errore = LavoroRifiutato;
            return;
        }
    }
    m_nomeAperto = m_nomeLavoro;
    DocumentoPdf::Uscita uscita;
    // The function holds a plain pointer to the file, so the document must always be destroyed
    // before m_filePdf. For a queue it stays empty, and EndDoc() takes the whole PDF from
    // Chiudi().
    if (m_filePdf)
        uscita = [file = m_filePdf.get()](const QByteArray& parte) { return file->Scrivi(parte); };
    m_documento = std::make_unique<DocumentoPdf>(m_nomeLavoro, std::move(uscita));
    m_pagina = 0;
    // The first page is opened here; NewPage() is for the ones after it.
    ApriPagina();
    m_errore = Nessuno;
}

void CupsPrintControl::ApriPagina()
{
    // A copy for this page: later changes of paper or orientation wait for the next page, and
    // PageWidth() and PageHeight() keep describing the current one.
    m_impaginazionePagina = Impaginazione();
    m_documento->NuovaPagina(m_impaginazionePagina.fullRect(QPageLayout::Point).size());
    ++m_pagina;
    m_x = 0;
    m_y = 0;
}

bool CupsPrintControl::DocumentoAperto()
{
    // Sets the error only when no document is open; on success the caller decides what happens to
    // m_errore.
    if (!m_documento)
        m_errore = StatoDocumento;
    return bool(m_documento);
}

void CupsPrintControl::NewPage()
{
    if (!DocumentoAperto())
        return;
    ApriPagina();
    m_errore = Nessuno;
}

void CupsPrintControl::EndDoc()
{
    if (!DocumentoAperto())
        return;
    m_pagina = 0;
    if (m_filePdf) {
        // The result is saved because the document must go before its file. Success needs both
        // this and Conferma().
        const bool scritto = m_documento->ChiudiInUscita();
        m_documento.reset();
        m_errore = m_filePdf->Conferma() && scritto ? Nessuno : FilePdf;
        m_filePdf.reset();
        return;
    }
    const QByteArray pdf = m_documento->Chiudi();
    // The document is gone even if sending fails, so EndDoc() cannot be repeated; AbortDoc() can
    // still cancel the job.
    m_documento.reset();
    m_errore = m_lavoro.Invia(pdf, "application/pdf") ? Nessuno : LavoroRifiutato;
}

void CupsPrintControl::AbortDoc()
{
    // Needs no open document, so it also serves after a failed EndDoc(). The file is released
    // without Conferma(), and a job already sent is not cancelled.
    m_documento.reset();
    m_filePdf.reset();
    m_pagina = 0;
    m_errore = m_lavoro.Annulla() ? Nessuno : LavoroRifiutato;
}

int CupsPrintControl::PageWidth() const
{
    // Without an open document this is the size a page would have with the present settings.
    return (m_documento ? m_impaginazionePagina : Impaginazione()).fullRectPixels(RisoluzioneDpi).width();
}

int CupsPrintControl::PageHeight() const
{
    return (m_documento ? m_impaginazionePagina : Impaginazione()).fullRectPixels(RisoluzioneDpi).height();
}

void CupsPrintControl::DrawImage(const QRectF& destinazione, const QImage& immagine)
{
    if (!DocumentoAperto())
        return;
    // On success an earlier error stays in m_errore, as with the text methods below.
    m_documento->Immagine(QRectF(Punti(destinazione.x()), Punti(destinazione.y()), Punti(destinazione.width()),
                                 Punti(destinazione.height())),
                          immagine);
}

void CupsPrintControl::PrintText(QStringView testo)
{
    if (!DocumentoAperto())
        return;
    m_documento->Testo(QPointF(Punti(m_x), Punti(m_y)), testo, m_font, Qt::black);
    // The line spacing is in points, 72 to the inch, and is converted to the page's resolution: 12
    // points at 600 dpi would move down by 100. The column stays the same and no new page is
    // started, so the caller must watch the bottom edge.
    m_y += m_documento->Interlinea(m_font) * RisoluzioneDpi / 72.0;
}

void CupsPrintControl::DrawText(double x, double y, const QString& testo, const QColor& colore)
{
    if (!DocumentoAperto())
        return;
    // Leaves the position used by PrintText() where it was.
    m_documento->Testo(QPointF(Punti(x), Punti(y)), testo, m_font, colore);
}

int CupsPrintControl::JobState() const
{
    // For a PDF print, or before any job, the id is 0 and the result is 0 without asking the
    // server.
    return CupsJob::Stato(m_lavoro.Id());
}

std::optional<QList<LavoroConGettone>> CupsPrintControl::LavoriConGettone(const QString& nome) const
{
    // The PDF printer keeps no jobs on the server, so the answer is an empty list and not a
    // failure.
    if (m_pdf.HaNome(nome))
        return QList<LavoroConGettone>();
    return CupsJob::LavoriConGettone(nome);
}
