/*
 * Checks the host step alone, without a spooler: each table row gives a comment, a port name and a
 * reader, and the expected IPHost and status. Names resolve through a fixed map, while addresses
 * in comments are really probed on loopback.
 */
#include "components/printerstatus/LetturaStampante.h"

#include "components/printerstatus/testsupport/ProvaStatusStampante.h"
#include "platform/system/testsupport/HostMuto.h"

#include <gtest/gtest.h>

TEST(VerificaIPHost, CommentoEPortaDecidonoHostEStato)
{
    const HostMuto muto;
    ASSERT_NE(muto.Porta(), 0);
    const QString portaMuta = QStringLiteral("socket://127.0.0.1:%1").arg(muto.Porta());
    struct Caso {
        const char* nome;
        QString commento;
        QString porta;
        Lettore lettore;
        // Chooses the probe for the row: true tests the address over TCP, false by echo.
        bool senzaIcmp;
        const char* host;
        qint32 status;   // the spooler's 16 unless the test changes it
    };
    const Lettore S = Lettore::Sentrino;
    const Lettore R = Lettore::Rulmo;
    const Caso casi[] = {
        {"NoCheck: nessuna prova", "NoCheck", "socket://[::2]:9100", S, false, "NoCheck", 16},
        {"NoCheck in ogni forma, dopo altre parole", "stampa del reparto nocheck", "", S, false, "NoCheck", 16},
        {"NoCheck ignorato dalle informazioni stampanti", "NoCheck", "file:///dev/null", R, false, "", 16},
        {"NoCheck ignorato: decide la porta", "NOCHECK", "ipp://localhost:631/printers/x", R, false, "127.0.0.1", 16},
        {"indirizzo che risponde all'eco", "127.0.0.1 Locale", "file:///dev/null", S, false, "127.0.0.1", 16},
        {"indirizzo che rifiuta la connessione", "127.0.0.1 Locale", "", R, true, "127.0.0.1", 16},
        {"indirizzo che non risponde", "127.0.0.1 Muta", portaMuta, S, true, "", 4096},
        {"parte oltre 255: decide la porta", "10.0.0.256 Sala", "lpd://localhost/coda", S, false, "127.0.0.1", 16},
        {"tre parti: decide la porta", "10.0.0 Sala", "", S, false, "", 16},
        {"nome con tre punti", "server.reparto.ditta.it", "socket://server-stampa:9100", S, false, "127.0.0.9", 16},
        {"parola vuota prima dello spazio", " 127.0.0.1", "", S, false, "", 16},
        {"host che non si risolve", "", "ipp://stampante-assente/ipp/print", S, false, "", 4096},
        {"solo IPv6", "", "socket://[::2]:9100", R, false, "", 4096},
        {"porta locale", "", "file:///dev/null", S, false, "", 16},
        {"usb non è di rete", "", "usb://Ditta/Modello?serial=1", S, false, "", 16},
        {"schema sconosciuto", "", "dnssd://Laser._ipp._tcp.local/", S, false, "", 16},
        {"porta vuota", "", "", R, false, "", 16},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ContestoLettura contesto = ProvaStatusStampante::Contesto(c.senzaIcmp);
        // Only these two names resolve; stampante-assente and the IPv6 host yield an empty address
        // and therefore status 4096.
        contesto.risolutore = std::make_shared<const RisolutoreDiProva>(QMap<QString, QString>{
            {QStringLiteral("localhost"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("server-stampa"), QStringLiteral("127.0.0.9")}});
        CampiStampante campi;
        campi.Comment = c.commento;
        campi.PortName = c.porta;
        // A value other than 0 and 4096 shows whether the step kept the status or overwrote it.
        campi.status = 16;
        // A leftover address makes a path that forgets to set or clear IPHost fail its row.
        campi.IPHost = QStringLiteral("di una lettura precedente");
        VerificaIPHost(campi, contesto, c.lettore);
        EXPECT_EQ(campi.IPHost, QString::fromUtf8(c.host));
        EXPECT_EQ(campi.status, c.status);
    }
}
