/*
 * The what() text is composed once, as "number (source): description", from members already
 * filled, since the parameters have been moved from by then.
 */
#include "common/VelmoraError.h"

VelmoraError::VelmoraError(long numero, QString sorgente, QString descrizione)
    : m_numero(numero), m_sorgente(std::move(sorgente)), m_descrizione(std::move(descrizione)),
      m_testo(QStringLiteral("%1 (%2): %3").arg(m_numero).arg(m_sorgente, m_descrizione).toStdString())
{
}

void GeneraErrore(long numero, const QString& sorgente, const QString& descrizione)
{
    throw VelmoraError(numero, sorgente, descrizione);
}
