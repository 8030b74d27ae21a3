#include "platform/ftp/ServerFtp.h"

#include <QMutex>
#include <QMutexLocker>

struct ServerFtp::Stato {
    mutable QMutex mutex;
    QString cartellaLog;
    QString benvenuto;
    QString congedo;
    QString nomeSistema;
    QString utente;
    QString password;
};

ServerFtp::ServerFtp(QObject* parent) : QObject(parent), m_stato(std::make_unique<Stato>()) {}

ServerFtp::~ServerFtp() = default;

QString ServerFtp::CartellaLog() const
{
    QMutexLocker blocco(&m_stato->mutex);
    return m_stato->cartellaLog;
}

void ServerFtp::setCartellaLog(const QString& cartella)
{
    QMutexLocker blocco(&m_stato->mutex);
    m_stato->cartellaLog = cartella;
}

QString ServerFtp::Benvenuto() const
{
    QMutexLocker blocco(&m_stato->mutex);
    return m_stato->benvenuto;
}

void ServerFtp::setBenvenuto(const QString& testo)
{
    QMutexLocker blocco(&m_stato->mutex);
    m_stato->benvenuto = testo;
}

QString ServerFtp::Congedo() const
{
    QMutexLocker blocco(&m_stato->mutex);
    return m_stato->congedo;
}

void ServerFtp::setCongedo(const QString& testo)
{
    QMutexLocker blocco(&m_stato->mutex);
    m_stato->congedo = testo;
}

QString ServerFtp::NomeSistema() const
{
    QMutexLocker blocco(&m_stato->mutex);
    return m_stato->nomeSistema;
}

void ServerFtp::setNomeSistema(const QString& testo)
{
    QMutexLocker blocco(&m_stato->mutex);
    m_stato->nomeSistema = testo;
}

void ServerFtp::setCredenziali(const QString& utente, const QString& password)
{
    QMutexLocker blocco(&m_stato->mutex);
    m_stato->utente = utente;
    m_stato->password = password;
}

bool ServerFtp::Avvia(const QString&, int, const QString&, int, QString* errore)
{
    if (errore)
        *errore = QStringLiteral("il protocollo FTP non è ancora disponibile");
    return false;
}

void ServerFtp::Pausa() {}

void ServerFtp::Ferma() {}

int ServerFtp::PortaInAscolto() const
{
    return 0;
}
