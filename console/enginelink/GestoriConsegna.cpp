/*
 * Shows the progress of printing, PDF creation, fax and email in the monitor and carries the
 * operator's cancel back to the engine. Each channel has a named pair in BlocchiGestore: a start
 * event arms it, and the progress events copy its answer into the engine's cancel parameter. An
 * end event may still read that answer to choose its message, so it must do so before switching
 * the pair off. The class keeps no progress of its own; each event brings the figures it shows or
 * reads them from the document and the engine. Log rows and cancel answers do not depend on the
 * monitor being on.
 */
#include "console/enginelink/GestoriConsegna.h"

#include "common/Italiano.h"
#include "console/enginelink/BlocchiGestore.h"
#include "console/enginelink/FacciaPrincipale.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/server/ObjVelmora.h"

#include <QCoreApplication>

namespace {

// These names link the handlers of one channel: arming, answering and switching off must use the
// same one, or a cancel would be looked up on another pair. The connection events use the email
// name as well.
const QString kStampa = QStringLiteral("tAnnullaStampa");
const QString kPdf = QStringLiteral("tAnnullaPDF");
const QString kFax = QStringLiteral("tAnnullaFaxModem");
const QString kEmail = QStringLiteral("tAnnullaEmail");

// Taking 64 bits lets counters of different widths share one helper. The digits carry no thousands
// separator, so 12500 stays "12500".
QString N(qint64 numero)
{
    return QString::number(numero);
}

// The closing sentence of a print, built in one place so that the log and the monitor show the
// same words for paged and direct printing.
QString Stampato(ObjDocumento& d)
{
    return QStringLiteral("Documento ID '") + d.IdDocumento() + QStringLiteral("' stampato su '") +
           d.DatiStampa()->NomeStampante() + u'\'';
}

} // namespace

GestoriConsegna::GestoriConsegna(BlocchiGestore& blocchi, ObjVelmora& engine) : m_blocchi(blocchi), m_engine(engine)
{
}

// Used for loading and shutdown, where the engine reports a percentage, so the bar's maximum is
// fixed at 100. Processing events here means that other handlers of the window may run before this
// call returns; a caller must not count on the window's state being the same afterwards.
void GestoriConsegna::Avanzamento(const QString& etichetta, const QString& barra, const QString& testo,
                                  quint8 percentuale)
{
    m_blocchi.Linea(etichetta, testo);
    m_blocchi.Barra(barra, 100, percentuale);
    // The windows show the step before the engine goes on.
    QCoreApplication::processEvents();
}

void GestoriConsegna::mobjctVelmora_ObjVelmoraInizializzazione(const QString& Messaggio, quint8 PercentualeAvanzamento)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraInizializzazione", [&] {
        Avanzamento(QStringLiteral("lblCaricamento"), QStringLiteral("prgbarCaricamento"), Messaggio, PercentualeAvanzamento);
    });
}

void GestoriConsegna::mobjctVelmora_ObjVelmoraArresto(const QString& Messaggio, quint8 PercentualeAvanzamento)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraArresto", [&] {
        Avanzamento(QStringLiteral("lblArresto"), QStringLiteral("prgbarArresto"), Messaggio, PercentualeAvanzamento);
    });
}

void GestoriConsegna::mobjctVelmora_ObjVelmoraEventoLog(const QString& strLogBuffer, LogTipiEventi)
{
    // The text goes to the status band without asking for the monitor, and the type of the event
    // plays no part.
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraEventoLog",
                             [&] { m_blocchi.Faccia().setTestoStrumento(QStringLiteral("tMessaggi"), strLogBuffer); });
}

void GestoriConsegna::mobjctVelmora_ObjVelmoraInizializzaPrintServer(ObjDocumento*, bool&)
{
    // Only arms the pair. The cancel parameter has no name and is left untouched; the operator's
    // answer is first given by the progress events.
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraInizializzaPrintServer", [&] { m_blocchi.ArmaCoppia(kStampa); });
}

