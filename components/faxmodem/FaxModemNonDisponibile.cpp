/*
 * Reset empties the error text; each search fills it with the same fixed reason.
 */
#include "components/faxmodem/FaxModemNonDisponibile.h"

void FaxModemNonDisponibile::Reset()
{
    m_errore.clear();
}

QString FaxModemNonDisponibile::Versione() const
{
    return {};
}

void FaxModemNonDisponibile::AutoDetect()
{
    m_errore = QStringLiteral("Componente fax modem non disponibile");
}
