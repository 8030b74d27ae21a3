/*
 * Checks the printer information against a CUPS test server: the list read at creation, lookups by
 * name and by index, one tick of the poller and the copying of a status event into the list. The
 * fixture creates its queues first and the tests build their ObjInfoStampanti afterwards, because
 * the list holds the queues found at creation. Without a configured test printer the fixture's
 * tests are skipped. The last two tests stand outside the fixture: one points CUPS at a port
 * without a server, the other looks at the form of the version strings.
 */
#include "components/printerinfo/ObjInfoStampanti.h"

#include "components/printerinfo/testsupport/ProvaInfoStampanti.h"
#include "platform/print/testsupport/CodaDiProva.h"
#include "platform/print/testsupport/StampanteDiProva.h"
#include "platform/system/testsupport/HostMuto.h"

#include <QRegularExpression>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The test server with queues of every kind the printer information tells apart.
class InfoStampantiCups : public ::testing::Test {
protected:
    // A skip or a fatal failure in here keeps gtest from running the test body, so the tests can
    // use the five queues without checking them for null.
    void SetUp() override
    {
        if (StampanteDiProva::Coda().isEmpty())
            GTEST_SKIP() << "VELMORA_TEST_PRINTER not set (scripts/start-test-printer starts one)";
        // The URI of the queue Muta is built from this port, so the setup stops here if the host
        // has none.
        ASSERT_NE(muto.Porta(), 0);
        Aggiungi(ferma, QStringLiteral("Ferma"));
        Aggiungi(locale, QStringLiteral("Locale"), QStringLiteral("socket://127.0.0.1:9"),
                 QStringLiteral("127.0.0.1 Locale"), true);
        Aggiungi(muta, QStringLiteral("Muta"), QStringLiteral("socket://127.0.0.1:%1").arg(muto.Porta()),
                 QStringLiteral("127.0.0.1 Muta"));
        Aggiungi(noCheck, QStringLiteral("NoCheck"), QStringLiteral("file:///dev/null"), QStringLiteral("NoCheck"));
        Aggiungi(irrisolta, QStringLiteral("Irrisolta"), QStringLiteral("ipp://[::2]/ipp/print"));
        ASSERT_TRUE(ferma->Ferma()) << ferma->Errore().toStdString();
    }

    // The options go to CodaDiProva after the name, in the order URI, info text, shared flag. A
    // failed assertion leaves only this function, and SetUp goes on with the next queue.
    template <typename... Opzioni>
    void Aggiungi(std::unique_ptr<CodaDiProva>& coda, const QString& prefisso, const Opzioni&... opzioni)
    {
        // The pointer is set before the check, so that Errore() can be read from a queue that did
        // not come up.
        coda = std::make_unique<CodaDiProva>(CodaDiProva::NomeUnico(prefisso), opzioni...);
        ASSERT_TRUE(coda->Pronta()) << coda->Errore().toStdString();
    }

    // The TCP way, where the muted host gives no reply at all.
    std::unique_ptr<ObjInfoStampanti> Crea() const
    {
        return std::make_unique<ObjInfoStampanti>(ProvaStatusStampante::Contesto(true));
    }

    // Declared before the queues and so destroyed after them: the port that Muta points to stays
    // taken as long as that queue exists.
    const HostMuto muto;
    std::unique_ptr<CodaDiProva> ferma, locale, muta, noCheck, irrisolta;
};

} // namespace