void GestoriConsegna::mobjctVelmora_ObjDocumentoAperturaJobDiStampa()
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjDocumentoAperturaJobDiStampa", [&] {
        if (!m_blocchi.MonitorAttivo())
            return;
        m_blocchi.Linea(QStringLiteral("lblInfoStampa"), QStringLiteral("Apertura job di stampa in corso..."), false);
        // The number of pages is not part of this event, so the bar is shown empty with a maximum
        // of 1 until the first page brings the real one.
        m_blocchi.Barra(QStringLiteral("prgbarStampa"), 1, 0);
    });
}

// Writes one log row for each page and a second one on the last page. With 3 pages, page 2 gives
// one row and a bar at 2 of 3; page 3 gives two rows, fills the bar and ends with the closing
// sentence in the label. The caller must pass a document, since its page count and identifier are
// needed even with the monitor off.
void GestoriConsegna::mobjctVelmora_ObjDocumentoAvanzamentoStampa(qint32 PaginaCorrente, ObjDocumento* objectDocumento,
                                                                  bool& AnnullaStampa)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjDocumentoAvanzamentoStampa", [&] {
        ObjDocumento& d = *objectDocumento;
        const qint32 n = d.Pagine()->CountPagine();
        const QString pagina = QStringLiteral("Stampa pagina ") + N(PaginaCorrente) + QStringLiteral(" di ") + N(n) +
                               QStringLiteral(" in corso... ");
        m_blocchi.LogRiga(pagina + d.IdDocumento() + QStringLiteral(" - ") + d.DescrizioneDocumento());
        if (PaginaCorrente == n)
            m_blocchi.LogRiga(Stampato(d));
        if (m_blocchi.MonitorAttivo()) {
            m_blocchi.Linea(QStringLiteral("lblInfoStampa"),
                            pagina + QStringLiteral("Documento ") + d.IdDocumento() + QStringLiteral(" - ") +
                                d.DescrizioneDocumento(),
                            false);
            m_blocchi.Barra(QStringLiteral("prgbarStampa"), n, PaginaCorrente);
            if (PaginaCorrente == n) {
                // The last page first gets the normal line and bar, then this second pass sets the
                // bar full and replaces the page text with the closing sentence.
                m_blocchi.Barra(QStringLiteral("prgbarStampa"), n, n, false);
                m_blocchi.Linea(QStringLiteral("lblInfoStampa"), Stampato(d), false);
            }
        }
        // The answer is the last step of the guarded body, so if an earlier step fails the
        // caller's value stays as it was passed.
        AnnullaStampa = m_blocchi.RispostaCoppia(kStampa);
    });
}

void GestoriConsegna::mobjctVelmora_ObjVelmoraTerminaPrintServer(ObjDocumento*, const QString&, qint32, bool Stampato)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraTerminaPrintServer", [&] {
        // Stampato is the parameter here and hides the helper of the same name. The cancel text
        // needs all three conditions; if printing failed without a cancel, the label keeps its
        // last text.
        if (!Stampato && m_blocchi.MonitorAttivo() && m_blocchi.RispostaCoppia(kStampa)) {
            m_blocchi.Linea(QStringLiteral("lblInfoStampa"), QStringLiteral("Stampa del documento annullata dall'utente"));
            m_blocchi.Barra(QStringLiteral("prgbarStampa"), 1, 0);
        }
        // Comes after the test above, which still needs the pair's answer, and runs whether or not
        // the document was printed.
        m_blocchi.SpegniCoppia(kStampa);
    });
}

// Divides both figures by ten until the total is at most 32767, the largest signed 16-bit number,
// so the bar keeps its proportion apart from rounding. For 200000 of 400000 the first pass gives
// 20000 of 40000 and the second 2000 of 4000. Totals within the limit are left as they are, and
// the loop looks only at the total, so the sent amount is expected not to exceed it.
void GestoriConsegna::ScalaKb(qint32& inviati, qint32& totale)
{
    while (totale > 32767) {
        totale = static_cast<qint32>(Italiano::Arrotonda(totale / 10.0));
        inviati = static_cast<qint32>(Italiano::Arrotonda(inviati / 10.0));
    }
}

