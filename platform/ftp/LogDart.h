#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The server's daily protocol log "Dart" + ddmmyyyy + ".log" in its log folder: one line per command and
// reply, control characters replaced, PASS masked by the caller. The lines gather in memory until Svuota
// (the protocol thread calls it before it waits), a change of file, or the end.
class LogDart {
public:
    LogDart() = default;
    ~LogDart();
    LogDart(const LogDart&) = delete;
    LogDart& operator=(const LogDart&) = delete;

    void Scrivi(const QString& cartella, const QString& sessione, const QString& testo);
    // Writes out the lines gathered.
    void Svuota();

private:
    void Chiudi();

    int m_fd = -1;
    QDate m_giorno;
    QString m_cartella;
    // the local time of m_secondo, worked out once a second
    qint64 m_secondo = -1;
    QDate m_oggi;
    QByteArray m_ora;
    QByteArray m_righe;
};
