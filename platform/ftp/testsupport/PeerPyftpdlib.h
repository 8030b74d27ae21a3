/*
 * Runs a server script as a child process and learns its port from the child's standard output.
 * The constructor blocks until a "PORT n" line arrives; if the start fails or the output stops
 * first, the port stays 0, which callers can test through Porta.
 */
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#ifndef VELMORA_TESTDATA
#error "VELMORA_TESTDATA names the fixture folder"
#endif

// pyftpdlib from testdata/ftp/pyftpd.py on a free loopback port, serving root with one account; it stops
// with the object. Debian's python3 runs it, whatever python3 comes first on PATH.
class PeerPyftpdlib {
public:
    PeerPyftpdlib(const QString& root, const QString& utente, const QString& password,
                  const QString& modo = QStringLiteral("plain"))
    {
        // Errors go to the test's own stderr, leaving standard output to be parsed for the port.
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral(VELMORA_TESTDATA "/ftp/pyftpd.py"), root, utente, password, modo});
        if (!m_processo.waitForStarted(10000))
            return;
        while (m_porta == 0 && m_processo.waitForReadyRead(15000)) {
            while (m_processo.canReadLine()) {
                const QString riga = QString::fromLatin1(m_processo.readLine()).trimmed();
                // "PORT 2121" gives 2121; other lines are skipped.
                if (riga.startsWith(QLatin1String("PORT ")))
                    m_porta = riga.mid(5).toInt();
            }
        }
    }
    ~PeerPyftpdlib()
    {
        // The child sees end of file on its input and has five seconds to exit before being
        // killed.
        m_processo.closeWriteChannel();
        if (!m_processo.waitForFinished(5000)) {
            m_processo.kill();
            m_processo.waitForFinished(5000);
        }
    }

    int Porta() const { return m_porta; }
    qint64 Pid() const { return m_processo.processId(); }
    QString Host() const { return QStringLiteral("127.0.0.1:") + QString::number(m_porta); }

private:
    QProcess m_processo;
    int m_porta = 0;
};
