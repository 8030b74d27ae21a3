/*
 * Builds a zip file on disk from items queued in memory. The adding methods pass a typed item to
 * one private function and return the object, so calls chain; libzip sees nothing until Scrivi
 * replays the queue into a truncated archive. Scrivi leaves the queue as it was, so one object can
 * write several archives.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <vector>
#include <zip.h>

// Archives written by a test with libzip, item by item in the order given: folders (a name ending in "/"),
// files (deflated unless stored) and symbolic links.
class ZipDiProva {
public:
    ZipDiProva& Cartella(const QString& nome) { return Aggiungi({nome, {}, Tipo::Cartella}); }
    ZipDiProva& File(const QString& nome, const QByteArray& dati) { return Aggiungi({nome, dati, Tipo::Deflate}); }
    ZipDiProva& Memorizzato(const QString& nome, const QByteArray& dati) { return Aggiungi({nome, dati, Tipo::Store}); }
    ZipDiProva& Collegamento(const QString& nome, const QByteArray& bersaglio)
    {
        return Aggiungi({nome, bersaglio, Tipo::Collegamento});
    }

    // Writes the archive; false when libzip refused.
    bool Scrivi(const QString& percorso) const
    {
        int errore = 0;
        zip_t* zip = zip_open(QFile::encodeName(percorso).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
        if (!zip)
            return false;
        bool ok = true;
        for (const Voce& v : m_voci) {
            const QByteArray nome = v.nome.toUtf8();
            if (v.tipo == Tipo::Cartella) {
                // libzip adds the closing "/" to a folder name itself, so "docs/" goes in as
                // "docs" and is stored as "docs/".
                ok = ok && zip_dir_add(zip, nome.chopped(nome.endsWith('/') ? 1 : 0).constData(), 0) >= 0;
                continue;
            }
            // With a last argument of 0 libzip neither copies nor frees the bytes. It reads them
            // during zip_close, so m_voci must stay unchanged until then.
            zip_source_t* fonte = zip_source_buffer(zip, v.dati.constData(), zip_uint64_t(v.dati.size()), 0);
            const zip_int64_t i = fonte ? zip_file_add(zip, nome.constData(), fonte, 0) : -1;
            if (i < 0) {
                // A source belongs to the archive only once zip_file_add succeeds; until then the
                // caller must free it.
                zip_source_free(fonte);
                ok = false;
                continue;
            }
            if (v.tipo == Tipo::Store)
                zip_set_file_compression(zip, zip_uint64_t(i), ZIP_CM_STORE, 0);
            // The Unix mode sits in the upper 16 bits: 0xA1FF for a link with mode 0777 becomes
            // 0xA1FF0000. The item's data is the link's target.
            if (v.tipo == Tipo::Collegamento)
                zip_file_set_external_attributes(zip, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
        }
        // A failed zip_close leaves the handle open, so both failures end in zip_discard, which
        // drops it without writing.
        if (!ok || zip_close(zip) != 0) {
            zip_discard(zip);
            return false;
        }
        return true;
    }

private:
    enum class Tipo { Cartella, Deflate, Store, Collegamento };
    struct Voce {
        QString nome;
        QByteArray dati;
        Tipo tipo;
    };
    ZipDiProva& Aggiungi(Voce voce)
    {
        m_voci.push_back(std::move(voce));
        return *this;
    }
    std::vector<Voce> m_voci;
};
