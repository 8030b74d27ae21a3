/*
 * Checks the fax settings for what their setters correct, what they report to the engine and how
 * they derive the line-access code and the next receipt hour. Tests that need only stored values
 * use a bare CProprietaFax; those that watch the engine's error event or its component use
 * ImpostazioniFax, which links the settings to a prepared engine. ProvaProprietaFax reaches the
 * private members, such as AccessoLinea and CalcolaOraCedolinoPeriodico.
 */
#include "common/testsupport/CartellaTemporanea.h"
#include "common/testsupport/NumeroErrore.h"
#include "engine/queues/testsupport/ProvaProprietaFax.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"

#include <QDir>
#include <QList>
#include <gtest/gtest.h>

namespace {

// Fax settings linked to a prepared engine, with the codes of the engine's error event.
struct ImpostazioniFax {
    // Declared first, so the folder exists before the engine is prepared on it and is destroyed
    // after it.
    CartellaTemporanea cartella;
    ObjVelmora engine;
    CProprietaFax fax;
    QList<int> errori;

    ImpostazioniFax()
    {
        ProvaObjVelmora::Prepara(engine, cartella.path());
        ProvaProprietaFax::Collega(fax, &engine);
        // Connected last, so errori holds no code from the preparation; the direct connection
        // fills it before the setter under test returns.
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraError, &engine,
                         [this](enmObjVelmoraError c) { errori << int(c); }, Qt::DirectConnection);
    }
};

} // namespace

TEST(CProprietaFax, ValoriFuoriIntervalloCorretti)
{
    CProprietaFax f;
    EXPECT_EQ(f.NumeroTentativi(), 3);
    EXPECT_EQ(f.IntervalloTentativi(), 3);
    EXPECT_TRUE(f.ServizioFaxModemAttivo());
    EXPECT_EQ(f.FormatoImmagini(), vlifAutoImageFormat);
    EXPECT_EQ(f.IntervalloCedolinoPeriodico(), 0);

    struct Caso { int dato; int numero; int intervallo; };
    // Both setters get the same number, but their floors differ: 2 stays 2 as a number of attempts
    // and becomes 3 as an interval. 255 is the largest quint8, and neither setter caps it.
    const Caso casi[] = {{0, 1, 3}, {1, 1, 3}, {2, 2, 3}, {3, 3, 3}, {255, 255, 255}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.dato);
        f.setNumeroTentativi(quint8(c.dato));
        f.setIntervalloTentativi(quint8(c.dato));
        EXPECT_EQ(f.NumeroTentativi(), c.numero);
        EXPECT_EQ(f.IntervalloTentativi(), c.intervallo);
    }

    // The accepted set is 24 bits wide: 16777215 is 2^24 - 1 and passes, 16777216 is one too many
    // and falls back to 2048, which is noon. An empty set (0) falls back too.
    const qint32 ore[][2] = {{0, 2048}, {-1, 2048}, {16777216, 2048}, {16777215, 16777215}, {8388608, 8388608},
                             {1, 1}};
    for (const auto& o : ore) {
        f.setIntervalloCedolinoPeriodico(o[0]);
        EXPECT_EQ(f.IntervalloCedolinoPeriodico(), o[1]) << o[0];
    }

    for (const qint16 giorni : {qint16(-5), qint16(0), qint16(7)}) {
        f.setTempoEliminazioneFaxInviati(giorni);
        f.setTempoEliminazioneFaxRespinti(giorni);
        EXPECT_EQ(f.TempoEliminazioneFaxInviati(), std::max<qint16>(giorni, 0));
        EXPECT_EQ(f.TempoEliminazioneFaxRespinti(), std::max<qint16>(giorni, 0));
    }
}

TEST(CProprietaFax, ServizioSospesoSegnalaUnaVoltaPerCambio)
{
    ImpostazioniFax i;
    // The service starts active, so the first call is a change and raises 201; the second finds it
    // already off and stays silent.
    i.fax.setServizioFaxModemAttivo(false);
    i.fax.setServizioFaxModemAttivo(false);
    EXPECT_EQ(i.errori, QList<int>{201});
    EXPECT_EQ(i.fax.ErroreVelmora(), ovl_ServizioFaxModemSospeso);
    // Switching on raises nothing, but it makes the next switch-off a change again, hence the
    // second 201.
    i.fax.setServizioFaxModemAttivo(true);
    EXPECT_EQ(i.errori, QList<int>{201});
    i.fax.setServizioFaxModemAttivo(false);
    EXPECT_EQ(i.errori, (QList<int>{201, 201}));
}

TEST(CProprietaFax, ErroreRiportatoAdOgniRegistrazione)
{
    ImpostazioniFax i;
    // Unlike the service switch, this setter doesn't compare with the old value: the same code
    // stored twice gives two events. Storing ovl_NessunErrore clears the property without one.
    ProvaProprietaFax::setErroreVelmora(i.fax, ovl_PercorsoFileRiepilogoFaxNonValido);
    ProvaProprietaFax::setErroreVelmora(i.fax, ovl_PercorsoFileRiepilogoFaxNonValido);
    ProvaProprietaFax::setErroreVelmora(i.fax, ovl_NessunErrore);
    EXPECT_EQ(i.errori, (QList<int>{503, 503}));
    EXPECT_EQ(i.fax.ErroreVelmora(), ovl_NessunErrore);
}

