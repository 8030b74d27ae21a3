/*
 * Asks the fax modem object for the modems found and turns the first into a description, a port,
 * class flags and one selected class, or into an error text when there is nothing to use.
 */
#include "components/faxmodem/TelvinoFaxModemFinder.h"

#include "components/faxmodem/TelvinoFaxModem.h"
#include "components/faxmodem/FormeNumeri.h"

void TelvinoFaxModemFinder::AutoDetect()
{
    const std::vector<ModemTrovato> trovati = m_faxModem.FaxFinder();
    if (trovati.empty()) {
        m_errore = QStringLiteral("Nessun dispositivo rilevato");
        return;
    }
    const ModemTrovato& modem = trovati.front();
    QString descrizione = QStringLiteral("Il modem supporta la classe ");
    if (modem.classe1)
        descrizione += QStringLiteral("1 ");
    if (modem.classe2)
        descrizione += QStringLiteral("2 ");
    if (modem.classe20)
        descrizione += QStringLiteral("2.0 ");
    descrizione += QStringLiteral(". Rilevato sulla com ") + FormeNumeri::ConSegno(modem.porta);
    m_deviceDesc = descrizione;
    // The order decides: a later match overwrites an earlier one, so the lowest class wins. With
    // 1, 2 and 2.0 supported the value goes 3, 2, 1. The check for 0 below relies on the field
    // starting at 0.
    if (modem.classe20)
        m_classeSeleziota = 3;
    if (modem.classe2)
        m_classeSeleziota = 2;
    if (modem.classe1)
        m_classeSeleziota = 1;
    m_deviceCount = static_cast<qint16>(trovati.size());
    m_port = static_cast<qint16>(modem.porta);
    m_class1 = modem.classe1 ? 1 : 0;
    m_class2 = modem.classe2 ? 1 : 0;
    m_class20 = modem.classe20 ? 1 : 0;
    if (m_classeSeleziota == 0)
        m_errore = QStringLiteral("Il modem non supporta nessuna classe");
}