// The server may gain or lose queues while the test runs, so the order is compared only for the
// queues found both before and after the creation. The states and hosts are then checked on the
// test's own queues.
TEST_F(InfoStampantiCups, LaCreazioneLeggeOgniCodaNellOrdineDelServer)
{
    const auto prima = StampantiInstallate().Elenco();
    const auto info = Crea();
    const auto dopo = StampantiInstallate().Elenco();
    EXPECT_TRUE(info->MotivoNonDisponibile().isEmpty());
    const ColListaStampanti& lista = info->ListaStampanti();

    // every queue there was before and still is after, in the server's order
    QStringList nomi;
    for (const auto& stampante : lista)
        nomi << stampante->PrinterName();
    // With A, B, C before and A, C, D after, attese is A, C. A list of A, B, C is then cut down to
    // A, C and matches, whatever happened to B and D.
    QStringList attese;
    for (const QString& nome : prima)
        if (dopo.contains(nome))
            attese << nome;
    QStringList trovate;
    for (const QString& nome : nomi)
        if (attese.contains(nome))
            trovate << nome;
    EXPECT_EQ(trovate, attese);
    // The test's own queues exist for the whole test, so they must be in the list without any
    // allowance for changes on the server.
    for (const auto* coda : {ferma.get(), locale.get(), muta.get(), noCheck.get(), irrisolta.get()})
        EXPECT_TRUE(nomi.contains(coda->Nome())) << coda->Nome().toStdString();

    const ObjStampante* stampante = lista.ItemStampante(StampanteDiProva::Coda());
    ASSERT_NE(stampante, nullptr);
    EXPECT_EQ(stampante->DescrizioneStatoStampante(), QStringLiteral("0 Pronto"));   // idle or printing
    EXPECT_FALSE(stampante->DriverName().isEmpty());
    EXPECT_EQ(stampante->IPHost(), QStringLiteral("127.0.0.1"));   // ipp://localhost:..., no echo

    // What the creation must have read for one queue: status text, host, attributes.
    struct Caso {
        const CodaDiProva* coda;
        const char* stato;
        const char* host;
        qint32 attributi;
    };
    // Locale and Muta carry the same address and differ in the port: a refused connection still
    // proves that the host is there, while silence makes the printer unavailable and leaves its
    // host empty. Only the stopped queue has the attribute 1024.
    const Caso casi[] = {
        {ferma.get(), "1 In pausa", "", 1024},
        {locale.get(), "0 Pronto", "127.0.0.1", 0},     // port 9 refuses: the host answers
        {muta.get(), "4096 Non diponibile", "", 0},
        {noCheck.get(), "0 Pronto", "", 0},             // no "NoCheck" test at creation
        {irrisolta.get(), "4096 Non diponibile", "", 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.coda->Nome().toStdString());
        const ObjStampante* s = lista.ItemStampante(c.coda->Nome());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->DescrizioneStatoStampante(), QString::fromUtf8(c.stato));
        EXPECT_EQ(s->IPHost(), QString::fromUtf8(c.host));
        EXPECT_EQ(s->Attributes(), c.attributi);
        EXPECT_EQ(s->Jobs(), 0);
    }
    // Locale is the one queue created with the shared flag, so it has a share name, equal to its
    // own name, and Muta has none.
    const ObjStampante* condivisa = lista.ItemStampante(locale->Nome());
    EXPECT_EQ(condivisa->ShareName(), locale->Nome());
    EXPECT_EQ(condivisa->Comment(), QStringLiteral("127.0.0.1 Locale"));
    EXPECT_EQ(condivisa->PortName(), QStringLiteral("socket://127.0.0.1:9"));
    EXPECT_TRUE(lista.ItemStampante(muta->Nome())->ShareName().isEmpty());

    // a stopped queue is left stopped by the creation
    EXPECT_EQ(StampantiInstallate().Leggi(ferma->Nome())->Stato, PrinterState::Ferma);
}

// One tick reads the printer that is next in turn. For a stopped queue that reading also resumes
// it on the server, after which the list shows it ready and the turn passes to another printer.
TEST_F(InfoStampantiCups, LaLetturaDelPollerRimetteInLineaLaCodaFermata)
{
    const auto info = Crea();
    ObjStampante* stampante = info->ListaStampanti().ItemStampante(ferma->Nome());
    ASSERT_NE(stampante, nullptr);
    ASSERT_EQ(stampante->DescrizioneStatoStampante(), QStringLiteral("1 In pausa"));
    // Puts the stopped queue next in turn; otherwise the single tick could read some other
    // printer.
    info->setNextDeviceNameToCheck(ferma->Nome());
    ASSERT_TRUE(ProvaInfoStampanti::Tick(*info));
    // The event updates the listed object in place, so the pointer taken before the tick shows the
    // new state.
    EXPECT_EQ(stampante->DescrizioneStatoStampante(), QStringLiteral("0 Pronto"));
    EXPECT_EQ(stampante->Attributes(), 0);
    EXPECT_EQ(StampantiInstallate().Leggi(ferma->Nome())->Stato, PrinterState::Pronta);
    // The list holds the fixture's five queues, so there is another printer for the turn to go to.
    EXPECT_NE(info->NextDeviceNameToCheck(), ferma->Nome());
}

