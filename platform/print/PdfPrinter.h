#pragma once

#include "common/Percorsi.h"

#include <QByteArray>
#include <QString>
#include <memory>

// The PDF printer of our own: a job printed to its name becomes "<job name>.pdf" in its folder.
class PdfPrinter {
public:
    const QString& Nome() const { return m_nome; }
    void setNome(const QString& nome) { m_nome = nome; }
    const QString& Cartella() const { return m_cartella; }
    void setCartella(const QString& cartella) { m_cartella = cartella; }

    // True when nome is this printer (an empty name never is).
    bool HaNome(const QString& nome) const;

    // The file a job of that name writes; empty (and the reason logged) when the name is not a plain file name
    // or the folder is not set or missing.
    QString FileDelLavoro(const QString& nomeLavoro) const;

    // A job's file written as the job goes: under a temporary name in the folder until Conferma renames it into
    // place, flushed to the disk; removed when not confirmed.
    class File {
    public:
        explicit File(const QString& percorso) : m_percorso(percorso), m_file(percorso, true) {}
        bool Scrivi(const QByteArray& parte) { return m_file.Scrivi(parte); }
        // False (the reason logged, nothing at the path changed) when a write or a step failed.
        bool Conferma();

    private:
        QString m_percorso;
        Percorsi::FileSostituto m_file;
    };

    // The job's file to write; nothing when FileDelLavoro has none.
    std::unique_ptr<File> Apri(const QString& nomeLavoro) const;

private:
    QString m_nome;
    QString m_cartella;
};
