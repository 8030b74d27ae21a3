#pragma once

#include "platform/settings/ValoreRegistro.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// One settings key as one INI file of values (QSettings). The file and its folder are made with the modes
// given (the user's own: 0600; a shared system place: group-writable), and a rewrite keeps the mode.
class FileChiave {
public:
    FileChiave(QString percorso, bool condivisa);

    const QString& Percorso() const { return m_percorso; }
    bool Esiste() const;
    // Exists, and this process may read and write it.
    bool Accessibile() const;
    // Exists, and this process may read it.
    bool Leggibile() const;
    // Creates the file (and its folders) when missing; false when it cannot be made or used.
    bool Crea() const;

    std::optional<ValoreRegistro::Valore> Leggi(const QString& nome) const;
    // Writes the values in one go; false when the file could not be written.
    bool Scrivi(const std::vector<std::pair<QString, ValoreRegistro::Valore>>& valori) const;

private:
    QString m_percorso;
    bool m_condivisa;
};
