/*
 * Fills the page counter's caption with the page number and page count.
 */
#include "engine/formats/CContatorePagina.h"

QString CContatorePagina::TestoPagina(qint32 numeroPagina, qint32 numeroPagine) const
{
    if (!m_visibile || m_caption.isEmpty())
        return QString();
    QString testo = m_caption;
    // In the opposite order, page 3 would turn "%pt" into "3t".
    testo.replace(QStringLiteral("%pt"), QString::number(numeroPagine));
    testo.replace(QStringLiteral("%p"), QString::number(numeroPagina));
    return testo;
}
