#pragma once

#include "platform/print/LavoroConGettone.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// One job on a CUPS queue: created with its IPP attributes, then given its one document, or cancelled.
class CupsJob {
public:
    using Opzioni = QList<QPair<QByteArray, QByteArray>>;   // IPP job attributes, name and value

    // The job attribute of the token.
    static constexpr const char* AttributoGettone = "velmora-gettone";

    // The token the jobs created from now on carry ("" for none); at most 255 bytes in UTF-8.
    void setGettone(const QString& gettone) { m_gettone = gettone.toUtf8(); }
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
    // The jobs of the queue that carry a token, finished ones included, as far as the server keeps them; an
    // empty list for a queue the server does not know, nothing when the server cannot be asked.
    static std::optional<QList<LavoroConGettone>> LavoriConGettone(const QString& stampante);

private:
    bool Fallito(const char* routine);

    QByteArray m_stampante;
    QByteArray m_gettone;
    int m_id = 0;
    bool m_inviato = false;
    QString m_errore;
};
