#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QString>

// One console per data folder. A lock file in the folder decides; a local server named after the folder,
// listening while the console lives, tells a live console from a stale lock (a lock whose process died, or
// whose process id another program now has).
class IstanzaUnica {
public:
    explicit IstanzaUnica(const QString& cartellaDati);

    enum class Esito { Acquisita, AltraIstanza, Errore };
    Esito Acquisisci();
    QString Errore() const { return m_errore; }

private:
    bool ConsoleViva() const;

    QString m_cartella;
    QString m_nome;
    QLockFile m_lock;
    QLocalServer m_server;
    QString m_errore;
};