TEST(CProprietaFax, CartellaRiepilogo)
{
    ImpostazioniFax i;
    QDir(i.cartella.path()).mkpath(QStringLiteral("pub"));
    const QString pub = i.cartella.file(QStringLiteral("pub"));
    for (const QString& dato : {pub + QLatin1Char('/'), pub + QLatin1Char('\\'), pub}) {
        i.fax.setPercorsoPubblicazioneRiepilogo(dato);
        EXPECT_EQ(i.fax.PercorsoPubblicazioneRiepilogo(), pub) << dato.toStdString();
    }
    QString descrizione;
    // The folder "manca" is never created, so the set fails with 76 and the last good value, pub,
    // must survive.
    EXPECT_EQ(NumeroErrore([&] { i.fax.setPercorsoPubblicazioneRiepilogo(i.cartella.file(QStringLiteral("manca"))); },
                           &descrizione),
              76);
    EXPECT_EQ(descrizione, QStringLiteral("Impossibile trovare il percorso"));
    EXPECT_EQ(i.fax.PercorsoPubblicazioneRiepilogo(), pub);
    i.fax.setPercorsoPubblicazioneRiepilogo(QString());
    EXPECT_EQ(i.fax.PercorsoPubblicazioneRiepilogo(), QString());
    // Error 76 goes to the caller of the setter and doesn't pass through the engine's event.
    EXPECT_TRUE(i.errori.isEmpty());
}

TEST(CProprietaFax, AccessoLineaPerPrefissi)
{
    CProprietaFax f;
    f.setIndicativoPaese(QStringLiteral("39"));
    f.setIndicativoLocalita(QStringLiteral("02"));
    f.setAccessoLineaUrbana(QStringLiteral("0"));
    f.setAccessoLineaInterurbana(QStringLiteral("9"));
    struct Caso { const char* internazionale; const char* locale; const char* attesa; };
    // The local code "0" needs both prefixes to be home: "0039" with "06" is the own country but
    // another area, so it gives "9,". A blank prefix counts as home, and "+39" and "0039" both
    // match the stored "39".
    const Caso casi[] = {
        {"0033", "", "9,"},  {"0039", "02", "0,"}, {"0039", "06", "9,"}, {"", "", "0,"},
        {"+39", "", "0,"},   {"  ", " 02 ", "0,"}, {"", "06", "9,"},     {"39 ", "", "9,"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.internazionale) + "|" + c.locale);
        EXPECT_EQ(ProvaProprietaFax::AccessoLinea(f, QString::fromUtf8(c.internazionale), QString::fromUtf8(c.locale)),
                  QString::fromUtf8(c.attesa));
    }
    // Without an own country code every prefix is home; an empty access code still gives the pause.
    f.setIndicativoPaese(QString());
    f.setAccessoLineaUrbana(QString());
    EXPECT_EQ(ProvaProprietaFax::AccessoLinea(f, QStringLiteral("0033"), QStringLiteral("02")), QStringLiteral(","));
}

TEST(CProprietaFax, SenzaComponenteFaxValoriVuoti)
{
    // The engine is linked here, so the empty values come from the absent component and not from a
    // broken link.
    ImpostazioniFax i;
    EXPECT_EQ(i.fax.DeviceState(), QString());
    EXPECT_EQ(i.fax.CurrentStatus(), QString());
    EXPECT_EQ(i.fax.ErrorCode(), 0);
    EXPECT_EQ(i.fax.ConnectSpeed(), 0);
    EXPECT_EQ(i.fax.Class(), 0);
    EXPECT_FALSE(i.fax.ServizioFaxDisponibile());
}

TEST(CProprietaFax, OraCedolinoPeriodico)
{
    CProprietaFax f;
    const QDate oggi = VbDate::Now().date();
    const auto alle = [&](int h, int m, int s, int giorni = 0) { return VbDate(oggi.addDays(giorni), QTime(h, m, s)); };
    // With no hour chosen the receipt falls due at the last second of today.
    EXPECT_EQ(ProvaProprietaFax::CalcolaOraCedolinoPeriodico(f, alle(0, 0, 0, -1)), alle(23, 59, 59));
    f.setIntervalloCedolinoPeriodico(BitOraCedolinoPeriodico(12));
    EXPECT_EQ(ProvaProprietaFax::CalcolaOraCedolinoPeriodico(f, alle(11, 59, 59)), alle(12, 0, 0));
    // The search is strictly after the last receipt: one made at 12:00:00 doesn't make noon due
    // again, and with no later hour left the end of the day is returned.
    EXPECT_EQ(ProvaProprietaFax::CalcolaOraCedolinoPeriodico(f, alle(12, 0, 0)), alle(23, 59, 59));
    f.setIntervalloCedolinoPeriodico(BitOraCedolinoPeriodico(0) | BitOraCedolinoPeriodico(9));
    // A receipt of yesterday leaves all of today's hours open, so hour 0 is the first; after 0:30
    // that hour is past and 9 is next.
    EXPECT_EQ(ProvaProprietaFax::CalcolaOraCedolinoPeriodico(f, alle(18, 0, 0, -1)), alle(0, 0, 0));
    EXPECT_EQ(ProvaProprietaFax::CalcolaOraCedolinoPeriodico(f, alle(0, 30, 0)), alle(9, 0, 0));
    // A last receipt after today (a clock set back) waits for the end of today.
    EXPECT_EQ(ProvaProprietaFax::CalcolaOraCedolinoPeriodico(f, alle(8, 0, 0, 1)), alle(23, 59, 59));
}
