#pragma once

#include "platform/dialup/ImpostazioniPpp.h"
#include "platform/dialup/RubricaPpp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <QTest>

// Helpers of the namespace tests: the pppd stand-in, its peer's secret and entries of our template.
namespace ProvePpp {

inline QString Sostituto()
{
    return QStringLiteral(VELMORA_TESTDATA "/dialup/pppd-sostituto");
}

inline ImpostazioniPpp ConSostituto()
{
    ImpostazioniPpp impostazioni;
    impostazioni.ComandoPppd = Sostituto();
    impostazioni.AttesaTerminazioneMs = 2000;
    return impostazioni;
}

inline void CreaVoce(const QString& nome)
{
    DatiVoce dati;
    dati.Nome = nome;
    dati.Numero = QStringLiteral("0212345678");
    RubricaPpp(ImpostazioniPpp().CartellaVoci).Crea(dati);
}

// The stand-in's peer accepts this user with this password only (it keeps the SHA-256, not the password).
inline void SegretoDelPari(const QString& utente, const QString& password)
{
    QFile file(QStringLiteral("/run/ppp-sostituto-segreti"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(utente.toUtf8() + ' ' +
                   QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex() + '\n');
    }
}

inline QByteArray LeggiProc(qint64 pid, const char* voce)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(voce)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool Vivo(qint64 pid)
{
    return QFile::exists(QStringLiteral("/proc/%1").arg(pid)) && !LeggiProc(pid, "stat").contains(") Z ");
}

} // namespace ProvePpp
