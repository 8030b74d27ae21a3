#pragma once

#include "common/VelmoraError.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

// A keyed list in order of insertion; keys compare without regard to letter case and a text key always names
// an element by its key (positions are separate, counted from 0).
template <class T>
class ListaConChiave {
public:
    using Elemento = std::shared_ptr<T>;

    // False when the key is already present; nothing changes then.
    bool Aggiungi(const QString& chiave, const Elemento& elemento)
    {
        const QString piegata = chiave.toCaseFolded();
        if (m_indice.contains(piegata))
            return false;
        m_indice.insert(piegata, elemento);
        m_elementi.append({piegata, elemento});
        return true;
    }
    Elemento Trova(const QString& chiave) const { return m_indice.value(chiave.toCaseFolded()); }
    Elemento Trova(qsizetype posizione) const
    {
        return posizione >= 0 && posizione < m_elementi.size() ? m_elementi.at(posizione).second : Elemento();
    }
    bool Rimuovi(const QString& chiave)
    {
        const QString piegata = chiave.toCaseFolded();
        if (!m_indice.remove(piegata))
            return false;
        for (qsizetype i = 0; i < m_elementi.size(); ++i)
            if (m_elementi.at(i).first == piegata) {
                m_elementi.removeAt(i);
                break;
            }
        return true;
    }
    qint32 Count() const { return qint32(m_elementi.size()); }
    QList<Elemento> Elementi() const
    {
        QList<Elemento> lista;
        lista.reserve(m_elementi.size());
        for (const auto& coppia : m_elementi)
            lista.append(coppia.second);
        return lista;
    }

private:
    QList<QPair<QString, Elemento>> m_elementi;
    QHash<QString, Elemento> m_indice;
};

// The errors of the keyed lists of the e-mail server.
[[noreturn]] inline void ErroreChiaveMancante()
{
    GeneraErrore(5, QStringLiteral("Postrel"), QStringLiteral("Non esiste un elemento dell'insieme con la chiave specificata"));
}
[[noreturn]] inline void ErroreChiaveDoppia()
{
    GeneraErrore(457, QStringLiteral("Postrel"), QStringLiteral("Questa chiave è già associata ad un elemento di questo insieme"));
}
