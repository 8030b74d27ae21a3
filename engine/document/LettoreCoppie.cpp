/*
 * Hands out the values of a label-value text in order, by moving one index over its lines. Riga
 * alone advances that index and raises error 62 at the end; Valore takes the second item of the
 * line, and the typed readers convert what Valore gives. Prepara may decode all values beforehand,
 * after which Valore hands out the stored ones with the same results and errors.
 */
#include "engine/document/LettoreCoppie.h"

#include "common/Cp1252.h"
#include "common/VelmoraError.h"
#include "engine/document/NomeMotore.h"

#include <limits>

// The lines are split from the member and not from the parameter, since the views must point into
// bytes this object keeps.
LettoreCoppie::LettoreCoppie(const QByteArray& contenuto)
    : m_contenuto(contenuto), m_righe(ListaTesto::RigheDi(QByteArrayView(m_contenuto)))
{
}

bool LettoreCoppie::RigheUguali(const std::vector<QByteArrayView>& altre, size_t n) const
{
    // Too few lines on either side count as different: at index 8 of 10 lines, n = 3 gives false.
    if (m_prossima + n > m_righe.size() || m_prossima + n > altre.size())
        return false;
    for (size_t i = m_prossima; i < m_prossima + n; ++i)
        if (m_righe[i] != altre[i])
            return false;
    return true;
}

void LettoreCoppie::Salta(size_t n)
{
    for (size_t i = 0; i < n; ++i)
        Riga();
}

QByteArrayView LettoreCoppie::Riga()
{
    if (Finito())
        GeneraErrore(62, NomeMotore(), QStringLiteral("Input oltre la fine del file"));
    return m_righe[m_prossima++];
}

std::vector<ListaTesto::Voce> LettoreCoppie::Coppia()
{
    const QByteArrayView riga = Riga();
    // Decodes the line itself, even after Prepara, because the prepared values leave out the
    // label.
    std::vector<ListaTesto::Voce> voci = ListaTesto::LeggiRiga(Cp1252::decode(riga.data(), riga.size()));
    if (voci.size() < 2)
        GeneraErrore(62, NomeMotore(), QStringLiteral("Input oltre la fine del file"));
    return voci;
}

namespace {

// The second item of a line; the label before it is only skipped.
std::optional<ListaTesto::Voce> ValoreDi(QByteArrayView riga, LettoreCoppie::ValoriNoti* noti = nullptr)
{
    ListaTesto::VociRigaByte voci(riga);
    QByteArrayView testo;
    bool quotato = false;
    // The second call overwrites the label with the value; a line with one item gives nothing.
    if (!voci.Prossima(testo, quotato) || !voci.Prossima(testo, quotato))
        return std::nullopt;
    if (!noti || testo.isEmpty())
        return ListaTesto::Voce(Cp1252::decode(testo.data(), testo.size()), quotato);
    // The key is a view into the file's bytes, not a copy. Only the text is shared: whether it was
    // quoted is kept for each value.
    const auto [noto, nuovo] = noti->try_emplace(std::string_view(testo.data(), size_t(testo.size())));
    if (nuovo)
        noto->second = Cp1252::decode(testo.data(), testo.size());
    return ListaTesto::Voce(noto->second, quotato);
}

} // namespace

void LettoreCoppie::Prepara(ValoriNoti* noti)
{
    m_valori.clear();
    m_valori.reserve(m_righe.size());
    // A line without a value is stored as empty, so its error comes when it is read, not here.
    for (const QByteArrayView riga : m_righe)
        m_valori.push_back(ValoreDi(riga, noti));
}

const ListaTesto::Voce& LettoreCoppie::Valore()
{
    // Taken before Riga moves the index on. A prepared value is moved out, and the returned
    // reference holds only until the next call.
    const size_t riga = m_prossima;
    std::optional<ListaTesto::Voce> valore = m_valori.empty() ? ValoreDi(Riga()) : (Riga(), std::move(m_valori[riga]));
    if (!valore)
        GeneraErrore(62, NomeMotore(), QStringLiteral("Input oltre la fine del file"));
    m_valore = std::move(*valore);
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
    // Two different errors: 3000000000 does not fit 32 bits and gives 6, while 7 with a last
    // member of 5 gives 13.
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
