/*
 * Checks the restart hour and the daily web update with tables of fixed moments, so the results
 * don't depend on the day the tests run. Each row holds the inputs and the expected answer, and
 * its name is attached to a failure through SCOPED_TRACE. The web update rows also check the date
 * that the function writes back.
 */
#include "console/mainwindow/OrarioRiavvio.h"

#include <gtest/gtest.h>

namespace {

// Moments all fall in December 2026, so a row needs just the day, and a result on the next day
// shows as 16 instead of 15.
QDateTime Ora(int giorno, int ora, int minuti = 0, int secondi = 0)
{
    return QDateTime(QDate(2026, 12, giorno), QTime(ora, minuti, secondi));
}

} // namespace

TEST(OrarioRiavvio, OraDelRiavvio)
{
    using OrarioRiavvio::BitOra;
    struct Caso {
        const char* nome;
        qint32 ore;
        QDateTime riferimento;
        QDateTime adesso;
        QDateTime attesa;
    };
    // Bits 1 and 13, that is 2 + 8192 = 8194.
    const qint32 dueEQuattordici = BitOra(2) | BitOra(14);
    // The reference decides, not adesso: 512 is bit 9, hour 10, and 9:30 is not after 10:00, so
    // the first row gives 10:00 the same day. A reference of exactly 10:00 still accepts 10:00,
    // while 10:01 moves on to the 16th.
    const Caso casi[] = {
        {"le 10 del predefinito", 512, Ora(15, 9, 30), Ora(15, 9, 30), Ora(15, 10)},
        {"2 e 14, riferimento 9.30", dueEQuattordici, Ora(15, 9, 30), Ora(15, 9, 30), Ora(15, 14)},
        // no chosen hour left today: the first one of tomorrow, never 23:59:59 of today
        {"2 e 14, riferimento 14.01", dueEQuattordici, Ora(15, 14, 1), Ora(15, 14, 1), Ora(16, 2)},
        {"2 e 14 dopo mezzanotte", dueEQuattordici, Ora(15, 14, 1), Ora(16, 0, 5), Ora(16, 2)},
        {"solo mezzanotte alle 15", BitOra(0), Ora(15, 15), Ora(15, 15), Ora(16, 0)},
        {"solo mezzanotte, passata", BitOra(0), Ora(15, 15), Ora(16, 0, 0, 5), Ora(16, 0)},
        {"mezzanotte vince su ogni altra ora", BitOra(0) | BitOra(23), Ora(14, 20), Ora(15, 0, 1), Ora(15, 0)},
        {"avvio nel primo minuto dell'ora", BitOra(10), Ora(15, 10), Ora(15, 10, 0, 40), Ora(15, 10)},
        {"dopo un riavvio annullato", BitOra(10), Ora(15, 10, 1), Ora(15, 10, 1, 30), Ora(16, 10)},
        {"nessuna ora", 0, Ora(15, 9), Ora(15, 9), QDateTime()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(OrarioRiavvio::CalcolaOraRiavvioWindows(c.riferimento, c.adesso, c.ore), c.attesa);
    }
    // Midnight sits above the other hours, at 1 << 23, although the search tries it first; hour 23
    // is 1 << 22.
    EXPECT_EQ(BitOra(0), 8388608);
    EXPECT_EQ(BitOra(1), 1);
    EXPECT_EQ(BitOra(23), 4194304);
}

TEST(OrarioRiavvio, AggiornamentoWebUnaVoltaAlGiorno)
{
    // 17/12/2026 is a Thursday (bit 8)
    struct Caso {
        const char* nome;
        QDateTime adesso;
        qint32 giorni;
        const char* ora;
        const char* sigla;
        QDate ultimo;
        bool dovuto;
    };
    const QDate oggi(2026, 12, 17);
    // Thursday is day 4, so its bit is 1 << 3 = 8; a mask of 16 means Friday and must fail. An
    // invalid last date, written {}, differs from today and so doesn't block the update.
    const Caso casi[] = {
        {"giorno previsto, dopo l'ora", QDateTime(oggi, QTime(18, 0)), 8, "03.00", "CLI", {}, true},
        {"già dovuto oggi", QDateTime(oggi, QTime(18, 0)), 8, "03.00", "CLI", oggi, false},
        {"dovuto ieri", QDateTime(oggi, QTime(18, 0)), 8, "03.00", "CLI", oggi.addDays(-1), true},
        {"altro giorno", QDateTime(oggi, QTime(18, 0)), 16, "03.00", "CLI", {}, false},
        {"nessun giorno", QDateTime(oggi, QTime(18, 0)), 0, "03.00", "CLI", {}, false},
        {"sigla vuota", QDateTime(oggi, QTime(18, 0)), 127, "03.00", "   ", {}, false},
        {"prima dell'ora", QDateTime(oggi, QTime(2, 59)), 8, "03.00", "CLI", {}, false},
        {"23.59 alle 23.59", QDateTime(oggi, QTime(23, 59)), 8, "23.59", "CLI", {}, true},
        {"23.59 alle 23.58", QDateTime(oggi, QTime(23, 58)), 8, "23.59", "CLI", {}, false},
        {"domenica è 64", QDateTime(QDate(2026, 12, 20), QTime(12, 0)), 64, "00.00", "CLI", {}, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The function writes through this reference, so it gets a copy and the row keeps the
        // starting date for the comparison below.
        QDate ultimo = c.ultimo;
        EXPECT_EQ(OrarioRiavvio::CalcolaInizioWebUpdate(c.adesso, c.giorni, QString::fromLatin1(c.ora),
                                                        QString::fromLatin1(c.sigla), ultimo),
                  c.dovuto);
        // A refusal must leave the date as it was, or the update would be lost for that day. The
        // expected date comes from the row's adesso because the Sunday row is not on oggi.
        EXPECT_EQ(ultimo, c.dovuto ? c.adesso.date() : c.ultimo);
    }
}
