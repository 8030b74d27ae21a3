#include "components/log/FormatoLog.h"

#include "common/Cp1252.h"

#include <cstdio>

namespace FormatoLog {

QString PulisciTesto(const QString& testo)
{
    QString pulito = testo;
    for (QChar& c : pulito) {
        if (c == QLatin1Char('"'))
            c = QLatin1Char('\'');
        else if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return pulito;
}

QString OraRecord(const QDateTime& momento)
{
    return OraRecord(momento.date(), momento.time());
}

QString OraRecord(const QDate& giorno, const QTime& ora)
{
    char testo[24];
    std::snprintf(testo, sizeof testo, "%02d/%02d/%02d %02d:%02d:%02d", giorno.day(), giorno.month(),
                  (giorno.year() % 100 + 100) % 100, ora.hour(), ora.minute(), ora.second());
    return QString::fromLatin1(testo);
}

QString TestoIntestazione(const QDate& giorno, const QString& nomeApplicazione)
{
    return giorno.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") + nomeApplicazione;
}

QByteArray RigaIntestazione(const QDate& giorno, const QString& nomeApplicazione)
{
    return '"' + Cp1252::encode(TestoIntestazione(giorno, nomeApplicazione)) + "\"\r\n";
}

QByteArray RigaRecord(int tipo, const QString& ora, const QString& testo)
{
    return QByteArray::number(tipo) + ",\"" + Cp1252::encode(ora) + "\",\"" + Cp1252::encode(testo) + "\"\r\n";
}

} // namespace FormatoLog
