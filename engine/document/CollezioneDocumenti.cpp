/*
 * Keeps documents both in insertion order and in a map by id that ignores letter case, so they can
 * be fetched by position or by id. Adding and removing change both structures together and then
 * notify the document. The map relies on equality and hash folding ids alike.
 */
#include "engine/document/CollezioneDocumenti.h"

#include "engine/document/ObjDocumento.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

bool Ascii(QStringView id)
{
    return std::all_of(id.begin(), id.end(), [](QChar c) { return c.unicode() < 0x80; });
}

char16_t Minuscola(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? char16_t(u - u'A' + u'a') : u;
}

} // namespace

bool CollezioneDocumenti::ChiaveId::operator==(const ChiaveId& altra) const
{
    // The sizes are compared first because std::equal would otherwise read past a shorter second
    // id.
    if (Ascii(id) && Ascii(altra.id))
        return id.size() == altra.id.size()
            && std::equal(id.begin(), id.end(), altra.id.begin(),
                          [](QChar x, QChar y) { return Minuscola(x) == Minuscola(y); });
    // Also used when just one id is ASCII, since a character such as the Kelvin sign folds to a
    // plain "k".
    return id.toCaseFolded() == altra.id.toCaseFolded();
}

size_t CollezioneDocumenti::ChiaveId::Hash(size_t seme) const
{
    // the standard library's hash of the folded id: Qt's own takes several times as long for short keys
    const auto hash = [seme](const char16_t* testo, qsizetype n) {
        return std::hash<std::u16string_view> {}(std::u16string_view(testo, size_t(n))) ^ seme;
    };
    constexpr qsizetype corto = 64;
    // Ids of up to 64 ASCII characters are folded in a stack buffer. Both routes give the same
    // text for ASCII, so equal keys hash alike.
    if (id.size() > corto || !Ascii(id)) {
        const QString piegato = id.toCaseFolded();
        return hash(QStringView(piegato).utf16(), piegato.size());
    }
    char16_t piegato[corto];
    std::transform(id.begin(), id.end(), piegato, Minuscola);
    return hash(piegato, id.size());
}

bool CollezioneDocumenti::Aggiungi(const std::shared_ptr<ObjDocumento>& documento)
{
    const ChiaveId chiave {documento->IdDocumento()};
    // With "abc" listed, "ABC" is refused and nothing changes.
    if (m_perId.contains(chiave))
        return false;
    m_perId.insert(chiave, documento);
    m_ordine.push_back(documento);
    documento->Modificato();
    return true;
}

bool CollezioneDocumenti::Rimuovi(const std::shared_ptr<ObjDocumento>& documento)
{
    // Searches by object, not by id: a different object with an equal id is not removed.
    const auto trovato = std::find(m_ordine.begin(), m_ordine.end(), documento);
    if (trovato == m_ordine.end())
        return false;
    m_ordine.erase(trovato);
    // A listed document keeps its id, so its key finds its entry.
    const auto voce = m_perId.find(ChiaveId {documento->IdDocumento()});
    // Erases the entry only if it holds this very document.
    if (voce != m_perId.end() && voce.value() == documento)
        m_perId.erase(voce);
    documento->Modificato();
    return true;
}

std::shared_ptr<ObjDocumento> CollezioneDocumenti::PerPosizione(qint64 posizione) const
{
    if (posizione < 0 || posizione >= static_cast<qint64>(m_ordine.size()))
        return nullptr;
    return m_ordine[static_cast<size_t>(posizione)];
}

std::shared_ptr<ObjDocumento> CollezioneDocumenti::PerId(const QString& id) const
{
    // An unknown id gives a null pointer.
    return m_perId.value(ChiaveId {id});
}

std::shared_ptr<ObjDocumento> CollezioneDocumenti::Trova(const ChiaveDocumento& chiave, bool conSegno) const
{
    // A key that reads as a position is settled here: out of range gives nullptr, with no second
    // try as an id.
    if (const auto posizione = chiave.Posizione(conSegno))
        return PerPosizione(*posizione);
    return PerId(chiave.Testo());
}
