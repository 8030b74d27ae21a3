#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// One job on a CUPS queue: created with its IPP attributes, then given its one document, or cancelled.
class CupsJob {
public:
    using Opzioni = QList<QPair<QByteArray, QByteArray>>;   // IPP job attributes, name and value

    // Creates the job; false (and the server's message in Errore()) when the queue refuses it.
    bool Crea(const QString& stampante, const QString& titolo, const Opzioni& opzioni);
    // Sends the whole document and closes the job.
    bool Invia(const QByteArray& documento, const char* formato);
    // Cancels the job, if there is one not yet sent.
    bool Annulla();

    int Id() const { return m_id; }
    bool Inviato() const { return m_inviato; }
    const QString& Errore() const { return m_errore; }

    // The job's IPP state (ipp_jstate_t) as the server reports it now; 0 when unknown.
    static int Stato(int id);

private:
    bool Fallito(const char* routine);

    QByteArray m_stampante;
    int m_id = 0;
    bool m_inviato = false;
    QString m_errore;
};
