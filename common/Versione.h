#pragma once

#include <QString>

// Version of every Velmora component, reported as "MM.mm.rr" (each part at least two digits).
namespace Versione {

constexpr int Major = 1;
constexpr int Minor = 0;
constexpr int Revision = 0;

inline QString Testo(int major = Major, int minor = Minor, int revision = Revision)
{
    return QStringLiteral("%1.%2.%3")
        .arg(major, 2, 10, QLatin1Char('0'))
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revision, 2, 10, QLatin1Char('0'));
}

} // namespace Versione
