/*
 * Runs a Python SMTP server as a child process and lets a test read back what it received.
 * SinkSmtp and the script share a temporary folder: the script writes numbered JSON files and the
 * methods here read them again at each call, so nothing is cached. The port comes from one line on
 * the script's standard output. The two certificate classes create their files in folders of their
 * own, and their OpzioniSink() goes to the SinkSmtp constructor; those objects must outlive the
 * use of the files, which vanish with them.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// The SMTP sink of testdata/smtp on a free loopback port, for one test. It stops when the test ends.
class SinkSmtp {
public:
    explicit SinkSmtp(const QStringList& opzioni = {})
    {
        QStringList argomenti{QStringLiteral(VELMORA_TESTDATA "/smtp/sink.py"), QStringLiteral("--store"),
                              m_cartella.path(), QStringLiteral("--lifetime"), QStringLiteral("120")};
        // The script's errors go straight to the test's own error output, so standard output
        // carries the port line undisturbed.
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start(QStringLiteral("/usr/bin/python3"), argomenti + opzioni);
        // Waits for a complete line, so half a port number is not parsed. The limit is 150 rounds
        // of 100 ms, about 15 seconds.
        for (int attese = 0; attese < 150 && !m_processo.canReadLine(); ++attese)
            m_processo.waitForReadyRead(100);
        const QByteArray riga = m_processo.readLine().trimmed();
        // "PORT 2525" gives 2525; text that is not a number gives 0, which the check below
        // reports.
        if (riga.startsWith("PORT "))
            m_porta = riga.mid(5).toInt();
        // An ASSERT cannot be used in a constructor, so after a failure the test goes on with port
        // 0.
        EXPECT_GT(m_porta, 0) << "il sink SMTP non si avvia: " << m_processo.errorString().toStdString() << " " << m_processo.readAll().constData();
    }
    ~SinkSmtp()
    {
        // Closes the script's standard input and gives it five seconds to exit before it is
        // killed.
        m_processo.closeWriteChannel();
        if (!m_processo.waitForFinished(5000))
            m_processo.kill();
        m_processo.waitForFinished(2000);
    }

    int Porta() const { return m_porta; }
    QString Server() const { return QStringLiteral("127.0.0.1:%1").arg(m_porta); }

    // The messages stored so far, in the order they arrived.
    QList<QJsonObject> Messaggi() const
    {
        QList<QJsonObject> messaggi;
        // Numbers start at 1 and the first gap ends the list: with 1, 2 and 4 present, two
        // messages are returned. A file that does not hold a JSON object still counts, as an empty
        // object.
        for (int n = 1;; ++n) {
            QFile file(m_cartella.filePath(QStringLiteral("%1.json").arg(n)));
            if (!file.open(QIODevice::ReadOnly))
                return messaggi;
            messaggi << QJsonDocument::fromJson(file.readAll()).object();
        }
    }
    // Waits up to ms for count messages.
    QList<QJsonObject> Attendi(int count, int ms = 10000) const
    {
        // Only the pauses are counted, so the real wait can be a little longer than ms.
        for (int atteso = 0; atteso < ms; atteso += 50) {
            if (Messaggi().size() >= count)
                break;
            QThread::msleep(50);
        }
        // Reads once more, even after a timeout: the result can hold fewer or more than count, and
        // the caller must check its size.
        return Messaggi();
    }

    // Every login that reached the sink: "login", "password", "tls".
    QList<QJsonObject> Accessi() const
    {
        QFile file(m_cartella.filePath(QStringLiteral("auth.json")));
        QList<QJsonObject> accessi;
        if (file.open(QIODevice::ReadOnly))
            for (const QJsonValue& v : QJsonDocument::fromJson(file.readAll()).array())
                accessi << v.toObject();
        return accessi;
    }

    // Headers are [name, value] pairs, so a repeated field keeps all its values in order: "TO"
    // finds both "To" and "to".
    static QStringList Valori(const QJsonObject& messaggio, const QString& campo)
    {
        QStringList valori;
        for (const QJsonValue& v : messaggio.value(QStringLiteral("headers")).toArray())
            if (v.toArray().at(0).toString().compare(campo, Qt::CaseInsensitive) == 0)
                valori << v.toArray().at(1).toString();
        return valori;
    }
    static QStringList Destinatari(const QJsonObject& messaggio)
    {
        QStringList lista;
        for (const QJsonValue& v : messaggio.value(QStringLiteral("rcpt_tos")).toArray())
            lista << v.toString();
        return lista;
    }

private:
    // Declared before the process, so it is destroyed after it and the folder outlasts the
    // script's QProcess.
    QTemporaryDir m_cartella;
    QProcess m_processo;
    int m_porta = 0;
};

// A self-signed certificate for "localhost" and 127.0.0.1, made with OpenSSL for one test.
class CertificatoProva {
public:
    CertificatoProva()
    {
        QProcess openssl;
        // The key is left without a passphrase (-nodes), so it can be loaded without a prompt.
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), Chiave(), QStringLiteral("-out"), Certificato(),
                       QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                       QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")});
        openssl.waitForFinished(30000);
        EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().constData();
    }
    QString Certificato() const { return m_cartella.filePath(QStringLiteral("cert.pem")); }
    QString Chiave() const { return m_cartella.filePath(QStringLiteral("key.pem")); }
    QStringList OpzioniSink() const
    {
        return {QStringLiteral("--cert"), Certificato(), QStringLiteral("--key"), Chiave()};
    }

private:
    QTemporaryDir m_cartella;
};

// A test certificate authority and a server certificate it signs for "localhost" and 127.0.0.1, for one test.
class CaProva {
public:
    CaProva()
    {
        QProcess script;
        // The script gets the folder as its argument; the methods below expect ca.pem, cert.pem
        // and key.pem in it.
        script.start(QStringLiteral("/bin/sh"), {QStringLiteral(VELMORA_TESTDATA "/smtp/ca_prova.sh"), m_cartella.path()});
        script.waitForFinished(30000);
        EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().constData();
    }
    QString Ca() const { return m_cartella.filePath(QStringLiteral("ca.pem")); }
    QStringList OpzioniSink() const
    {
        return {QStringLiteral("--cert"), m_cartella.filePath(QStringLiteral("cert.pem")), QStringLiteral("--key"),
                m_cartella.filePath(QStringLiteral("key.pem"))};
    }

private:
    QTemporaryDir m_cartella;
};
