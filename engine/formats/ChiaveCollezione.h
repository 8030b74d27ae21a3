#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Keys of the engine's keyed lists (formats, image folders): a key that is numeric and whose decimal text,
// written back from its value, equals the key's own text selects by position (0-based); any other key is a
// key text. So 2 and "2" are positions, " 2", "02", "2.0" and "+2" are not.
namespace ChiaveCollezione {

// The position a key names; nullopt when it is a key text.
std::optional<qint64> Posizione(const QVariant& chiave);

// The key as text.
QString Testo(const QVariant& chiave);

} // namespace ChiaveCollezione
