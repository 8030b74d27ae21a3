#pragma once

#include "platform/dialup/ImpostazioniPpp.h"

#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

// One status reading of the link. Errore is the code of a failed reading (6: the link of the handle is gone);
// otherwise Stato is the connection state and ErroreCollegamento the link's error, 0 for none.
struct LetturaStato {
    qint32 Errore = 0;
    qint32 Stato = 0;
    qint32 ErroreCollegamento = 0;
};

// One dial: "pppd call NAME nodetach" as our own child, the password written to its standard input (the
// entry's "passwordfd 0"). The state comes from the child, its log lines, its pid file and its interface.
// A hang-up signals this child and nothing else.
class CollegamentoPpp : public QObject {
    Q_OBJECT
public:
    explicit CollegamentoPpp(ImpostazioniPpp impostazioni, QObject* parent = nullptr);
    ~CollegamentoPpp() override;  // hangs up and waits for the child, within the bound

    // The argument list for the entry; no shell reads it.
    static QStringList Argomenti(const QString& voce, const QString& utente, bool conPassword);

    // Starts pppd; 0, or 120 when it cannot be started.
    qint32 Avvia(const QString& voce, const QString& utente, const QString& password);
    LetturaStato Stato();
    // SIGTERM to our pppd, SIGKILL when it is still there after the bound. The handle is gone once it has ended.
    void Riaggancia();

    QString NomeInterfaccia();
    QString IndirizzoIPv4();
    qint64 Pid() const { return m_pid; }
    QStringList RigheLog() const { return m_righe; }

private:
    void leggiRighe();
    QString interfacciaDaFilePid() const;

    ImpostazioniPpp m_impostazioni;
    QProcess m_processo;
    QTimer m_termine;
    QString m_voce;
    qint64 m_pid = 0;
    QStringList m_righe;
    QString m_interfacciaDaLog;
    qint32 m_fase = 0;
    qint32 m_ultimoStato = 0;
    bool m_riagganciato = false;
};
