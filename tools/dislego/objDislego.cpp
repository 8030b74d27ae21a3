/*
 * Walks two fixed lists of component names, resolves each against one folder and undoes its
 * registration: libraries inside this process through an exported function, servers as processes
 * of their own. Progress and failures go out as signals, not return values, so a missing or
 * failing component does not stop the walk. Rimuovi works on the caller's thread and can block
 * there for each library up to the wait fixed at construction.
 */
#include "tools/dislego/objDislego.h"

#include "platform/settings/AreaImpostazioni.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <chrono>
#include <future>
#include <system_error>
#include <thread>

#include <dlfcn.h>

namespace {

constexpr int attesaPredefinita = 10000;

} // namespace

// Both values are settled here for the object's life: an empty folder falls back to the
// executable's, a zero or negative wait to the setting. The fallback folder needs the application
// object to exist already.
objDislego::objDislego(QString cartellaProgramma, int attesaMassimaMs, QObject* parent)
    : QObject(parent),
      m_cartella(cartellaProgramma.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(cartellaProgramma)),
      m_attesa(attesaMassimaMs > 0 ? attesaMassimaMs : AttesaImpostata())
{
}

const QStringList& objDislego::Librerie()
{
    static const QStringList nomi = {
        QStringLiteral("Banchera.dll"), QStringLiteral("Varcolo.dll"),  QStringLiteral("Rulmo.dll"),
        QStringLiteral("Entrello.dll"), QStringLiteral("Diarel.dll"),   QStringLiteral("Fogliano.dll"),
        QStringLiteral("Cronello.dll"), QStringLiteral("Primento.dll"), QStringLiteral("Torchiello.dll"),
        QStringLiteral("Misurello.dll"),
    };
    return nomi;
}

const QStringList& objDislego::Server()
{
    static const QStringList nomi = {
        QStringLiteral("Velcore.exe"),  QStringLiteral("Postrel.exe"), QStringLiteral("Telvino.exe"),
        QStringLiteral("Travasio.exe"), QStringLiteral("Portalba.exe"), QStringLiteral("Dialvo.exe"),
        QStringLiteral("Spedolo.exe"),  QStringLiteral("Sentrino.exe"), QStringLiteral("Novendo.exe"),
    };
    return nomi;
}

int objDislego::AttesaImpostata()
{
    // toInt clears numero for empty, non-numeric or overflowing text, so an unset value, "abc",
    // "0" and "-5" all give 10000, while " 2500 " gives 2500.
    bool numero = false;
    const int valore = AreaImpostazioni(QString(), QStringLiteral("Dislego"))
                           .Leggi(QStringLiteral("AttesaMassimaMs"))
                           .value_or(QString())
                           .trimmed()
                           .toInt(&numero);
    return numero && valore > 0 ? valore : attesaPredefinita;
}

void objDislego::Rimuovi()
{
    for (const QString& nome : Librerie())
        Componente(nome, true);
    for (const QString& nome : Server())
        Componente(nome, false);
    emit Riga(QStringLiteral("Operazione conclusa."));
    emit Conclusa();
}

void objDislego::Componente(const QString& nome, bool libreria)
{
    const QString percorso = m_cartella + QLatin1Char('/') + nome;
    // A folder of that name fails this test too. An absent component is reported as a line, not
    // through Errore, and the walk goes on.
    if (!QFileInfo(percorso).isFile()) {
        emit Riga(QStringLiteral("Impossobile trovare il file '") + nome + QLatin1Char('\''));
        return;
    }
    emit Riga(QStringLiteral("Rimozione informazioni dal file di regitro di '") + nome + QStringLiteral("' in corso..."));
    if (libreria)
        RegistraDll(percorso, true);
    else
        RegistraExe(percorso, true);
    emit Riga(QStringLiteral("Rimozione informazioni dal file di regitro di '") + nome + QStringLiteral("' completata"));
}

void objDislego::RegistraDll(const QString& percorso, bool rimuovi)
{
    // RTLD_NOW makes unresolved symbols fail here instead of in the middle of the call; RTLD_LOCAL
    // keeps the libraries' equally named exports apart.
    void* libreria = ::dlopen(QFile::encodeName(percorso).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!libreria) {
        emit Errore(QStringLiteral("Errore caricando la DLL"), QStringLiteral("Register Server"));
        return;
    }
    using Ingresso = long (*)();
    auto* ingresso = reinterpret_cast<Ingresso>(::dlsym(libreria, rimuovi ? "DllUnregisterServer" : "DllRegisterServer"));
    // A packaged task's future does not block when destroyed, as one from std::async would; that
    // is what lets the time-out path return while the call is still running.
    std::packaged_task<void()> compito([ingresso] { ingresso(); });
    std::future<void> fine = compito.get_future();
    std::thread lavoro;
    if (ingresso) {
        try {
            lavoro = std::thread(std::move(compito));
        } catch (const std::system_error&) {
        }
    }
    // Reached both when the symbol is absent and when the thread could not be started. No library
    // code is running then, so it can be unloaded.
    if (!lavoro.joinable()) {
        emit Errore(QStringLiteral("Registrazione fallita EntryPoint mancante '") + percorso + QStringLiteral("'."),
                    QStringLiteral("Registrazione Fallita!"));
        ::dlclose(libreria);
        return;
    }
    if (fine.wait_for(std::chrono::milliseconds(m_attesa)) == std::future_status::ready) {
        // The future is ready before the thread has fully ended; joining first ensures that
        // nothing of it still runs when the library is unmapped.
        lavoro.join();
        ::dlclose(libreria);
        return;
    }
    // the thread may still run in the library: neither is ever released
    lavoro.detach();
    emit Errore(QStringLiteral("Registrazione fallita per time-out da '") + percorso + QStringLiteral("'."),
                QStringLiteral("Registrazione fallita!"));
}

void objDislego::RegistraExe(const QString& percorso, bool rimuovi)
{
    // The argument travels as a list, so a path with spaces needs no quoting. The program folder
    // becomes the server's working directory.
    QProcess::startDetached(percorso, {rimuovi ? QStringLiteral("/UnregServer") : QStringLiteral("/RegServer")}, m_cartella);
}