// Raw printing has no pages to count, so progress is measured in Kb. The log gets a single row,
// when the sent amount reaches the total, instead of one for each step.
void GestoriConsegna::mobjctVelmora_ObjDocumentoAvanzamentoStampaDiretta(qint32 KbStampati, qint32 KbTotali,
                                                                         ObjDocumento* objectDocumento,
                                                                         bool& AnnullaStampa)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjDocumentoAvanzamentoStampaDiretta", [&] {
        ObjDocumento& d = *objectDocumento;
        if (KbStampati == KbTotali)
            m_blocchi.LogRiga(Stampato(d));
        if (m_blocchi.MonitorAttivo()) {
            m_blocchi.Linea(QStringLiteral("lblInfoStampa"),
                            QStringLiteral("Stampa in corso... Kb inviati ") + N(KbStampati) + QStringLiteral(" su ") +
                                N(KbTotali) + QStringLiteral(". Documento ") + d.IdDocumento() + QStringLiteral(" - ") +
                                d.DescrizioneDocumento(),
                            false);
            // Copies are scaled for the bar, so the label above keeps the real Kb figures.
            qint32 inviati = KbStampati, totale = KbTotali;
            ScalaKb(inviati, totale);
            m_blocchi.Barra(QStringLiteral("prgbarStampa"), totale, inviati);
            if (inviati == totale) {
                m_blocchi.Barra(QStringLiteral("prgbarStampa"), totale, totale, false);
                m_blocchi.Linea(QStringLiteral("lblInfoStampa"), Stampato(d), false);
            }
        }
        // The operator's cancel reaches raw printing too.
        AnnullaStampa = m_blocchi.RispostaCoppia(kStampa);
    });
}

void GestoriConsegna::mobjctVelmora_ObjVelmoraInizializzaPDFServer(ObjDocumento*, bool&)
{
    // As with printing, the start only arms the pair, and the first progress event gives the
    // answer.
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraInizializzaPDFServer", [&] { m_blocchi.ArmaCoppia(kPdf); });
}

// Works like page printing but shows itself in the email part of the monitor. The message label
// and bar follow the pages, while the email bar marks the larger steps: empty during the pages,
// then 1 of 2 once the last page has gone to the PDF printer.
void GestoriConsegna::mobjctVelmora_ObjDocumentoAvanzamentoStampaAcrobat(qint32 PaginaCorrente,
                                                                         ObjDocumento* objectDocumento,
                                                                         bool& AnnullaStampa)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjDocumentoAvanzamentoStampaAcrobat", [&] {
        ObjDocumento& d = *objectDocumento;
        const qint32 n = d.Pagine()->CountPagine();
        const QString pagina = QStringLiteral("Stampa pagina PDF ") + N(PaginaCorrente) + QStringLiteral(" di ") + N(n) +
                               QStringLiteral(" in corso... ");
        // Built before the monitor check because the log needs it too. The printer's name comes
        // from the engine's email properties and not from the document, as it does for paper
        // printing.
        const QString inviato = QStringLiteral("Documento ID '") + d.IdDocumento() + QStringLiteral("' inviato a '") +
                                m_engine.ProprietaEmail()->NomeStampanteAcrobat() + u'\'';
        m_blocchi.LogRiga(pagina + d.IdDocumento() + QStringLiteral(" - ") + d.DescrizioneDocumento());
        if (PaginaCorrente == n)
            m_blocchi.LogRiga(inviato);
        if (m_blocchi.MonitorAttivo()) {
            m_blocchi.Barra(QStringLiteral("prgbarEmail"), 1, 0);
            m_blocchi.Linea(QStringLiteral("lblInfoEmailMessaggio"), pagina + QStringLiteral("Documento ") + d.IdDocumento() +
                                                                         QStringLiteral(" - ") + d.DescrizioneDocumento());
            m_blocchi.Barra(QStringLiteral("prgbarEmailMessaggio"), n, PaginaCorrente);
            if (PaginaCorrente == n) {
                m_blocchi.Barra(QStringLiteral("prgbarEmailMessaggio"), n, n);
                m_blocchi.Linea(QStringLiteral("lblInfoEmailMessaggio"), inviato);
                // The maximum of 2 leaves the email bar half full at this point.
                m_blocchi.Barra(QStringLiteral("prgbarEmail"), 2, 1);
            }
        }
        AnnullaStampa = m_blocchi.RispostaCoppia(kPdf);
    });
}

