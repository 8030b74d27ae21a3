#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The removal of the components' registrations: each library of the list found in the program folder is asked
// to unregister itself (its DllUnregisterServer on a thread of its own, waited for a limited time), then each
// server is started with "/UnregServer". The work reports its lines and its failures; a window shows them.
class objDislego : public QObject {
    Q_OBJECT
public:
    // The folder the components are looked for in: the program's own, never a writable data folder (code
    // planted there would run). The wait for one library: the setting "AttesaMassimaMs" of the area
    // "Dislego" (AreaImpostazioni), 10000 ms when unset.
    explicit objDislego(QString cartellaProgramma = QString(), int attesaMassimaMs = 0, QObject* parent = nullptr);

    static const QStringList& Librerie();
    static const QStringList& Server();
    static int AttesaImpostata();

    const QString& CartellaProgramma() const { return m_cartella; }
    int AttesaMassimaMs() const { return m_attesa; }

    // Every library, then every server, in list order; ends with "Operazione conclusa." and Conclusa.
    void Rimuovi();

    // Calls the library's DllUnregisterServer (rimuovi) or DllRegisterServer on a thread of its own and waits
    // for it at most AttesaMassimaMs; a failure is reported by Errore. A library whose thread is still running
    // at the time-out stays loaded, the thread left to end by itself.
    void RegistraDll(const QString& percorso, bool rimuovi);
    // Starts the server with "/UnregServer" (rimuovi) or "/RegServer" and returns at once.
    void RegistraExe(const QString& percorso, bool rimuovi);

signals:
    void Riga(const QString& testo);
    // A failure for the operator: the text and the title of its message.
    void Errore(const QString& testo, const QString& titolo);
    void Conclusa();

private:
    void Componente(const QString& nome, bool libreria);

    QString m_cartella;
    int m_attesa;
};
