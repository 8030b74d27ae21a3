#include "engine/import/LettoreRighe.h"

namespace {

constexpr qint64 blocco = 64 * 1024;

} // namespace

LettoreRighe::LettoreRighe(const QString& percorso) : m_file(percorso)
{
    m_aperto = m_file.open(QIODevice::ReadOnly);
}

bool LettoreRighe::Riempi()
{
    if (m_fine)
        return false;
    const QByteArray altro = m_file.read(blocco);
    if (altro.isEmpty()) {
        m_fine = true;
        return false;
    }
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    m_buffer += altro;
    return true;
}

bool LettoreRighe::Leggi(QByteArray& riga)
{
    if (!m_aperto)
        return false;
    qsizetype cercaDa = m_pos;
    for (;;) {
        const qsizetype cr = m_buffer.indexOf('\r', cercaDa);
        if (cr >= 0) {
            // A CR at the end of the buffer may be followed by the LF of the next block.
            if (cr + 1 >= m_buffer.size()) {
                const qsizetype distanza = cr - m_pos;
                if (Riempi()) {
                    cercaDa = m_pos + distanza;
                    continue;
                }
            }
            riga = m_buffer.mid(m_pos, cr - m_pos);
            m_pos = cr + 1;
            if (m_pos < m_buffer.size() && m_buffer[m_pos] == '\n')
                ++m_pos;
            return true;
        }
        const qsizetype letti = m_buffer.size() - m_pos;
        if (!Riempi()) {
            if (m_pos >= m_buffer.size())
                return false;
            riga = m_buffer.mid(m_pos);
            m_pos = m_buffer.size();
            return true;
        }
        cercaDa = m_pos + letti;
    }
}
