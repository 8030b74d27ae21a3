/*
 * Runs whole Class 2 and 2.0 calls against a scripted modem and checks both ends of the
 * conversation. copione() supplies the modem's replies, chiama() builds a fax file from generated
 * pages and runs the call to its end, and Fine keeps the closing record. The tests then compare
 * that record with the expected outcome, and the commands and page data the modem received with
 * what should have been sent.
 */
#include "platform/fax/ChiamataClasse2.h"
#include "platform/fax/CodiciFax.h"
#include "platform/fax/FileFax.h"
#include "platform/fax/testsupport/ModemScriptato.h"
#include "platform/fax/testsupport/PagineProva.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <gtest/gtest.h>

using namespace CodiciFax;

namespace {

// Copies the completion record, so it can still be read once the call object that sent it is gone.
struct Fine : EventiFax {
    RecordStatoFax completato;
    std::vector<int> stati;
    void EventoStato(const RecordStatoFax& r) override
    {
        // Page and negotiation events arrive through this same method, so the type is tested to
        // keep status changes only.
        if (r.tipoEvento == RecordStatoFax::teStato)
            stati.push_back(r.codiceStato);
    }
    void EventoOraFine(const RecordStatoFax&) override {}
    void FaxCompletato(const RecordStatoFax& r) override { completato = r; }
    void TestoModem(const QString&, bool) override {}
};

// The modem's side of a Class 2 or 2.0 conversation; `rifiutaPagina` answers the second page as bad.
ModemScriptato::Copione copione(bool classe20, bool rifiutaPagina = false)
{
    // Shared by pointer because the lambda captures by value and is const: copies of the script go
    // on counting the same pages.
    auto pagine = std::make_shared<int>(0);
    return [=](const QByteArray& c) -> QByteArray {
        if (c.startsWith("ATD")) {
            if (c == "ATD200")
                return "\r\nBUSY\r\n";
            return classe20 ? "\r\n+FCO\r\n+FCI:\"REMOTO 2\"\r\n+FIS:1,5,0,2,1,0,0,0\r\nOK\r\n"
                            : "\r\n+FCON\r\n+FCSI:\"REMOTO 2\"\r\n+FDIS:1,5,0,2,1,0,0,0\r\nOK\r\n";
        }
        if (c == "AT+FDT")
            return classe20 ? "\r\n+FCS:1,3,0,2,1,0,0,0\r\nCONNECT\r\n" : "\r\n+FDCS:1,3,0,2,1,0,0,0\r\nCONNECT\r\n";
        if (c == "<DATI>") {
            // Counted when the data ends, so the AT+FET that follows already sees the number of
            // the page being judged.
            ++*pagine;
            if (!classe20)
                return "\r\nOK\r\n";
            // The cause is read in hex here, making it 84, and in decimal for Class 2, making it
            // 54; both end as erProtocollo.
            if (rifiutaPagina && *pagine == 2)
                return "\r\n+FPS:3\r\n+FHS:54\r\nOK\r\n";
            return "\r\n+FPS:1\r\nOK\r\n";
        }
        // Class 2 can refuse page 2 only here, because the last page is closed with AT+FET=2,
        // which always succeeds. A refusal test therefore needs at least three pages.
        if (c == "AT+FET=0")
            return rifiutaPagina && *pagine == 2 ? "\r\n+FPTS:3\r\n+FHNG:54\r\nOK\r\n" : "\r\n+FPTS:1\r\nOK\r\n";
        if (c == "AT+FET=2")
            return "\r\n+FPTS:1\r\n+FHNG:0\r\nOK\r\n";
        // Answers the setup commands and the hang-up, which need nothing but an OK.
        return "\r\nOK\r\n";
    };
}

class Classe2 : public ::testing::Test {
protected:
    RecordStatoFax chiama(ModemScriptato& modem, int classe, const QByteArray& numero = "0212345", int pagine = 2)
    {
        PortaSeriale::ImpostaCartellaBlocchi(cartella.path());
        QStringList sorgenti;
        for (int i = 1; i <= pagine; ++i) {
            sorgenti << cartella.file(QStringLiteral("p%1.tif").arg(i));
            PagineProva::Scrivi(sorgenti.last(), i);
        }
        QString errore;
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(FileFax::Importa(cartella.file(QStringLiteral("FMJFileFax.fmf")), sorgenti, errore));
        ParametriChiamata p;
        p.dispositivo = modem.Dispositivo();
        p.classe = classe;
        p.fileFax = cartella.file(QStringLiteral("FMJFileFax.fmf"));
        p.numero = numero;
        // Shorter than the default of 5000 ms, so a command the script leaves unanswered fails
        // sooner.
        p.rispostaModem = std::chrono::milliseconds(2000);
        // The call holds a reference to this flag, so it is declared first and outlives it. It
        // stays false: no cancellation happens in these tests.
        std::atomic<bool> annulla {false};
        ChiamataClasse2 chiamata(p, eventi, annulla);
        // Runs on this thread until the end events are sent, so the record is complete on the next
        // line.
        chiamata.Esegui();
        return eventi.completato;
    }

