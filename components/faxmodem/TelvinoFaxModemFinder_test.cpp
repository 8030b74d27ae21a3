/*
 * Runs the detection against scripted modems on candidate ports and checks the count, selected
 * class, port, description and error it leaves. Each case builds its modems, registers their
 * paths, and only then creates the object and calls AutoDetect.
 */
#include "components/faxmodem/TelvinoAppFaxModem.h"
#include "components/faxmodem/TelvinoFaxModem.h"
#include "components/faxmodem/TelvinoFaxModemFinder.h"
#include "platform/fax/CandidatiSeriali.h"
#include "platform/fax/PortaSeriale.h"
#include "platform/fax/testsupport/ModemScriptato.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The script captures the classes by value because it is run after this function has returned. An
// empty argument makes the class query fail with ERROR, while the other commands still get OK.
ModemScriptato::Copione rispondeClassi(const QByteArray& classi)
{
    return [classi](const QByteArray& c) -> QByteArray {
        if (c == "ATI")
            return "\r\nModem di prova\r\nOK\r\n";
        if (c == "AT+FCLASS=?")
            return classi.isEmpty() ? QByteArray("\r\nERROR\r\n") : "\r\n" + classi + "\r\nOK\r\n";
        return "\r\nOK\r\n";
    };
}

} // namespace

TEST(TelvinoFaxModemFinder, RisposteDellaRicerca)
{
    struct Caso {
        std::vector<QByteArray> modem;  // the +FCLASS=? replies of the ports, in order
        qint16 deviceCount;
        qint32 classe;
        const char* descrizione;
        const char* errore;
    };
    // The class is the lowest one offered, and 1.0 counts as class 1. A modem that answers ERROR
    // is still counted, with class 0 and an error. With two modems the count is 2, but class and
    // port are the first one's.
    const Caso casi[] = {
        {{"0,1,2,2.0"}, 1, 1, "Il modem supporta la classe 1 2 2.0 . Rilevato sulla com  2", ""},
        {{"(0,2.0)"}, 1, 3, "Il modem supporta la classe 2.0 . Rilevato sulla com  2", ""},
        {{"0,2,2.0"}, 1, 2, "Il modem supporta la classe 2 2.0 . Rilevato sulla com  2", ""},
        {{"0,1.0,8"}, 1, 1, "Il modem supporta la classe 1 . Rilevato sulla com  2", ""},
        {{""}, 1, 0, "Il modem supporta la classe . Rilevato sulla com  2", "Il modem non supporta nessuna classe"},
        {{"0,2", "0,1"}, 2, 2, "Il modem supporta la classe 2 . Rilevato sulla com  2", ""},
        {{}, 0, 0, "", "Nessun dispositivo rilevato"},
    };
    CartellaTemporanea cartella;
    PortaSeriale::ImpostaCartellaBlocchi(cartella.path());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        // Declared before app, so the modems are destroyed after the object that talks to them.
        std::vector<std::unique_ptr<ModemScriptato>> modem;
        // the first candidate has no device: modems sit from port 2 on
        QStringList candidati {cartella.file(QStringLiteral("assente"))};
        for (const QByteArray& classi : c.modem) {
            modem.push_back(std::make_unique<ModemScriptato>(rispondeClassi(classi)));
            candidati << modem.back()->Dispositivo();
        }
        CandidatiSeriali::Imposta(candidati);
        TelvinoAppFaxModem app;
        app.Reset();
        TelvinoFaxModemFinder& finder = app.FaxModem()->FaxModemFinder();
        EXPECT_TRUE(finder.Errore().isEmpty());
        finder.AutoDetect();
        EXPECT_EQ(finder.DeviceCount(), c.deviceCount);
        EXPECT_EQ(finder.ClasseSeleziota(), c.classe);
        EXPECT_EQ(finder.DeviceDesc(), QString::fromLatin1(c.descrizione));
        EXPECT_EQ(finder.Errore(), QString::fromLatin1(c.errore));
        // The missing first candidate still takes number 1, so the first modem is on port 2;
        // without a modem the port stays 0.
        EXPECT_EQ(finder.Port(), c.modem.empty() ? 0 : 2);
    }
    // Drops the paths set above, whose modems ended with the loop.
    CandidatiSeriali::Imposta({});
}
