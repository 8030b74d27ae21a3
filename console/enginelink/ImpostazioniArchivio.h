#pragma once

#include <QString>

// The console's per-user values that the history database upkeep keeps, read and written by key: the
// program's settings area (AreaImpostazioni). The base folder is settable;
// empty means the user's usual settings folder.
class ImpostazioniArchivio {
public:
    explicit ImpostazioniArchivio(QString cartellaBase = QString());

    QString Leggi(const QString& chiave, const QString& predefinito) const;
    // False when the value could not be stored.
    bool Scrivi(const QString& chiave, const QString& valore);

private:
    QString m_cartellaBase;
};
