/*
 * Sends a document's stored body to a printer as raw text, one print job per copy.
 * StampaDocumentoDiretto takes the engine's raw-job object and runs Copia for each copy. Copia
 * opens the job, turns each stored record back into its line, writes it, reports progress and ends
 * the job. The copies share the cancel flag and the last reported kilobyte count. The first copy
 * that fails or is cancelled ends the whole printing, and the document keeps the error text.
 */
#include "engine/channels/LavoroStampaDiretta.h"

#include "common/Cp1252.h"
#include "common/ListaTesto.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/channels/MotoreStampa.h"
#include "engine/document/ObjDocumento.h"
#include "platform/print/RawPrintJob.h"

#include <QFile>
#include <algorithm>

namespace {

// A record of the raw body is a label and the line's text, both quoted: the text, with the quote and NUL
// placeholders back to what they hold.
QString TestoRecord(QByteArray record)
{
    while (record.endsWith('\n') || record.endsWith('\r'))
        record.chop(1);
    // The last value on the line is the text; the label before it is dropped. A line that gives no
    // values becomes an empty text, which Copia still writes.
    const std::vector<ListaTesto::Voce> voci = ListaTesto::LeggiRiga(Cp1252::decode(record));
    QString testo = voci.empty() ? QString() : voci.back().testo();
    // Replaced only after the split, since a quote put back earlier could be read as the end of
    // the quoted text.
    testo.replace(QChar(0xF0), QLatin1Char('"'));
    testo.replace(QChar(0xEF), QChar(0));
    return testo;
}

} // namespace

LavoroStampaDiretta::LavoroStampaDiretta(MotoreStampa& motore, ObjDocumento& documento, CDatiStampa& dati)
    : m_motore(motore), m_documento(documento), m_dati(dati)
{
}

bool LavoroStampaDiretta::StampaDocumentoDiretto(const QString& Stampante_DeviceName)
{
    m_motore.EventoLog(QStringLiteral("StampaDocumentoDiretto> Entra"), lgmInformazione);
    RawPrintJob* stampa = m_motore.PrintDirect();
    if (!stampa) {
        m_motore.EventoLog(QStringLiteral("StampaDocumentoDiretto> Esce. Errore Stampante: 'Printer Direct'"),
                           lgmErrore);
        return false;
    }
    // A document asks for at least one copy: with none it would end printed without a sheet.
    const qint32 copie = std::max<qint32>(1, m_dati.NumeroCopie());
    for (qint32 copia = 0; copia < copie; ++copia)
        if (!Copia(*stampa, Stampante_DeviceName, copia, copie))
            return false;
    m_motore.EventoLog(QStringLiteral("StampaDocumentoDiretto> Esce"), lgmInformazione);
    return true;
}

bool LavoroStampaDiretta::Copia(RawPrintJob& stampa, const QString& stampante, qint32 copia, qint32 copie)
{
    stampa.setJobTitle(m_documento.UtenteDocumento() + QLatin1Char(' ') + m_documento.DescrizioneDocumento());
    stampa.OpenJob(stampante);
    if (!Controlla(stampa))
        return false;
    QFile corpo(m_documento.FileCorpoOriginale());
    const bool aperto = corpo.open(QIODevice::ReadOnly);
    // One more than the whole kilobytes: 2600 bytes give 3, an empty body gives 1. The running
    // count, at most 2 in that example, stays below the total until the closing report.
    const qint32 totale = static_cast<qint32>(corpo.size() / 1024) + 1;
    qint64 letti = 0;
    while (aperto && !corpo.atEnd()) {
        const QByteArray record = corpo.readLine();
        letti += record.size();
        stampa.WriteLine(TestoRecord(record));
        if (stampa.ErrorCode() != 0)
            break;
        // Reports only when the whole-kilobyte count changes. m_ultimiKb is not reset between
        // copies: the first copy passes over 0 in silence, while a second one that follows a last
        // value of 2 reports 0 first.
        if (const qint32 kb = static_cast<qint32>(letti / 1024); kb != m_ultimiKb) {
            m_ultimiKb = kb;
            m_motore.GeneraObjDocumentoAvanzamentoStampaDiretta(kb, totale, &m_documento, m_annulla);
            if (m_annulla)
                break;
        }
    }
    corpo.close();
    // On a first copy with a body under 1 KB the loop reports nothing, so this call is the only
    // one that can bring a cancel.
    if (!m_annulla)
        m_motore.GeneraObjDocumentoAvanzamentoStampaDiretta(totale, totale, &m_documento, m_annulla);
    if (m_annulla) {
        m_motore.EventoLog(QStringLiteral("StampaDocumentoDiretto> Stampa annullata"), lgmInformazione);
        stampa.AbortJob();
        // If the abort itself fails, the document gets the printer error in place of the cancel,
        // not both.
        if (stampa.ErrorCode() == 0)
            Annullata();
        else
            Controlla(stampa);
        return false;
    }
    // Also picks up a write error that broke the loop above.
    if (!Controlla(stampa))
        return false;
    if (m_dati.StampaDirettaFinePagina()) {
        stampa.FormFeed();
        if (!Controlla(stampa))
            return false;
    }
    if (m_dati.StampaDirettaFoglioBianco()) {
        stampa.FormFeed();
        if (!Controlla(stampa))
            return false;
    }
    for (quint8 righe = 0; righe < m_dati.StampaDirettaRigheBianche(); ++righe) {
        stampa.WriteLine(QStringLiteral(" "));
        if (!Controlla(stampa))
            return false;
    }
    stampa.EndJob();
    if (!Controlla(stampa))
        return false;
    m_motore.EventoLog(QStringLiteral("StampaDocumentoDiretto> Stampa %1 di %2 completata").arg(copia + 1).arg(copie),
                       lgmInformazione);
    return Controlla(stampa);
}

bool LavoroStampaDiretta::Controlla(RawPrintJob& stampa)
{
    const long codice = stampa.ErrorCode();
    if (codice == 0)
        return true;
    const QString testo = QStringLiteral("Errore Stampante: '%1'").arg(codice);
    m_motore.EventoLog(QStringLiteral("StampaDocumentoDiretto> Esce. ") + testo, lgmErrore);
    m_documento.EventoLogDocumento(QStringLiteral("StampaDocumentoDiretto> Esce. ") + testo, lgmErrore);
    m_documento.setErroreDocumento(testo);
    m_motore.GeneraObjDocumentoError(od_ErroreStampante, &m_documento);
    stampa.AbortJob();
    return false;
}

// A cancel ends the whole printing: the remaining copies are not printed and the document is rejected.
void LavoroStampaDiretta::Annullata()
{
    m_documento.EventoLogDocumento(QStringLiteral("Stampa annullata dall'utente"), lgmAvviso);
    m_documento.setErroreDocumento(QStringLiteral("Stampa annullata dall'utente"));
    m_motore.GeneraObjDocumentoError(od_StampaAnnullata, &m_documento);
}
