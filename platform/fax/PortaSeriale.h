#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>

// A serial port held for one modem conversation: raw 8N1 with RTS/CTS, exclusive (TIOCEXCL) and under a UUCP
// lock file while open. Reads and writes are bounded in time.
class PortaSeriale {
public:
    PortaSeriale() = default;
    ~PortaSeriale();
    PortaSeriale(const PortaSeriale&) = delete;
    PortaSeriale& operator=(const PortaSeriale&) = delete;

    // Folder of the UUCP lock files; empty takes none. Default "/var/lock".
    static void ImpostaCartellaBlocchi(const QString& cartella);
    static QString CartellaBlocchi();

    // False with Errore() when the device is missing, locked by another process or not a terminal.
    bool Apri(const QString& dispositivo);
    void Chiudi();
    bool Aperta() const { return m_fd >= 0; }
    const QString& Errore() const { return m_errore; }
    int Descrittore() const { return m_fd; }

    // Writes everything, waiting while the modem holds the flow; false when the time runs out or the port fails.
    bool Scrivi(const QByteArray& dati, std::chrono::milliseconds limite);
    // What arrives within the time (empty on time-out); false when the port failed or was hung up.
    bool Leggi(QByteArray& dati, std::chrono::milliseconds limite);
    // Drops what is waiting in both directions.
    void Svuota();

private:
    bool bloccaUucp(const QString& dispositivo);

    int m_fd = -1;
    QString m_fileBlocco;
    QString m_errore;
};
