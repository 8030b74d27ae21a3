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
// beside its place; Consegna starts writing every pending file out and syncs them all, from many threads at once,
// renames them into place in the order they were written and syncs each folder once. Only the group's own files
// and folders are synced, never what others write to the same disk. A crash leaves each file either whole at its
// place or absent. Files not delivered are removed when the object goes.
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
    // Past this much written, the files written since are synced on a thread of their own while writing goes on,
    // so that delivery finds few left to sync.
    void AvviaSincronia();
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
        bool durevole = false;
    };
    std::vector<InAttesa> m_file;              // in the order written
    QHash<QByteArray, size_t> m_inAttesa;      // final path -> its pending entry
    qint64 m_scrittiDaSincronia = 0;
    size_t m_primoDaSincronizzare = 0;         // in m_file
    std::vector<size_t> m_lotto;               // in m_file, of the sync on its thread, and how each went
    std::vector<char> m_esitiLotto;
    std::thread m_sincronia;
    std::atomic<bool> m_sincroniaFinita {false};
};
