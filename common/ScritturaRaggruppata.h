#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <sys/types.h>
#include <thread>
#include <vector>

// Files made durable together rather than one sync round each: Scrivi writes a file under a temporary name
// beside its place; Consegna syncs every pending file in one pass, renames them into place in the order they
// were written and syncs each folder once. A crash leaves each file either whole at its place or absent.
// Files not delivered are removed when the object goes.
class ScritturaRaggruppata {
public:
    ScritturaRaggruppata() = default;
    ~ScritturaRaggruppata();
    ScritturaRaggruppata(const ScritturaRaggruppata&) = delete;
    ScritturaRaggruppata& operator=(const ScritturaRaggruppata&) = delete;

    // False (and nothing pending for percorso) when the temporary file cannot be written. A later Scrivi of
    // the same path takes the place of the pending one.
    bool Scrivi(const QString& percorso, const QByteArray& contenuto);
    // Drops the pending file of percorso, if any.
    void Annulla(const QString& percorso);
    // Delivers the pending files. A file written at its place by someone else after Scrivi (a newer save) is
    // kept and the pending one dropped. The paths that could not be delivered are returned.
    QStringList Consegna();
    bool Vuota() const { return m_inAttesa.isEmpty(); }

private:
    // Past this much written, the file system is synced on a thread of its own while writing goes on, so that
    // the sync at delivery finds little left to flush.
    void AvviaSincronia(const QByteArray& cartella);
    void AttendiSincronia();
    // Annulla of a final path as it is kept.
    void AnnullaFinale(const QByteArray& finale);

    struct InAttesa {
        QByteArray finale;
        QByteArray temporaneo;
        bool esisteva;     // a file stood at its place when it was written
        dev_t dispositivo;
        ino_t inode;
        bool annullato = false;
    };
    std::vector<InAttesa> m_file;              // in the order written
    QHash<QByteArray, size_t> m_inAttesa;      // final path -> its pending entry
    qint64 m_scrittiDaSincronia = 0;
    std::thread m_sincronia;
    std::atomic<bool> m_sincroniaFinita {false};
};