// A queue whose name is a number must be told apart from the printer at that index: text is looked
// up as a name, an integer as a position counted from 0.
TEST_F(InfoStampantiCups, IlNomeDiUnaStampanteRestaUnNome)
{
    // The name is fixed, not made unique, because it has to read as an index.
    CodaDiProva due(QStringLiteral("2"));
    ASSERT_TRUE(due.Pronta()) << due.Errore().toStdString();
    const auto info = Crea();
    const ColListaStampanti& lista = info->ListaStampanti();
    // Index 2 exists only from three printers up.
    ASSERT_GE(lista.CountStampanti(), 3);

    ObjStampante* perNome = lista.ItemStampante(QStringLiteral("2"));
    ASSERT_NE(perNome, nullptr);
    EXPECT_EQ(perNome->PrinterName(), QStringLiteral("2"));
    // If queue "2" itself stood at index 2, both lookups would give the same printer and the test
    // would prove nothing.
    ASSERT_NE(lista.ItemStampante(2), perNome);
    EXPECT_EQ(lista.ItemStampante(2), lista.begin()[2].get());
    EXPECT_EQ(lista.ItemStampante(0), lista.begin()->get());
    // Both ends of the range: -1 and the count itself give null, as do unknown names.
    EXPECT_EQ(lista.ItemStampante(-1), nullptr);
    EXPECT_EQ(lista.ItemStampante(lista.CountStampanti()), nullptr);
    EXPECT_EQ(lista.ItemStampante(QStringLiteral("0")), nullptr);
    EXPECT_EQ(lista.ItemStampante(QStringLiteral("Nessuna stampante così")), nullptr);
    EXPECT_FALSE(lista.ExistsStampante(QStringLiteral("Nessuna stampante così")));
    // keys regardless of case
    EXPECT_EQ(lista.ItemStampante(StampanteDiProva::Coda().toUpper()), lista.ItemStampante(StampanteDiProva::Coda()));
    EXPECT_TRUE(lista.ExistsStampante(locale->Nome().toLower()));

    // the poller's event for queue "2" lands on queue "2"
    CampiStampante lettura;
    lettura.PrinterName = QStringLiteral("2");
    lettura.status = 131072;
    ProvaInfoStampanti::StampanteControllata(*info, lettura);
    EXPECT_EQ(perNome->status(), 131072);
    // The printer at index 2 must not have received the event meant for the name "2".
    EXPECT_NE(lista.ItemStampante(2)->status(), 131072);
}