void GestoriConsegna::mobjctVelmora_ObjVelmoraTerminaPDFServer(ObjDocumento*, const QString& ErrorePDF,
                                                               qint32 CodiceErrorePDF, bool FilePdfCreato)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraTerminaPDFServer", [&] {
        // A created file needs no message here: the labels, the bars and the pair stay as the last
        // page left them.
        if (FilePdfCreato)
            return;
        if (m_blocchi.MonitorAttivo()) {
            // The pair's answer tells a cancel by the operator from a real error, so it must be
            // read before the pair is switched off below. The code and the text of the error
            // belong to the second choice only, because the additions bind more tightly than the
            // conditional.
            m_blocchi.Linea(QStringLiteral("lblInfoEmail"),
                            m_blocchi.RispostaCoppia(kPdf)
                                ? QStringLiteral("Creazione file '.pdf' annullata dall'utente")
                                : QStringLiteral("Errore in fase di creazione del file '.pdf'. Errore: ") + N(CodiceErrorePDF) +
                                      QStringLiteral(" - ") + ErrorePDF);
            m_blocchi.Barra(QStringLiteral("prgbarEmail"), 1, 0);
            m_blocchi.Barra(QStringLiteral("prgbarEmailMessaggio"), 1, 0);
        }
        // Outside the monitor check, so the pair is released even when no message is shown.
        m_blocchi.SpegniCoppia(kPdf);
    });
}

void GestoriConsegna::mobjctVelmora_ObjVelmoraInizializzaFaxModem(qint32 FaxManJrStatoCorrente,
                                                                  const QString& DescrizioneStatoCorrente,
                                                                  bool& AnnullaFaxModem)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraInizializzaFaxModem", [&] {
        // The pair is armed before its answer is read at the end of this body. Unlike the print
        // and PDF starts, this event gives the engine an answer at once, so a fax can be stopped
        // before its first page.
        m_blocchi.ArmaCoppia(kFax);
        if (m_blocchi.MonitorAttivo())
            m_blocchi.Linea(QStringLiteral("lblInfoFaxPagina"), N(FaxManJrStatoCorrente) + QStringLiteral(" - ") +
                                                                    DescrizioneStatoCorrente);
        AnnullaFaxModem = m_blocchi.RispostaCoppia(kFax);
    });
}

// Reports three levels from top to bottom: the page as a percentage, the document by its own pages
// and the whole transmission by absolute pages. On page 2 of a second document that follows one of
// 3 pages, the document line says 2 while the transmission line can say 5.
void GestoriConsegna::mobjctVelmora_ObjVelmoraAvanzamentoFaxModem(qint32 FaxManJrStatoCorrente,
                                                                  const QString& DescrizioneStatoCorrente,
                                                                  qint32 TotalePagine, qint32 PaginaCorrenteAssoluta,
                                                                  qint32 PaginaCorrenteDocumento,
                                                                  quint8 PercentualePaginaCorrenteDocumento,
                                                                  ObjDocumento* objectDocumentoCorrente,
                                                                  bool& AnnullaFaxModem)
{
    // Each step on its own: one that fails is skipped and the answer is still given.
    const auto passo = [](const std::function<void()>& corpo) {
        BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraAvanzamentoFaxModem", corpo);
    };
    // Starts as false, so if the question itself fails the display is skipped and the cancel is
    // still answered.
    bool monitor = false;
    passo([&] { monitor = m_blocchi.MonitorAttivo(); });
    if (monitor) {
        passo([&] {
            m_blocchi.Linea(QStringLiteral("lblInfoFaxPagina"), N(FaxManJrStatoCorrente) + QStringLiteral(" - ") +
                                                                    DescrizioneStatoCorrente);
            m_blocchi.Barra(QStringLiteral("prgbarFaxPagina"), 100, PercentualePaginaCorrenteDocumento);
        });
        // The document pointer is used in this step only, so the page and transmission lines do
        // not depend on it.
        passo([&] {
            const qint32 m = objectDocumentoCorrente->Pagine()->CountPagine();
            m_blocchi.Linea(QStringLiteral("lblInfoFaxDocumento"),
                            QStringLiteral("Trasmissione documento '") + objectDocumentoCorrente->IdDocumento() +
                                QStringLiteral("'.  Pagina ") + N(PaginaCorrenteDocumento) + QStringLiteral(" di ") + N(m) +
                                QStringLiteral(" in corso..."));
            // A document with no pages gets an empty bar with a maximum of 1 instead of a maximum
            // of 0. With 4 pages, page 2 gives 2 of 4.
            m_blocchi.Barra(QStringLiteral("prgbarFaxDocumento"), m != 0 ? m : 1, m != 0 ? PaginaCorrenteDocumento : 0);
        });
        passo([&] {
            // The speed is not part of the event and is read from the engine's fax properties,
            // which is why a failure there must not take the other lines with it.
            m_blocchi.Linea(QStringLiteral("lblInfoFax"),
                            QStringLiteral("Connesso a '") + N(m_engine.ProprietaFax()->ConnectSpeed()) +
                                QStringLiteral("' bps. Trasmissione pagina ") + N(PaginaCorrenteAssoluta) +
                                QStringLiteral(" di ") + N(TotalePagine) + QStringLiteral(" in corso..."));
            m_blocchi.Barra(QStringLiteral("prgbarFax"), TotalePagine != 0 ? TotalePagine : 1,
                            TotalePagine != 0 ? PaginaCorrenteAssoluta : 0);
        });
    }
    // A step of its own, placed last: whatever happened to the display, the engine gets the
    // operator's answer.
    passo([&] { AnnullaFaxModem = m_blocchi.RispostaCoppia(kFax); });
}

