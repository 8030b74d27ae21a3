#pragma once

#include "common/testsupport/CartellaTemporanea.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// The update web server of the tests (testdata/webupdate/server_aggiornamenti.py) on a loopback port of its
// own, serving the folder `file`; https when given a certificate and its key. Regola changes the answer for
// a name ("404", "500", "stallo", "taglio", "rimanda <url>").
class ServerAggiornamenti {
public:
    explicit ServerAggiornamenti(const QString& certificato = QString(), const QString& chiave = QString())
        : file(m_cartella.file(QStringLiteral("server")))
    {
        QDir().mkpath(file);
        QStringList argomenti{QStringLiteral(VELMORA_TESTDATA "/webupdate/server_aggiornamenti.py"), QStringLiteral("--cartella"),
                              file, QStringLiteral("--registro"), m_cartella.file(QStringLiteral("registro.txt"))};
        if (!certificato.isEmpty())
            argomenti << QStringLiteral("--cert") << certificato << QStringLiteral("--key") << chiave;
        m_processo.setStandardErrorFile(QProcess::nullDevice());
        m_processo.start(QStringLiteral("python3"), argomenti);
        if (m_processo.waitForReadyRead(20000))
            porta = m_processo.readLine().trimmed().toInt();
    }
    ~ServerAggiornamenti()
    {
        m_processo.kill();
        m_processo.waitForFinished();
    }
    ServerAggiornamenti(const ServerAggiornamenti&) = delete;
    ServerAggiornamenti& operator=(const ServerAggiornamenti&) = delete;

    bool Pronto() const { return porta > 0; }
    QString Indirizzo(const char* schema = "http") const
    {
        return QStringLiteral("%1://127.0.0.1:%2/aggiornamenti").arg(QLatin1String(schema)).arg(porta);
    }
    void Regola(const QString& nome, const QString& risposta) const
    {
        QFile regole(file + QStringLiteral("/regole.txt"));
        regole.open(QIODevice::Append);
        regole.write((nome + u' ' + risposta + u'\n').toUtf8());
    }
    // The paths asked for, in order.
    QStringList Richieste() const
    {
        QFile registro(m_cartella.file(QStringLiteral("registro.txt")));
        if (!registro.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(registro.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    CartellaTemporanea m_cartella;
    QProcess m_processo;

public:
    QString file;
    int porta = 0;
};
