/*
 * Sends FTP commands over a blocking socket and matches each with the next final reply line.
 * Received bytes collect in one buffer that outlives the call, so a second reply arriving with the
 * first, such as a 226 right behind a 150, waits there for the next Risposta.
 */
#pragma once

#include <QHostAddress>
#include <QRegularExpression>
#include <QString>
#include <QTcpSocket>

// A raw FTP control connection for tests: each command waits for its whole reply.
class ControlloFtp {
public:
    bool Connetti(int porta, const QHostAddress& dove = QHostAddress::LocalHost)
    {
        m_socket.connectToHost(dove, static_cast<quint16>(porta));
        return m_socket.waitForConnected(3000);
    }

    // The reply's last line ("ddd text"), "" when none came in time.
    QString Risposta(int ms = 5000)
    {
        for (;;) {
            const qsizetype fine = m_buffer.indexOf("\r\n");
            if (fine >= 0) {
                const QString riga = QString::fromUtf8(m_buffer.left(fine));
                m_buffer.remove(0, fine + 2);
                // "211-Features" has a dash at index 3 and is dropped; "211 End" has a space there
                // and ends the reply.
                if (riga.size() >= 4 && riga[3] == u' ' && riga[0].isDigit())
                    return riga;
                continue;
            }
            // The limit restarts with each arrival, so a slow multi-line reply may take longer
            // than ms in total.
            if (!m_socket.waitForReadyRead(ms))
                return QString();
            m_buffer += m_socket.readAll();
        }
    }

    QString Comando(const QByteArray& comando, int ms = 5000)
    {
        m_socket.write(comando + "\r\n");
        m_socket.flush();
        return Risposta(ms);
    }

    bool Login(const QString& utente, const QString& password)
    {
        Comando("USER " + utente.toUtf8());
        return Comando("PASS " + password.toUtf8()).startsWith(QLatin1String("230"));
    }

    // The port of an EPSV reply, 0 when refused.
    int Passivo()
    {
        // "229 Ok (|||50123|)" yields 50123.
        static const QRegularExpression porta(QStringLiteral(R"(\(\|\|\|(\d+)\|\))"));
        const auto trovato = porta.match(Comando("EPSV"));
        return trovato.hasMatch() ? trovato.captured(1).toInt() : 0;
    }

    bool Chiusa(int ms = 5000)
    {
        if (m_socket.state() == QAbstractSocket::UnconnectedState)
            return true;
        // Bytes read while waiting stay in the buffer, so a farewell 421 can still be fetched with
        // Risposta.
        while (m_socket.waitForReadyRead(ms))
            m_buffer += m_socket.readAll();
        return m_socket.state() == QAbstractSocket::UnconnectedState || m_socket.waitForDisconnected(ms);
    }

    QTcpSocket& Socket() { return m_socket; }

private:
    QTcpSocket m_socket;
    QByteArray m_buffer;
};
