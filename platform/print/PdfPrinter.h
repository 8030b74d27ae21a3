#pragma once

#include <QByteArray>
#include <QString>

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

    // Writes the document under a temporary name and renames it into place.
    bool Scrivi(const QString& nomeLavoro, const QByteArray& pdf) const;

private:
    QString m_nome;
    QString m_cartella;
};
