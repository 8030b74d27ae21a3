#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct zip;

// One archive opened for reading over libzip: its items in archive order and the extraction of one item.
// Results are the unzip control's codes (0 success). An item whose name could place a file outside the
// destination (absolute, a drive, "\", "." or "..", an empty part or a control character) or that is a
// symbolic link is neither listed nor extracted: Rifiutate() names it.
class LetturaZip {
public:
    enum Codice : int {
        zpOk = 0,
        zpFineInattesa = 2,        // "Unexpected end of zip file"
        zpStrutturaNonValida = 3,  // "Zip file structure invalid"
        zpMemoria = 4,             // "Out of memory"
        zpFileNonTrovato = 9,      // "File not found"
        zpIndiceFuori = 25,        // "Index out of bounds"
        zpCreazioneFile = 28,      // "Error creating output file"
        zpAperturaArchivio = 29,   // "Error opening archive"
        zpCrcErrato = 39,          // "Bad CRC"
        zpCifrato = 41,            // "File skipped, encrypted"
        zpMetodoSconosciuto = 42,  // "File skipped, unknown compression method"
        zpPasswordErrata = 44,     // "Bad or missing decrypt code"
        zpAnnullato = 48,          // "Operation cancelled"
        zpDiscoPieno = 50,         // "Disk full"
    };

    struct Voce {
        QString nome;       // "/" between folders; a folder item ends with "/"
        bool cartella = false;
        qint64 numero = 0;  // the item's number in the archive
        qint64 dimensione = 0;
    };

    LetturaZip() = default;
    ~LetturaZip();
    LetturaZip(const LetturaZip&) = delete;
    LetturaZip& operator=(const LetturaZip&) = delete;
    // Takes the other's archive over; the other is left closed.
    LetturaZip& operator=(LetturaZip&& altro) noexcept;

    // Opens the archive (with its consistency checks) and reads its items; a code other than 0 leaves it closed.
    int Apri(const QString& archivio);
    void Chiudi();
    bool Aperto() const { return m_zip != nullptr; }

    const QList<Voce>& Voci() const { return m_voci; }
    const QStringList& Rifiutate() const { return m_rifiutate; }

    // Extracts the listed file item numero to destinazione + "/" + its name: the folders below destinazione are
    // made as real folders (never through a link), the file is written under a work name and renamed into
    // place, replacing a file there. Reading stops at the item's stated size.
    int Estrai(qint64 numero, const QString& destinazione);

    // The unzip control's code for a libzip error (and the errno beside it).
    static int CodiceDi(int erroreZip, int erroreSistema = 0);

private:
    struct zip* m_zip = nullptr;
    QList<Voce> m_voci;
    QStringList m_rifiutate;
};