    CartellaTemporanea cartella;
    Fine eventi;
};

} // namespace

TEST_F(Classe2, DuePagineInClasse2ConFdtEFet)
{
    ModemScriptato modem(copione(false));
    const RecordStatoFax fine = chiama(modem, 2);
    EXPECT_EQ(fine.codiceErrore, erNessuno) << fine.testoErrore.toStdString();
    EXPECT_EQ(fine.pagineCompletate, 2);
    EXPECT_EQ(fine.idRemoto, QStringLiteral("REMOTO 2"));
    // Code 3 in the scripted "+FDCS:1,3,..." line stands for 9600.
    EXPECT_EQ(fine.velocita, 9600);
    const QList<QByteArray> comandi = modem.Comandi();
    // The empty reset string becomes ATZ, and the empty initialization string is skipped, so
    // nothing appears between ATE0V1Q0 and AT+FCLASS=2.
    const QList<QByteArray> attesi = {"ATZ", "ATE0V1Q0", "AT+FCLASS=2", "ATD0212345", "AT+FDT", "AT+FET=0",
                                      "AT+FDT", "AT+FET=2"};
    ASSERT_GE(comandi.size(), attesi.size());
    // Only the start is compared, because the hang-up commands follow.
    EXPECT_EQ(comandi.mid(0, attesi.size()), attesi);
    const QList<QByteArray> pagine = modem.Pagine();
    ASSERT_EQ(pagine.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(PagineProva::Decodifica(pagine[i], true, cartella.file(QStringLiteral("r%1.tif").arg(i)))
                    == PagineProva::Pagina(i + 1))
            << "pagina " << i + 1;
    }
}

TEST_F(Classe2, DuePagineInClasse20ChiuseDalCodiceDopoLaPagina)
{
    ModemScriptato modem(copione(true));
    const RecordStatoFax fine = chiama(modem, 3);
    EXPECT_EQ(fine.codiceErrore, erNessuno) << fine.testoErrore.toStdString();
    EXPECT_EQ(fine.pagineCompletate, 2);
    EXPECT_TRUE(modem.Comandi().contains("AT+FCLASS=2.0"));
    EXPECT_FALSE(modem.Comandi().contains("AT+FET=0"));
    const QList<QByteArray> pagine = modem.Pagine();
    ASSERT_EQ(pagine.size(), 2);
    EXPECT_TRUE(pagine[0].endsWith(','));  // more pages follow
    EXPECT_TRUE(pagine[1].endsWith('.'));  // the last
    // The closing mark is still attached to the recorded page, so its one byte is cut before
    // decoding.
    EXPECT_TRUE(PagineProva::Decodifica(pagine[1].chopped(1), true, cartella.file(QStringLiteral("r.tif")))
                == PagineProva::Pagina(2));
}

TEST_F(Classe2, FalliteDallaLineaODalFaxRemoto)
{
    struct Caso {
        bool classe20;
        const char* numero;
        int errore;
        int pagine;
    };
    const Caso casi[] = {
        {false, "200", erOccupato, 0},
        {false, "0212345", erProtocollo, 1},  // page 2 refused, hang-up cause 54
        {true, "0212345", erProtocollo, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.numero << (c.classe20 ? " 2.0" : " 2"));
        ModemScriptato modem(copione(c.classe20, true));
        // Three pages make page 2 an intermediate one, which the Class 2 script needs in order to
        // refuse it. Only page 1 is then counted as completed.
        const RecordStatoFax fine = chiama(modem, c.classe20 ? 3 : 2, c.numero, 3);
        EXPECT_EQ(fine.codiceErrore, c.errore);
        EXPECT_EQ(fine.pagineCompletate, c.pagine);
        // Even a busy number must end in a hang-up, since the port was opened.
        EXPECT_TRUE(modem.Comandi().contains("ATH0"));
    }
}
