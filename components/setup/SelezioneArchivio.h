#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// One file item of the archive that lies in a folder.
struct FileArchivio {
    QString NomeFile;        // after the last "/"
    QString Cartella;        // before it: the key of the folder's node
    bool Selezionato = false;
    qint64 NumeroElemento = 0;  // the item's number in the archive
};

// The archive's folders as a tree and its files as a table, with the ticks the operator and the standard
// selection give them. Table positions count from 1; nodes are numbered in the order they were added.
class SelezioneArchivio {
public:
    // Images of a folder: 1 a top-level folder as first shown, 2 not ticked, 3 ticked.
    enum Immagine { imgRadice = 1, imgNonSpuntata = 2, imgSpuntata = 3 };

    struct Nodo {
        QString Chiave;   // the folder's full path
        QString Testo;    // its last element
        int Genitore = -1;
        std::vector<int> Figli;
        bool Spuntato = false;
        int Immagine = imgNonSpuntata;
    };

    // Replaces tree and table: the folder items (names as the archive gives them, a closing "/" allowed) and
    // the files, in archive order; the folders of the files' paths join the tree too.
    void Carica(const QStringList& cartelle, const QList<FileArchivio>& file);
    // Ticks the standard folders and the formats database.
    void Preselezione();

    const std::vector<Nodo>& Nodi() const { return m_nodi; }
    const QList<FileArchivio>& mFileArchivio() const { return m_file; }
    int IndiceNodo(const QString& chiave) const;   // -1 when no node has the key
    // The table positions (from 1) of the files of a folder, in table order.
    QList<int> FileCartella(const QString& cartella) const;
    bool QualcunoSelezionato() const;

    // The operator ticks or unticks a folder, or the file at a table position.
    void SpuntaCartella(int nodo, bool stato);
    void SpuntaFile(int posizione, bool stato);

private:
    void Spunta(int nodo, bool stato);
    void SelezionaCartellePadre(int nodo);
    void DeselezionaCartellePadre(int nodo);
    void AggiornaCartelleFiglie(int nodo);
    void SelezionaFileCartella(const QString& cartella, bool stato);
    bool FileSelezionatoIn(const QString& cartella) const;

    std::vector<Nodo> m_nodi;
    QList<FileArchivio> m_file;
};
