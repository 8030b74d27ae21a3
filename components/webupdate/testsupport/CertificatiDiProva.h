/*
 * Makes throwaway TLS material with the openssl command line: a self-signed authority, a server
 * key with its request, then the certificate that authority signs. The constructor runs these in
 * order and leaves the result in `ok`, which a test must check before using the paths.
 */
#pragma once

#include "common/testsupport/CartellaTemporanea.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// A certificate authority of the test and a server certificate for 127.0.0.1 it signed, made with openssl.
class CertificatiDiProva {
public:
    CertificatiDiProva()
    {
        // Clients match an IP address against the subjectAltName, not the common name, so the
        // signing step adds this extension.
        const QString ext = m_cartella.scrivi(QStringLiteral("ext.cnf"), "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
        ok = Openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
                      Ca + ".key", "-out", Ca, "-days", "2", "-subj", "/CN=Velmora Test CA"})
             && Openssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", Chiave, "-out",
                         Chiave + ".csr", "-subj", "/CN=127.0.0.1"})
             && Openssl({"x509", "-req", "-in", Chiave + ".csr", "-CA", Ca, "-CAkey", Ca + ".key", "-CAcreateserial", "-out",
                         Certificato, "-days", "2", "-extfile", ext});
    }

    bool ok = false;

private:
    CartellaTemporanea m_cartella;

    // False when openssl cannot start, exits with an error or takes over 30 seconds.
    bool Openssl(const QStringList& argomenti)
    {
        QProcess openssl;
        openssl.setWorkingDirectory(m_cartella.path());
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"), argomenti);
        return openssl.waitForFinished(30000) && openssl.exitCode() == 0;
    }

public:
    // Built from m_cartella, which must stay declared above these paths.
    const QString Ca = m_cartella.file(QStringLiteral("ca.pem"));
    const QString Certificato = m_cartella.file(QStringLiteral("server.pem"));
    const QString Chiave = m_cartella.file(QStringLiteral("server.key"));
};
