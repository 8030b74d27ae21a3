#include "engine/document/CollezioneDocumenti.h"

#include "engine/document/ObjDocumento.h"

#include <algorithm>

bool CollezioneDocumenti::Aggiungi(const std::shared_ptr<ObjDocumento>& documento)
{
    const QString chiave = ChiaveId(documento->IdDocumento());
    if (m_perId.contains(chiave))
        return false;
    m_perId.insert(chiave, documento);
    m_ordine.push_back(documento);
    documento->Modificato();
    return true;
}

bool CollezioneDocumenti::Rimuovi(const std::shared_ptr<ObjDocumento>& documento)
{
    const auto trovato = std::find(m_ordine.begin(), m_ordine.end(), documento);
    if (trovato == m_ordine.end())
        return false;
    m_ordine.erase(trovato);
    // A listed document keeps its id, so its key finds its entry.
    const auto voce = m_perId.find(ChiaveId(documento->IdDocumento()));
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
    return m_perId.value(ChiaveId(id));
}

std::shared_ptr<ObjDocumento> CollezioneDocumenti::Trova(const ChiaveDocumento& chiave, bool conSegno) const
{
    if (const auto posizione = chiave.Posizione(conSegno))
        return PerPosizione(*posizione);
    return PerId(chiave.Testo());
}