// Here the cancel comes as a parameter from the engine, so the pair's answer is not consulted. The
// three bars are filled whatever the outcome, and the labels alone tell success, error and cancel
// apart.
void GestoriConsegna::mobjctVelmora_ObjVelmoraTerminaFaxModem(qint32 FaxManJrStatoCorrente,
                                                              const QString& DescrizioneStatoCorrente,
                                                              qint32 CodiceErrore, const QString& DescrizioneErrore,
                                                              bool FaxModemAnnullato)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraTerminaFaxModem", [&] {
        if (m_blocchi.MonitorAttivo()) {
            m_blocchi.Linea(QStringLiteral("lblInfoFaxPagina"), N(FaxManJrStatoCorrente) + QStringLiteral(" - ") +
                                                                    DescrizioneStatoCorrente);
            m_blocchi.Barra(QStringLiteral("prgbarFaxPagina"), 1, 1);
            // Without a cancel the line is emptied, so the text about the last page does not
            // remain after the end.
            m_blocchi.Linea(QStringLiteral("lblInfoFaxDocumento"),
                            FaxModemAnnullato ? QStringLiteral("Fax annullato dall'utente") : QString());
            m_blocchi.Barra(QStringLiteral("prgbarFaxDocumento"), 1, 1);
            // The code is shown even when it is 0, followed by its description.
            m_blocchi.Linea(QStringLiteral("lblInfoFax"), N(CodiceErrore) + QStringLiteral(" - ") + DescrizioneErrore);
            m_blocchi.Barra(QStringLiteral("prgbarFax"), 1, 1);
        }
        m_blocchi.SpegniCoppia(kFax);
    });
}

void GestoriConsegna::mobjctVelmora_ObjVelmoraInizializzaEmailServer(bool& AnnullaInvioEmail)
{
    // Arms the pair, clears what an earlier transmission or PDF left in the message line and both
    // bars, and then gives the first answer. The clearing needs the monitor; the arming and the
    // answer do not.
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraInizializzaEmailServer", [&] {
        m_blocchi.ArmaCoppia(kEmail);
        if (m_blocchi.MonitorAttivo()) {
            m_blocchi.Linea(QStringLiteral("lblInfoEmail"), QStringLiteral("Trasmissione email in uscita in corso..."));
            m_blocchi.Linea(QStringLiteral("lblInfoEmailMessaggio"), QString());
            m_blocchi.Barra(QStringLiteral("prgbarEmail"), 1, 0);
            m_blocchi.Barra(QStringLiteral("prgbarEmailMessaggio"), 1, 0);
        }
        AnnullaInvioEmail = m_blocchi.RispostaCoppia(kEmail);
    });
}

