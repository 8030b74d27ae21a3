/*
 * Converts a value to one line of text and back, with a prefix that tells numbers from texts.
 * Leggi undoes what Scrivi did.
 */
#include "platform/settings/ValoreRegistro.h"

namespace {

const QString prefissoDword = QStringLiteral("dword:");
const QString prefissoTesto = QStringLiteral("sz:");

} // namespace

namespace ValoreRegistro {

QString Scrivi(const Valore& valore)
{
    if (const auto* numero = std::get_if<qint32>(&valore))
        return prefissoDword + QStringLiteral("%1").arg(quint32(*numero), 8, 16, QLatin1Char('0'));
    const QString& testo = std::get<QString>(valore);
    // A text that starts like a prefix gets "sz:" in front: "dword:12" is stored as "sz:dword:12"
    // and stays a text.
    if (testo.startsWith(prefissoDword) || testo.startsWith(prefissoTesto))
        return prefissoTesto + testo;
    return testo;
}

Valore Leggi(const QString& testo)
{
    // Only one prefix is removed, so "sz:sz:a" gives "sz:a".
    if (testo.startsWith(prefissoTesto))
        return testo.mid(prefissoTesto.size());
    if (testo.startsWith(prefissoDword)) {
        const QString cifre = testo.mid(prefissoDword.size());
        bool ok = false;
        const uint numero = cifre.toUInt(&ok, 16);
        // Anything but eight valid characters falls through and is returned whole, as text.
        if (ok && cifre.size() == 8)
            return qint32(numero);
    }
    return testo;
}

} // namespace ValoreRegistro
