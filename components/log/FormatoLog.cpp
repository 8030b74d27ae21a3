/*
 * Builds the lines of a log file and cleans the texts that go into them. AccodaRecord puts its
 * text between quotes as it stands, so the text must have passed through PulisciTesto first.
 * Strings stay in Unicode until a line is put together, and only then become Windows-1252.
 */
#include "components/log/FormatoLog.h"

#include "common/Cp1252.h"

#include <algorithm>
#include <cstdio>

namespace FormatoLog {

namespace {

// The range test settles printable ASCII without the category lookup, which catches the controls
// below 0x20 and those from 0x7F to 0x9F.
bool DaCambiare(QChar c)
{
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
        return c == QLatin1Char('"');
    return c.category() == QChar::Other_Control;
}

} // namespace

int TipoMostrato(int tipo)
{
    return tipo >= 1 && tipo <= 3 ? tipo : 4;
}

QString PulisciTesto(const QString& testo)
{
    // most texts need no change: they are then shared, not copied
    const auto primo = std::find_if(testo.cbegin(), testo.cend(), DaCambiare);
    if (primo == testo.cend())
        return testo;
    QString pulito = testo;
    for (auto c = pulito.begin() + (primo - testo.cbegin()); c != pulito.end(); ++c) {
        if (*c == QLatin1Char('"'))
            *c = QLatin1Char('\'');
        else if (c->category() == QChar::Other_Control)
            *c = QLatin1Char(' ');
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
    // Adding 100 before the second remainder keeps a negative year in range: -1 gives 99, while
    // 2024 gives 24.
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

void AccodaRecord(QByteArray& dati, int tipo, const QString& ora, const QString& testo)
{
    // A one-digit type skips snprintf; type 2 starts the line with 2,"
    if (tipo >= 0 && tipo <= 9) {
        dati.append(char('0' + tipo));
    } else {
        char numero[16];
        dati.append(numero, std::snprintf(numero, sizeof numero, "%d", tipo));
    }
    dati.append(",\"", 2);
    Cp1252::append(dati, ora);
    dati.append("\",\"", 3);
    Cp1252::append(dati, testo);
    dati.append("\"\r\n", 3);
}

} // namespace FormatoLog