void GestoriConsegna::mobjctVelmora_ObjVelmoraAvanzamentoEmail(qint32 EmailInLista, qint32 EmailInCoda, qint32, qint32,
                                                               qint32, ObjDocumento* objectDocumentoInTrasmissione,
                                                               qint16 ByteDaInviare, qint16 ByteInviati,
                                                               bool& AnnullaInvioEmail)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraAvanzamentoEmail", [&] {
        if (m_blocchi.MonitorAttivo()) {
            // The position is the distance between the list and the queue: with 5 in the list and
            // 3 still queued it shows 2 of 5. The subtraction is done in 64 bits so it cannot
            // overflow, and the absolute value keeps the number from being negative if the queue
            // is the larger.
            const qint64 k = qAbs(qint64(EmailInCoda) - EmailInLista);
            m_blocchi.Linea(QStringLiteral("lblInfoEmail"), QStringLiteral("Trasmissione email ") + N(k) + QStringLiteral(" di ") +
                                                                N(EmailInLista) + QStringLiteral(" in corso..."));
            // The document is needed only for this line, so its pointer is not used while the
            // monitor is off.
            m_blocchi.Linea(QStringLiteral("lblInfoEmailMessaggio"),
                            QStringLiteral("Trasmissione documento '") + objectDocumentoInTrasmissione->IdDocumento() +
                                QStringLiteral("'. Inviato  ") + N(ByteInviati) + QStringLiteral(" su ") + N(ByteDaInviare) +
                                u'.');
            m_blocchi.Barra(QStringLiteral("prgbarEmail"), EmailInLista, k);
            // The outer bar counts emails and this one the bytes of the current message, so it
            // starts again with each message while the other moves on.
            m_blocchi.Barra(QStringLiteral("prgbarEmailMessaggio"), ByteDaInviare, ByteInviati);
        }
        AnnullaInvioEmail = m_blocchi.RispostaCoppia(kEmail);
    });
}

void GestoriConsegna::mobjctVelmora_ObjVelmoraAvanzamentoRas(qint32 CodiceStatoConnessione,
                                                             const QString& DescrizioneStatoConnessione,
                                                             qint32 CodiceErroreConnessione,
                                                             const QString& DescrizioneErroreConnessione,
                                                             bool& AnnullaConnessione)
{
    // The connection reports in the two email labels and answers from the email pair, so the
    // operator stops it with the same tool as the transmission. It arms nothing itself and leaves
    // the bars alone.
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraAvanzamentoRas", [&] {
        if (m_blocchi.MonitorAttivo()) {
            m_blocchi.Linea(QStringLiteral("lblInfoEmail"), N(CodiceStatoConnessione) + QStringLiteral(" - ") +
                                                                DescrizioneStatoConnessione);
            m_blocchi.Linea(QStringLiteral("lblInfoEmailMessaggio"), N(CodiceErroreConnessione) + QStringLiteral(" - ") +
                                                                         DescrizioneErroreConnessione);
        }
        AnnullaConnessione = m_blocchi.RispostaCoppia(kEmail);
    });
}

// An empty error text means that the transmission was completed; any other text is shown as it is.
// The connection code is judged separately: 0 leaves the last message line in place, and another
// value replaces it with the code and its description.
void GestoriConsegna::mobjctVelmora_ObjVelmoraTerminaEmailServer(const QString& ErroreEmailServer,
                                                                 qint32 CodiceErroreConnessione,
                                                                 const QString& DescrizioneErroreConnessione)
{
    BlocchiGestore::Protetto("mobjctVelmora_ObjVelmoraTerminaEmailServer", [&] {
        if (m_blocchi.MonitorAttivo()) {
            m_blocchi.Linea(QStringLiteral("lblInfoEmail"), ErroreEmailServer.isEmpty()
                                                                ? QStringLiteral("Trasmissione email completata")
                                                                : ErroreEmailServer);
            // Both bars are filled on success and on error alike, so the label is what tells the
            // outcome.
            m_blocchi.Barra(QStringLiteral("prgbarEmail"), 1, 1);
            m_blocchi.Barra(QStringLiteral("prgbarEmailMessaggio"), 1, 1);
            if (CodiceErroreConnessione != 0)
                m_blocchi.Linea(QStringLiteral("lblInfoEmailMessaggio"), N(CodiceErroreConnessione) + QStringLiteral(" - ") +
                                                                             DescrizioneErroreConnessione);
        }
        // The connection events share this pair, so switching it off here ends the operator's
        // cancel for them as well.
        m_blocchi.SpegniCoppia(kEmail);
    });
}
