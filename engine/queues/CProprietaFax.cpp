/*
 * Holds the fax service settings that need checks, reads the modem's state for clients, chooses
 * the line access code for a number and works out the time of the next periodic receipt. The modem
 * readers all go through FaxModem, which follows the chain from engine to fax application to modem
 * and gives null when a link is missing; each reader then returns 0 or an empty text. Errors are
 * stored here and passed on to the engine if there is one.
 */
#include "engine/queues/CProprietaFax.h"

#include "common/Italiano.h"
#include "common/VelmoraError.h"
#include "components/faxmodem/ObjAppFaxModem.h"
#include "components/faxmodem/ObjFaxModem.h"
#include "components/faxmodem/ObjFaxModemFinder.h"
#include "engine/queues/MotoreCode.h"

#include <QFileInfo>

void CProprietaFax::setPercorsoPubblicazioneRiepilogo(const QString& valore)
{
    if (valore.isEmpty()) {
        m_percorsoPubblicazioneRiepilogo.clear();
        return;
    }
    QString cartella = valore;
    // Takes off one final separator of either kind. A lone "/" becomes empty and therefore ends in
    // error 76.
    if (cartella.endsWith(QLatin1Char('\\')) || cartella.endsWith(QLatin1Char('/')))
        cartella.chop(1);
    // Raised before the assignment, so the folder set earlier stays in force.
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir())
        GeneraErrore(76, QStringLiteral("ObjVelmora"), QStringLiteral("Impossibile trovare il percorso"));
    m_percorsoPubblicazioneRiepilogo = cartella;
}

void CProprietaFax::setServizioFaxModemAttivo(bool valore)
{
    if (valore == m_servizioFaxModemAttivo)
        return;
    // Reached only on a real change, so switching off twice reports the suspension once; switching
    // on reports nothing.
    m_servizioFaxModemAttivo = valore;
    if (!valore)
        setErroreVelmora(ovl_ServizioFaxModemSospeso);
}

void CProprietaFax::setIntervalloCedolinoPeriodico(qint32 valore)
{
    // 16777215 has all 24 hour bits set; anything outside 1 to that value is replaced by the
    // default vlicp12.
    m_intervalloCedolinoPeriodico = valore < 1 || valore > 16777215 ? qint32(vlicp12) : valore;
}

// The plain pointer keeps neither engine nor modem alive, so callers use it at once and ask again
// next time.
ObjFaxModem* CProprietaFax::FaxModem() const
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    return motore && motore->AppFaxModem() ? motore->AppFaxModem()->FaxModem() : nullptr;
}

qint32 CProprietaFax::Class() const
{
    ObjFaxModem* modem = FaxModem();
    return modem ? modem->FaxModemFinder().ClasseSeleziota() : 0;
}

QString CProprietaFax::DeviceState() const
{
    ObjFaxModem* modem = FaxModem();
    // The state is given as a number in text form, so an empty text means no modem and differs
    // from state "0".
    return modem ? QString::number(modem->DeviceState()) : QString();
}

qint32 CProprietaFax::ErrorCode() const
{
    ObjFaxModem* modem = FaxModem();
    // A 0 also stands for a missing modem, so it does not prove that one is present.
    return modem ? modem->ErrorCode() : 0;
}

QString CProprietaFax::ErrorDesc() const
{
    ObjFaxModem* modem = FaxModem();
    return modem ? modem->ErrorDesc() : QString();
}

QString CProprietaFax::CurrentStatus() const
{
    ObjFaxModem* modem = FaxModem();
    return modem ? QString::number(modem->CurrentStatus()) : QString();
}

QString CProprietaFax::CurrentStatusDesc() const
{
    ObjFaxModem* modem = FaxModem();
    return modem ? modem->CurrentStatusDesc() : QString();
}

qint32 CProprietaFax::ConnectSpeed() const
{
    ObjFaxModem* modem = FaxModem();
    return modem ? modem->ConnectSpeed() : 0;
}

bool CProprietaFax::ServizioFaxDisponibile() const
{
    // Asking the finder may throw; the caller then gets false and the reason goes to the log. A
    // missing modem gives false without a log line.
    try {
        ObjFaxModem* modem = FaxModem();
        return modem && modem->FaxModemFinder().DeviceCount() >= 1;
    } catch (const VelmoraError& errore) {
        if (const std::shared_ptr<MotoreCode> motore = Motore())
            motore->EventoLog(QStringLiteral("CProprietaFax.ServizioFaxDisponibile> Errore: %1 - %2")
                                  .arg(errore.Number())
                                  .arg(errore.Description()),
                              lgmErrore);
    } catch (const std::exception& errore) {
        // Exceptions with no number of their own are logged as error 51. The engine is fetched
        // again because it may be missing here too.
        if (const std::shared_ptr<MotoreCode> motore = Motore())
            motore->EventoLog(QStringLiteral("CProprietaFax.ServizioFaxDisponibile> Errore: 51 - ")
                                  + QString::fromLocal8Bit(errore.what()),
                              lgmErrore);
    }
    return false;
}

void CProprietaFax::setErroreVelmora(enmObjVelmoraError valore)
{
    // Stored first, so a handler of the event already reads the new code.
    m_enmErroreVelmora = valore;
    if (const std::shared_ptr<MotoreCode> motore = Motore())
        motore->GeneraObjVelmoraError(valore);
}

QString CProprietaFax::AccessoLinea(const QString& strPrefissoInternazionale, const QString& strPrefissoLocale) const
{
    // The comma is a pause in modem dial strings. It follows the access code in every result, even
    // when that code is empty.
    const QString virgola = QStringLiteral(",");
    // Compared at its right end, so 0039 and +39 both match 39; an empty own code matches every prefix.
    if (!Italiano::Trim(strPrefissoInternazionale).isEmpty()
        && strPrefissoInternazionale.right(m_indicativoPaese.size()) != m_indicativoPaese)
        return m_accessoLineaInterurbana + virgola;
    // The local code must match in full, unlike the country code. With own code 02, a number with
    // 06 takes the long-distance access; one with 02 or no code goes on to the urban one.
    if (!Italiano::Trim(strPrefissoLocale).isEmpty() && m_indicativoLocalita != Italiano::Trim(strPrefissoLocale))
        return m_accessoLineaInterurbana + virgola;
    return m_accessoLineaUrbana + virgola;
}

// Only the date comes from the clock, so the result can lie in the past when a receipt is overdue.
VbDate CProprietaFax::CalcolaOraCedolinoPeriodico(const VbDate& UltimaOraStampa) const
{
    const QDate oggi = VbDate::Now().date();
    VbDate risultato(oggi, QTime(23, 59, 59));
    // The later hours first, midnight last: the earliest selected hour of today after the last receipt wins.
    for (int ora = 23; ora >= 0; --ora) {
        const VbDate alle(oggi, QTime(ora, 0, 0));
        // The comparison is strict: with hours 9 and 12 selected, a receipt at exactly 9:00 gives
        // 12:00, not 9:00 again. After 12:00 no hour is left and the result stays 23:59:59.
        if ((m_intervalloCedolinoPeriodico & BitOraCedolinoPeriodico(ora)) != 0 && UltimaOraStampa < alle)
            risultato = alle;
    }
    return risultato;
}
