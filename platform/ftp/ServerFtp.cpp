/*
 * Puts the protocol engine on a thread of its own and gives the owner a plain blocking interface
 * to it. Settings go into ImpostazioniServerFtp, which the engine holds by reference, and take no
 * trip to the thread; starting, stopping and asking for the port go through SulThread, which waits
 * until the engine has done them. Signals come back the other way, queued to the owner's thread.
 * The thread keeps running until the destructor, also while nothing is listened on.
 */
#include "platform/ftp/ServerFtp.h"

#include "platform/ftp/ImpostazioniServerFtp.h"
#include "platform/ftp/MotoreServerFtp.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

ServerFtp::ServerFtp(QObject* parent)
    : QObject(parent), m_impostazioni(std::make_unique<ImpostazioniServerFtp>()), m_thread(new QThread)
{
    // No parent, because Qt does not move an object that has one to another thread.
    m_motore = new MotoreServerFtp(*m_impostazioni);
    m_motore->moveToThread(m_thread);
    // The engine is deleted on its own thread, as that thread ends.
    connect(m_thread, &QThread::finished, m_motore, &QObject::deleteLater);
    connect(m_motore, &MotoreServerFtp::SessionInit, this, &ServerFtp::SessionInit);
    connect(m_motore, &MotoreServerFtp::Login, this, &ServerFtp::Login);
    connect(m_motore, &MotoreServerFtp::Logout, this, &ServerFtp::Logout);
    connect(m_motore, &MotoreServerFtp::Rename, this, &ServerFtp::Rename);
    connect(m_motore, &MotoreServerFtp::Retrieve, this, &ServerFtp::Retrieve);
    connect(m_motore, &MotoreServerFtp::SessionEnd, this, &ServerFtp::SessionEnd);
    connect(m_motore, &MotoreServerFtp::Rifiuto, this, &ServerFtp::Rifiuto);
    m_thread->setObjectName(QStringLiteral("ServerFtp"));
    m_thread->start();
}

ServerFtp::~ServerFtp()
{
    // Ferma needs the thread's event loop, so it comes before quit. m_impostazioni, which the
    // engine refers to, is released only after the thread has ended.
    Ferma();
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

// Must not be called on the engine's thread, where the blocking call would wait for itself. Since
// the caller waits, f may capture its locals by reference.
template <class F> auto ServerFtp::SulThread(F&& f) const
{
    using R = decltype(f());
    if constexpr (std::is_void_v<R>) {
        QMetaObject::invokeMethod(m_motore, std::forward<F>(f), Qt::BlockingQueuedConnection);
    } else {
        R risultato{};
        QMetaObject::invokeMethod(m_motore, [&] { risultato = f(); }, Qt::BlockingQueuedConnection);
        return risultato;
    }
}

QString ServerFtp::CartellaLog() const
{
    return m_impostazioni->Copia().cartellaLog;
}

void ServerFtp::setCartellaLog(const QString& cartella)
{
    m_impostazioni->Cambia([&](ValoriServerFtp& v) { v.cartellaLog = cartella; });
}

QString ServerFtp::Benvenuto() const
{
    return m_impostazioni->Copia().benvenuto;
}

void ServerFtp::setBenvenuto(const QString& testo)
{
    m_impostazioni->Cambia([&](ValoriServerFtp& v) { v.benvenuto = testo; });
}

QString ServerFtp::Congedo() const
{
    return m_impostazioni->Copia().congedo;
}

void ServerFtp::setCongedo(const QString& testo)
{
    m_impostazioni->Cambia([&](ValoriServerFtp& v) { v.congedo = testo; });
}

QString ServerFtp::NomeSistema() const
{
    return m_impostazioni->Copia().nomeSistema;
}

void ServerFtp::setNomeSistema(const QString& testo)
{
    m_impostazioni->Cambia([&](ValoriServerFtp& v) { v.nomeSistema = testo; });
}

void ServerFtp::setCredenziali(const QString& utente, const QString& password)
{
    m_impostazioni->Cambia([&](ValoriServerFtp& v) {
        v.utente = utente;
        v.password = password;
    });
}

RegoleServerFtp ServerFtp::Regole() const
{
    return m_impostazioni->Valore(&ValoriServerFtp::regole);
}

void ServerFtp::setRegole(const RegoleServerFtp& regole)
{
    m_impostazioni->Cambia([&](ValoriServerFtp& v) { v.regole = regole; });
}

void ServerFtp::setRitardoLogin(int ms)
{
    m_impostazioni->Cambia([&](ValoriServerFtp& v) {
        v.regole.ritardoLoginMs = ms;
        // Keeps the ceiling from lying below the first delay: 40000 lifts a ceiling of 30000 to
        // 40000, 20 leaves it alone.
        v.regole.ritardoLoginMassimoMs = qMax(ms, v.regole.ritardoLoginMassimoMs);
    });
}

void ServerFtp::setOrologio(std::function<qint64()> orologio)
{
    m_impostazioni->Cambia([&](ValoriServerFtp& v) { v.orologio = std::move(orologio); });
}

bool ServerFtp::Avvia(const QString& root, int porta, const QString& indirizzo, int inattivitaMs, QString* errore)
{
    QString motivo;
    // Empty when the path does not exist; otherwise links are resolved, so v.root is the real
    // folder.
    const QString reale = QFileInfo(root).canonicalFilePath();
    if (root.isEmpty() || reale.isEmpty() || !QFileInfo(reale).isDir()) {
        motivo = QStringLiteral("cartella root non disponibile '") + root + u'\'';
    } else {
        // Set before listening, because a client may connect as soon as the port is open.
        m_impostazioni->Cambia([&](ValoriServerFtp& v) {
            v.root = reale;
            v.inattivitaMs = inattivitaMs > 0 ? inattivitaMs : 60000;
        });
        if (SulThread([&] { return m_motore->Avvia(porta, indirizzo, &motivo); }))
            return true;
    }
    if (errore)
        *errore = motivo;
    return false;
}

void ServerFtp::Pausa()
{
    SulThread([this] { m_motore->Pausa(); });
}

void ServerFtp::Ferma()
{
    SulThread([this] { m_motore->Ferma(); });
}

int ServerFtp::PortaInAscolto() const
{
    return SulThread([this] { return m_motore->Porta(); });
}