// Sends an event with a value in every field and follows each one into the list.
TEST_F(InfoStampantiCups, LEventoCopiaTuttoTranneIlNome)
{
    const auto info = Crea();
    ObjStampante* stampante = info->ListaStampanti().ItemStampante(noCheck->Nome());
    ASSERT_NE(stampante, nullptr);
    // The host is empty beforehand, so the "NoCheck" found below can only come from the event.
    ASSERT_EQ(stampante->IPHost(), QString());

    // The values follow the declaration order of CampiStampante, so moving or inserting a field
    // there shifts them. The neighbouring numbers differ from each other, which makes swapped
    // fields show up.
    const CampiStampante lettura{QStringLiteral("server"), noCheck->Nome().toLower(), QStringLiteral("condivisa"),
                                 QStringLiteral("commento"), QStringLiteral("NoCheck"), QStringLiteral("stanza"),
                                 QStringLiteral("sep"), QStringLiteral("proc"), QStringLiteral("tipo"),
                                 QStringLiteral("param"), QStringLiteral("descrizione"), 3, 4, 5, 6, 7, 131072, 2,
                                 9, 10, QStringLiteral("porta"), QStringLiteral("driver")};
    ProvaInfoStampanti::StampanteControllata(*info, lettura);
    // The event gave the name in lower case: it still found the printer, and the list kept its own
    // spelling.
    EXPECT_EQ(stampante->PrinterName(), noCheck->Nome());
    EXPECT_EQ(stampante->ServerName(), lettura.ServerName);
    EXPECT_EQ(stampante->ShareName(), lettura.ShareName);
    EXPECT_EQ(stampante->Comment(), lettura.Comment);
    EXPECT_EQ(stampante->IPHost(), QStringLiteral("NoCheck"));
    EXPECT_EQ(stampante->Location(), lettura.Location);
    EXPECT_EQ(stampante->SepFile(), lettura.SepFile);
    EXPECT_EQ(stampante->PrintProcessor(), lettura.PrintProcessor);
    EXPECT_EQ(stampante->Datatype(), lettura.Datatype);
    EXPECT_EQ(stampante->Parameters(), lettura.Parameters);
    EXPECT_EQ(stampante->Description(), lettura.Description);
    EXPECT_EQ(stampante->Attributes(), 3);
    EXPECT_EQ(stampante->Priority(), 4);
    EXPECT_EQ(stampante->DefaultPriority(), 5);
    EXPECT_EQ(stampante->StartTime(), 6);
    EXPECT_EQ(stampante->UntilTime(), 7);
    EXPECT_EQ(stampante->DescrizioneStatoStampante(), QStringLiteral("131072 A fine toner"));
    EXPECT_EQ(stampante->Jobs(), 2);
    EXPECT_EQ(stampante->AveragePPM(), 9);
    EXPECT_EQ(stampante->Flags(), 10);
    EXPECT_EQ(stampante->PortName(), lettura.PortName);
    EXPECT_EQ(stampante->DriverName(), lettura.DriverName);

    // a reading that found nothing, or of a printer outside the list, changes nothing
    for (const char* nome : {"", "Installata dopo la lista"}) {
        CampiStampante altra;
        altra.PrinterName = QString::fromUtf8(nome);
        altra.status = 4096;
        ProvaInfoStampanti::StampanteControllata(*info, altra);
    }
    EXPECT_EQ(stampante->status(), 131072);
}

// When the print server cannot be reached, the creation still succeeds: it gives the reason as
// text and lists just the PDF printer named in the context.
TEST(InfoStampanti, SenzaServerDiStampaLoDiceESoloLaStampantePdf)
{
    // a port of 127.0.0.1 on which nothing listens
    const QByteArray prima = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", "127.0.0.1:1");
    // Null makes libcups forget the server it uses and take its default again, now from
    // CUPS_SERVER. Changing the variable alone could leave the earlier server in use.
    cupsSetServer(nullptr);
    {
        // The inner block ends the object's life before the server setting is put back.
        ObjInfoStampanti info(ProvaStatusStampante::Contesto(false, QStringLiteral("Velmora PDF")));
        EXPECT_TRUE(info.MotivoNonDisponibile().startsWith(
            QStringLiteral("Impossibile leggere le stampanti dal server di stampa: ")));
        // Fatal, because the lookup at index 0 is dereferenced right after.
        ASSERT_EQ(info.ListaStampanti().CountStampanti(), 1);
        const ObjStampante* pdf = info.ListaStampanti().ItemStampante(0);
        EXPECT_EQ(pdf->PrinterName(), QStringLiteral("Velmora PDF"));
        EXPECT_EQ(pdf->DescrizioneStatoStampante(), QStringLiteral("0 Pronto"));
    }
    qputenv("CUPS_SERVER", prima);
    cupsSetServer(nullptr);
}

TEST(InfoStampanti, VersioniNelFormaComune)
{
    const auto info = ObjInfoStampanti::Crea();
    // Three groups of at least two digits: "01.02.0003" matches, "1.2.3" does not.
    const QRegularExpression forma(QStringLiteral("^\\d{2,}\\.\\d{2,}\\.\\d{2,}$"));
    EXPECT_TRUE(forma.match(info->Versione()).hasMatch());
    EXPECT_TRUE(forma.match(info->VersioneSentrino()).hasMatch());
}
