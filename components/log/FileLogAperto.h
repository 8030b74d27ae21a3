#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/types.h>

// The log file kept open for appending between records. It is opened and created without following a link
// (a log file that is a link is never written), and a file removed, renamed or replaced at its path is noticed
// by comparing the open file with what the path names. A process keeps at most TenutiAlPiu files open so: the
// logs beyond (one per stored document) close their file after each record, as the engine may hold thousands.
class FileLogAperto {
public:
    // Given the first line of an existing file, true when the file may be kept as it is.
    using ControlloIntestazione = std::function<bool(const QByteArray& primaRiga)>;

    FileLogAperto() = default;
    ~FileLogAperto() { Chiudi(); }
    FileLogAperto(const FileLogAperto&) = delete;
    FileLogAperto& operator=(const FileLogAperto&) = delete;

    // Opens the file at percorso; a missing file is created with intestazione; with a check, an existing file
    // that fails it starts afresh with intestazione (one whose first line cannot be read is left as it is).
    // False when the file cannot be opened for appending: nothing is kept open then.
    bool Apri(const QString& percorso, const QByteArray& intestazione, const ControlloIntestazione& controllo);

    // Creates a missing file with intestazione and closes it again; whatever is at the path already (a file, a
    // link, a folder) is left as it is.
    static void Crea(const QString& percorso, const QByteArray& intestazione);

    static constexpr int TenutiAlPiu = 64;

    bool Aperto() const { return m_fd >= 0; }
    // True while the path still names the open file.
    bool AncoraAlSuoPosto() const;
    // Appends the bytes whole; on a failure the file is closed, so that the next record opens it again.
    bool Accoda(const QByteArray& dati);
    void Chiudi();
    // Closes the file unless it is one of those kept open.
    void Rilascia()
    {
        if (!m_tenuto)
            Chiudi();
    }

private:
    bool Tieni(int fd);

    int m_fd = -1;
    bool m_tenuto = false;
    QByteArray m_percorso;
    dev_t m_dispositivo = 0;
    ino_t m_inode = 0;
};
