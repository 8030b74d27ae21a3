/*
 * Decides whether a key selects by position or by text, from its type first and from its spelling
 * when it is not a number. Positions are not checked against a list here, so -1 comes back as -1
 * and the caller must test the bounds.
 */
#include "engine/formats/ChiaveCollezione.h"

#include <QMetaType>
#include <cmath>
#include <limits>

namespace ChiaveCollezione {

std::optional<qint64> Posizione(const QVariant& chiave)
{
    switch (chiave.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return chiave.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong valore = chiave.toULongLong();
        // A larger unsigned value would turn negative in the cast.
        if (valore > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(valore);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double valore = chiave.toDouble();
        // 2.0 gives position 2, while 2.5 is left as a key text; the bound keeps the cast exact.
        if (!std::isfinite(valore) || std::trunc(valore) != valore || std::fabs(valore) > 9.0e15)
            return std::nullopt;
        return static_cast<qint64>(valore);
    }
    default:
        break;
    }
    const QString testo = Testo(chiave);
    bool numero = false;
    const qint64 valore = testo.toLongLong(&numero);
    // "02" parses as 2 but is written back as "2", so it stays a key text.
    if (!numero || QString::number(valore) != testo)
        return std::nullopt;
    return valore;
}

QString Testo(const QVariant& chiave)
{
    return chiave.toString();
}

} // namespace ChiaveCollezione
