/*
 * Works out times from an hour mask and a weekday mask, with the current moment passed in rather
 * than read from the clock. The two calculations are independent of each other. The web update's
 * memory is the caller's dtmUltimoWebUpdate, written when the answer is true, so a second call on
 * the same day returns false.
 */
#include "console/mainwindow/OrarioRiavvio.h"

#include "common/Italiano.h"

namespace OrarioRiavvio {

qint32 BitOra(int ora)
{
    return ora == 0 ? qint32(1) << 23 : qint32(1) << (ora - 1);
}

QDateTime CalcolaOraRiavvioWindows(const QDateTime& UltimaOraRiavvio, const QDateTime& adesso, qint32 ore)
{
    const QDate oggi = adesso.date();
    for (int ora = 0; ora < 24; ++ora) {
        const QDateTime candidato(oggi, QTime(ora, 0));
        // The time of adesso plays no part, so the result may already be past: reference 10:00:00
        // at 10:00:40 still gives 10:00.
        if ((ore & BitOra(ora)) && UltimaOraRiavvio <= candidato)
            return candidato;
    }
    for (int ora = 0; ora < 24; ++ora)
        if (ore & BitOra(ora))
            return QDateTime(oggi.addDays(1), QTime(ora, 0));
    return {};
}

bool CalcolaInizioWebUpdate(const QDateTime& adesso, qint32 giorni, const QString& ora, const QString& siglaCliente,
                            QDate& dtmUltimoWebUpdate)
{
    if (Italiano::RTrim(siglaCliente).isEmpty())
        return false;
    const qint32 bitGiorno = qint32(1) << (adesso.date().dayOfWeek() - 1);
    if (!(giorni & bitGiorno))
        return false;
    if (dtmUltimoWebUpdate == adesso.date())
        return false;
    // Text order matches time order only while ora has two-digit hours and minutes: "02.59" sorts
    // before "03.00".
    if (adesso.toString(QStringLiteral("HH.mm")) < ora)
        return false;
    dtmUltimoWebUpdate = adesso.date();
    return true;
}

} // namespace OrarioRiavvio
