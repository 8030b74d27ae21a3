/*
 * Gives the name of the selected unit and converts byte counts to it, with 1024 bytes to the Kb
 * and 1048576 to the Mb.
 */
#include "components/sysinfo/ObjUnitaDiMisura.h"

#include "components/sysinfo/Arrotondamento.h"

QString ObjUnitaDiMisura::Descrizione() const
{
    switch (m_codice) {
    case visum_Kb:
        return QStringLiteral("Kb");
    case visum_Mb:
        return QStringLiteral("Mb");
    case visum_Byte:
        return QStringLiteral("Byte");
    }
    return {};
}

qint64 ObjUnitaDiMisura::Converti(qint64 byte) const
{
    switch (m_codice) {
    case visum_Kb:
        return Arrotondamento::QuozienteArrotondato(byte, 1, 1024);
    case visum_Mb:
        return Arrotondamento::QuozienteArrotondato(byte, 1, 1048576);
    case visum_Byte:
        break;
    }
    // Bytes, like a code outside the enumeration, come back unchanged.
    return byte;
}
