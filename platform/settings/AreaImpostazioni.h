#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// The program's per-user settings: one text per key in the section named after the executable, below the
// company name. The file is <base>/Rizazo Orbalis/<section>.conf, mode 0600; the base is the user's settings
// folder unless VELMORA_IMPOSTAZIONI or the caller names another.
class AreaImpostazioni {
public:
    static constexpr auto Organizzazione = "Rizazo Orbalis";

    // Empty arguments: the usual base folder, the running executable's base name.
    explicit AreaImpostazioni(QString cartellaBase = QString(), QString sezione = QString());

    const QString& Sezione() const { return m_sezione; }
    QString Percorso() const;

    // nullopt when the key is not stored (nor the section, nor the file).
    std::optional<QString> Leggi(const QString& chiave) const;
    // Writes the values in one go; false when they could not be stored.
    bool Scrivi(const std::vector<std::pair<QString, QString>>& valori);

    static QString CartellaBaseUtente();
    static QString SezioneProgramma();

private:
    QString m_cartellaBase;
    QString m_sezione;
};
