#pragma once

#include "platform/dialup/DatiVoce.h"

#include <QString>
#include <QStringList>
#include <optional>

// The dial-up entries: the regular files of pppd's peers folder, which "pppd call NAME" reads.
// Changes return "" on success, else the reason; files are written under a temporary name and renamed.
class RubricaPpp {
public:
    explicit RubricaPpp(QString cartellaVoci);

    // The names of the entries that "call" can take, in name order.
    QStringList Elenco() const;
    bool Esiste(const QString& nome) const;
    // The entry's "user" option, "" when it has none.
    QString Utente(const QString& nome) const;
    // The data of an entry that our template wrote; nothing for another file.
    std::optional<DatiVoce> Leggi(const QString& nome) const;

    QString Crea(const DatiVoce& dati) const;        // refuses an existing name
    QString Modifica(const DatiVoce& dati) const;    // only an entry of our template
    QString Elimina(const QString& nome) const;
    QString Rinomina(const QString& nome, const QString& nuovoNome) const;

    // The text of our template for the data.
    static QByteArray Modello(const DatiVoce& dati);

private:
    QString percorso(const QString& nome) const;
    QString scrivi(const DatiVoce& dati) const;

    QString m_cartella;
};
