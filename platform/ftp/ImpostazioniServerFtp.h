#pragma once

#include "platform/ftp/RegoleServerFtp.h"

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QtGlobal>
#include <functional>

// What the server's sessions read of their owner's settings; each read takes a copy under the lock.
struct ValoriServerFtp {
    QString root;
    QString utente;
    QString password;
    QString benvenuto;
    QString congedo;
    QString nomeSistema;
    QString cartellaLog;
    int inattivitaMs = 60000;
    RegoleServerFtp regole;
    // milliseconds since the epoch on the clock of the locks; empty: the system's
    std::function<qint64()> orologio;
};

class ImpostazioniServerFtp {
public:
    ValoriServerFtp Copia() const
    {
        QMutexLocker blocco(&m_mutex);
        return m_valori;
    }
    // One setting alone, for what runs at every command.
    template <class T> T Valore(T ValoriServerFtp::*campo) const
    {
        QMutexLocker blocco(&m_mutex);
        return m_valori.*campo;
    }
    template <class F> void Cambia(F&& cambio)
    {
        QMutexLocker blocco(&m_mutex);
        cambio(m_valori);
    }

private:
    mutable QMutex m_mutex;
    ValoriServerFtp m_valori;
};
