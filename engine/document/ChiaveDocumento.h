#pragma once

#include <QString>
#include <optional>

// The key of a keyed document list: a whole number, or a text that is either the plain decimal form of a whole
// number (then a zero-based position) or an id.
class ChiaveDocumento {
public:
    ChiaveDocumento(qint64 posizione) : m_posizione(posizione), m_testo(QString::number(posizione)) {}
    ChiaveDocumento(int posizione) : ChiaveDocumento(static_cast<qint64>(posizione)) {}
    ChiaveDocumento(QString testo) : m_testo(std::move(testo)) {}
    ChiaveDocumento(const char* testo) : m_testo(QString::fromUtf8(testo)) {}

    // The position the key names, when it names one. With conSegno a text "-3" is a position too (queues);
    // without it only unsigned texts are (the document list).
    std::optional<qint64> Posizione(bool conSegno) const;
    const QString& Testo() const { return m_testo; }

private:
    std::optional<qint64> m_posizione;
    QString m_testo;
};
