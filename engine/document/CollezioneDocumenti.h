#pragma once

#include "engine/document/ChiaveDocumento.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class ObjDocumento;

// An ordered collection of documents keyed by IdDocumento, ids compared regardless of case. Lookup by position
// and lookup by id are separate; Trova applies the public key rule.
class CollezioneDocumenti {
public:
    using Documenti = std::vector<std::shared_ptr<ObjDocumento>>;

    // False (and nothing changed) when the id is already held.
    bool Aggiungi(const std::shared_ptr<ObjDocumento>& documento);
    bool Rimuovi(const std::shared_ptr<ObjDocumento>& documento);

    std::shared_ptr<ObjDocumento> PerPosizione(qint64 posizione) const;
    std::shared_ptr<ObjDocumento> PerId(const QString& id) const;
    std::shared_ptr<ObjDocumento> Trova(const ChiaveDocumento& chiave, bool conSegno) const;

    qint32 Conta() const { return static_cast<qint32>(m_ordine.size()); }
    Documenti::const_iterator begin() const { return m_ordine.begin(); }
    Documenti::const_iterator end() const { return m_ordine.end(); }

private:
    // An id as the key of its document: the id itself, hashed and compared by its case folding, which for an ASCII
    // id (the rule) is its lower case, worked out without a copy.
    struct ChiaveId {
        QString id;
        bool operator==(const ChiaveId& altra) const;
        size_t Hash(size_t seme) const;
        friend size_t qHash(const ChiaveId& chiave, size_t seme) { return chiave.Hash(seme); }
    };

    Documenti m_ordine;
    QHash<ChiaveId, std::shared_ptr<ObjDocumento>> m_perId;
};
