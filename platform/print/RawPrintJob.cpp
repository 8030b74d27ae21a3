/*
 * Gathers the text of a job in memory and sends it in one piece. OpenJob creates the job on the
 * print server, WriteLine and FormFeed just append to m_dati, and EndJob submits the bytes as raw
 * data, while AbortJob drops them and cancels the job.
 */
#include "platform/print/RawPrintJob.h"

#include "common/Cp1252.h"
#include "common/Versione.h"

#include <cups/cups.h>

QString RawPrintJob::Version() const
{
    return Versione::Testo();
}

void RawPrintJob::OpenJob(const QString& stampante)
{
    if (m_aperto) {
        m_errore = LavoroGiaAperto;
        return;
    }
    m_dati.clear();
    if (!m_lavoro.Crea(stampante, m_titolo, {qMakePair(QByteArray("copies"), QByteArray("1"))})) {
        m_errore = LavoroRifiutato;
        return;
    }
    m_aperto = true;
    m_errore = Nessuno;
}

void RawPrintJob::WriteLine(const QString& testo)
{
    if (!Aperto())
        return;
    m_dati += Cp1252::encode(testo);
    m_dati += "\r\n";
}

void RawPrintJob::FormFeed()
{
    if (Aperto())
        m_dati += '\f';
}

void RawPrintJob::EndJob()
{
    if (!Aperto())
        return;
    // Closed before the answer is known: after a refusal the caller has to start again with
    // OpenJob.
    m_aperto = false;
    m_errore = m_lavoro.Invia(m_dati, CUPS_FORMAT_RAW) ? Nessuno : LavoroRifiutato;
    m_dati.clear();
}

void RawPrintJob::AbortJob()
{
    m_aperto = false;
    m_dati.clear();
    m_errore = m_lavoro.Annulla() ? Nessuno : LavoroRifiutato;
}

bool RawPrintJob::Aperto()
{
    // The check also sets the error code, so a line that is accepted clears an earlier error.
    m_errore = m_aperto ? Nessuno : LavoroNonAperto;
    return m_aperto;
}
