#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QString>

// One instance of a program per data folder. A lock file "<program>.lock" in the folder decides; a local server
// named after the program and the folder, listening while the instance lives, tells a live instance from a stale
// lock (a lock whose process died, or whose process id another program now has).
class IstanzaUnica {
public:
    IstanzaUnica(const QString& cartellaDati, const QString& programma);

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
