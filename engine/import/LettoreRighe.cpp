/*
 * Splits a file into lines through a buffer filled in blocks. Leggi searches from m_pos for a CR
 * and calls Riempi when the buffer holds no complete line; Riempi drops the bytes already consumed
 * and sets m_pos back to 0. A position kept across a successful Riempi must therefore be relative
 * to m_pos.
 */
#include "engine/import/LettoreRighe.h"

#include <algorithm>

namespace {

constexpr qint64 blocco = 1024 * 1024;

} // namespace

LettoreRighe::LettoreRighe(const QString& percorso) : m_file(percorso)
{
    m_aperto = m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool LettoreRighe::Riempi()
{
    if (m_fine)
        return false;
    const qsizetype prima = m_buffer.size();
    m_buffer.resize(prima + blocco);
    const qint64 letti = m_file.read(m_buffer.data() + prima, blocco);
    m_buffer.resize(prima + std::max<qint64>(letti, 0));
    // Returns before the consumed bytes are dropped, so after a false result the caller's
    // positions, such as cr, still hold.
    if (letti <= 0) {
        m_fine = true;
        return false;
    }
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    return true;
}

bool LettoreRighe::Leggi(QByteArrayView& riga)
{
    if (!m_aperto)
        return false;
    qsizetype cercaDa = m_pos;
    for (;;) {
        const qsizetype cr = m_buffer.indexOf('\r', cercaDa);
        if (cr >= 0) {
            // A CR at the end of the buffer may be followed by the LF of the next block.
            if (cr + 1 >= m_buffer.size()) {
                // With m_pos 10 and the CR at 15 the distance is 5; after the refill m_pos is 0
                // and the search finds the same CR at 5, now with its next byte visible.
                const qsizetype distanza = cr - m_pos;
                if (Riempi()) {
                    cercaDa = m_pos + distanza;
                    continue;
                }
            }
            riga = QByteArrayView(m_buffer.constData() + m_pos, cr - m_pos);
            m_pos = cr + 1;
            if (m_pos < m_buffer.size() && m_buffer[m_pos] == '\n')
                ++m_pos;
            return true;
        }
        const qsizetype letti = m_buffer.size() - m_pos;
        if (!Riempi()) {
            if (m_pos >= m_buffer.size())
                return false;
            riga = QByteArrayView(m_buffer.constData() + m_pos, m_buffer.size() - m_pos);
            m_pos = m_buffer.size();
            return true;
        }
        cercaDa = m_pos + letti;
    }
}
