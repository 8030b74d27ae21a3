#include "engine/document/LettoreCoppie.h"

#include "common/VelmoraError.h"
#include "engine/document/NomeMotore.h"

#include <limits>

LettoreCoppie::LettoreCoppie(const QByteArray& contenuto)
    : m_righe(ListaTesto::Righe(contenuto))
{
}

std::vector<ListaTesto::Voce> LettoreCoppie::Coppia()
{
    if (Finito())
        GeneraErrore(62, NomeMotore(), QStringLiteral("Input oltre la fine del file"));
    std::vector<ListaTesto::Voce> voci = ListaTesto::LeggiRiga(m_righe.at(m_prossima++));
    if (voci.size() < 2)
        GeneraErrore(62, NomeMotore(), QStringLiteral("Input oltre la fine del file"));
    return voci;
}

const ListaTesto::Voce& LettoreCoppie::Valore()
{
    m_valore = Coppia().at(1);
    return m_valore;
}

qint64 LettoreCoppie::Intero(qint64 minimo, qint64 massimo)
{
    const std::optional<qint64> numero = Valore().intero();
    if (!numero)
        GeneraErrore(13, NomeMotore(), QStringLiteral("Tipo non corrispondente"));
    if (*numero < minimo || *numero > massimo)
        GeneraErrore(6, NomeMotore(), QStringLiteral("Overflow"));
    return *numero;
}

qint64 LettoreCoppie::InteroEnumerazione(qint64 ultimo)
{
    const qint64 numero = Intero(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    if (numero < 0 || numero > ultimo)
        GeneraErrore(13, NomeMotore(), QStringLiteral("Tipo non corrispondente"));
    return numero;
}

bool LettoreCoppie::Flag()
{
    const std::optional<bool> valore = Valore().flag();
    if (!valore)
        GeneraErrore(13, NomeMotore(), QStringLiteral("Tipo non corrispondente"));
    return *valore;
}

VbDate LettoreCoppie::Data()
{
    const std::optional<VbDate> valore = Valore().data();
    if (!valore)
        GeneraErrore(13, NomeMotore(), QStringLiteral("Tipo non corrispondente"));
    return *valore;
}
