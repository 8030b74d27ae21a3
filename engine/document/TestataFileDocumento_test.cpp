#include "engine/document/TestataFileDocumento.h"

#include "common/ListaTesto.h"
#include "common/PasswordProtetta.h"
#include "common/VelmoraError.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "components/log/ObjLogs.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/CDatiNotifica.h"

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace {

// EXPECT is used here because GoogleTest's fatal assertions need a function that returns void. A
// sample that cannot be opened is reported, and the caller goes on with empty bytes.
QByteArray Golden(const QString& nome)
{
    QFile file(QStringLiteral(VELMORA_TESTDATA "/documents/") + nome);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << nome.toStdString();
    return file.readAll();
}

QStringList Righe(const QByteArray& contenuto)
{
    return ListaTesto::Righe(contenuto);
}

class Testata : public ::testing::Test {
protected:
    // Has to stay declared before password: members are initialised in declaration order, and
    // password takes its folder from this one.
    CartellaTemporanea cartella;
    PasswordProtetta password{cartella.path()};
};

// Comparing bytes instead of fields also catches a changed label, line order, quoting, number or
// date format, or line ending.
TEST_F(Testata, LayoutCorrenteRilettoERiscrittoIdentico)
{
    const QByteArray golden = Golden(QStringLiteral("Testata_050326.hfx"));
    ObjDocumento documento;
    TestataFileDocumento::Carica(golden, documento, nullptr, password);
    EXPECT_EQ(TestataFileDocumento::Scrivi(documento, password), golden);
}

// The round trip alone would still pass if two fields were swapped both in reading and in writing.
// Comparing getters with the sample's known values rules that out for the fields listed here.
TEST_F(Testata, LetturaAssegnaOgniCampo)
{
    ObjDocumento d;
    TestataFileDocumento::Carica(Golden(QStringLiteral("Testata_050326.hfx")), d, nullptr, password);
    EXPECT_EQ(d.TipoDocumento(), vltdFax);
    EXPECT_EQ(d.IdDocumento(), QStringLiteral("0A17"));
    EXPECT_EQ(d.StatoDocumento(), vlsdElaborato);
    EXPECT_EQ(d.DataDocumento(), VbDate(QDate(2026, 3, 14), QTime(10, 20, 30)));
    EXPECT_EQ(d.DescrizioneDocumento(), QString::fromUtf8("Fattura n. 17 \u00f0 citt\u00e0"));
    EXPECT_EQ(d.PrioritaDocumento(), 7);
    EXPECT_EQ(d.CodiceSuddivisioneDocumento(), QStringLiteral("S9"));
    EXPECT_EQ(d.LinguaDocumento(), vlldFrancese);
    EXPECT_TRUE(d.DocumentoCancellato());
    // A date without a time here, and on the next line a time alone on the zero date: the reader
    // has to take both forms.
    EXPECT_EQ(d.OraDocumentoInUscita(), VbDate(QDate(2026, 3, 14)));
    EXPECT_EQ(d.OraDocumentoInConferma(), VbDate(VbDate::zeroDate(), QTime(10, 22, 3)));
    EXPECT_EQ(d.NumeroVolteElaborato(), 3);
    EXPECT_EQ(d.DatiFaxModem()->NumeroFax()->PrefissoInternazionale(), QStringLiteral("0039"));
    EXPECT_EQ(d.DatiFaxModem()->NumeroFax()->Numero(), QStringLiteral("555123"));
    EXPECT_EQ(d.DatiFaxModem()->Oggetto(), QStringLiteral("Ordine, urgente"));
    EXPECT_EQ(d.DatiFaxModem()->OraRichiestaInizioInvio(), QStringLiteral("08.30"));
    EXPECT_EQ(d.DatiFaxModem()->PagineInviate(), 12);
    EXPECT_EQ(d.DatiFaxModem()->NotaFrontespizio(3), QStringLiteral("Nota 3"));
    EXPECT_EQ(d.DatiFaxModem()->NomeStampanteCedolino(), QStringLiteral("Ricevute"));
    EXPECT_EQ(d.DatiStampa()->NomeStampante(), QStringLiteral("ZEBRA ZT410"));
    EXPECT_EQ(d.DatiStampa()->StampaDirettaRigheBianche(), 255);
    EXPECT_EQ(d.DatiStampa()->FronteRetro(), vlsfrVerticale);
    EXPECT_EQ(d.DatiEmail()->SendToAddr(), QStringLiteral("anna@example.com+bruno@example.com"));
    EXPECT_EQ(d.DatiEmail()->AccountName(), QStringLiteral("velmora"));
    EXPECT_EQ(d.DatiEmail()->RigoTestoEmail(2), QStringLiteral("Riga 2"));
    EXPECT_EQ(d.DatiNotifica()->IndirizzoNotifica(), QStringLiteral("notifiche@example.com"));
    EXPECT_TRUE(d.DatiNotifica()->Notificare());
    EXPECT_EQ(d.DatiEmail()->DurataTrasmissione(), 90);
}

struct LayoutVecchio {
    const char* file;
    std::vector<int> righeAssenti;   // 1-based lines of the current layout
};

const LayoutVecchio layoutVecchi[] = {
    {"Testata_050000.hfx", {11, 52, 53, 64, 84, 85}},
    {"Testata_050031.hfx", {11, 53, 64, 84, 85}},
    {"Testata_050100.hfx", {11, 64, 84, 85}},
    {"Testata_050200.hfx", {11, 84, 85}},
    {"Testata_050201.hfx", {84, 85}},
};

// Reads each older sample, writes it in the current layout and checks every line. Lines the old
// layout held must equal the current sample's, so the samples have to describe the same document;
// the lines it lacked must come out with a new document's values.
TEST_F(Testata, LayoutVecchiLettiEPortatiAlCorrente)
{
    // A new document's values for the lines an old layout lacks.
    const QStringList predefiniti = Righe([this] {
        ObjDocumento nuovo;
        return TestataFileDocumento::Scrivi(nuovo, password);
    }());
    const QStringList corrente = Righe(Golden(QStringLiteral("Testata_050326.hfx")));
    for (const auto& layout : layoutVecchi) {
        SCOPED_TRACE(layout.file);
        const QByteArray vecchio = Golden(QString::fromLatin1(layout.file));
        // Checks the table against the sample before the reading: the 05.00.00 sample lacks six
        // lines and must have 97 - 6 = 91.
        EXPECT_EQ(Righe(vecchio).size(), 97 - static_cast<qsizetype>(layout.righeAssenti.size()));
        ObjDocumento d;
        TestataFileDocumento::Carica(vecchio, d, nullptr, password);
        // The reader raises the version to the current one, so the version line written below also
        // matches the current sample.
        EXPECT_EQ(d.VersioneFileDocumento(), QStringLiteral("05.03.26"));
        const QStringList scritte = Righe(TestataFileDocumento::Scrivi(d, password));
        // ASSERT, because the loop below indexes 97 lines and would run past the end of a shorter
        // list.
        ASSERT_EQ(scritte.size(), 97);
        for (int n = 1; n <= 97; ++n) {
            const bool assente = std::find(layout.righeAssenti.begin(), layout.righeAssenti.end(), n)
                != layout.righeAssenti.end();
            EXPECT_EQ(scritte.at(n - 1), assente ? predefiniti.at(n - 1) : corrente.at(n - 1)) << "riga " << n;
        }
    }
}

// The version has to match exactly: a later number, a trailing space, an older unknown number and
// an empty text all stop the reading without a throw. The fields after the version line keep a new
// document's values, here an empty id and the queued state.
TEST_F(Testata, VersioneSconosciutaFermaLaLettura)
{
    for (const char* versione : {"05.03.27", "05.03.26 ", "04.00.00", ""}) {
        SCOPED_TRACE(versione);
        QByteArray contenuto = Golden(QStringLiteral("Testata_050326.hfx"));
        contenuto.replace("\"05.03.26\"", QByteArray("\"") + versione + "\"");
        ObjDocumento d;
        TestataFileDocumento::Carica(contenuto, d, nullptr, password);
        EXPECT_EQ(d.TipoDocumento(), vltdFax);
        EXPECT_EQ(d.VersioneFileDocumento(), QString::fromLatin1(versione));
        EXPECT_TRUE(d.IdDocumento().isEmpty());
        EXPECT_EQ(d.StatoDocumento(), vlsdInCoda);
    }
}

// Damage inside a known layout must throw, unlike an unknown version, which only ends the reading.
TEST_F(Testata, TestataDanneggiataSollevaErrore)
{
    const QByteArray golden = Golden(QStringLiteral("Testata_050326.hfx"));
    const QStringList righe = Righe(golden);
    struct Danno {
        const char* nome;
        QByteArray contenuto;
    };
    QByteArray senzaRiga = golden;
    senzaRiga.remove(golden.indexOf("\"Data documento\""), righe.at(4).size() + 2);
    // Cuts just before a label, so the lines that remain are whole and only the later ones are
    // missing.
    QByteArray troncata = golden.left(golden.indexOf("\"Oggetto email\""));
    QByteArray prioritaTroppoAlta = golden;
    // 256 is the first value past a byte and fails on conversion. A value such as 200 fits and is
    // left to the setter, as the test of the setters' rules shows.
    prioritaTroppoAlta.replace("\"Priorit\xe0 documento\",7", "\"Priorit\xe0 documento\",256");
    QByteArray statoNonNumerico = golden;
    statoNonNumerico.replace("\"Stato documento\",3", "\"Stato documento\",\"tre\"");
    const Danno danni[] = {
        {"una riga tolta", senzaRiga},
        {"troncata", troncata},
        {"priorita oltre 255", prioritaTroppoAlta},
        {"stato non numerico", statoNonNumerico},
        {"vuota", QByteArray()},
    };
    for (const auto& danno : danni) {
        SCOPED_TRACE(danno.nome);
        ObjDocumento d;
        EXPECT_THROW(TestataFileDocumento::Carica(danno.contenuto, d, nullptr, password), VelmoraError);
    }
}

// The header must hold the account's password only in protected form, while a reader with the same
// protection gets the original text back.
TEST_F(Testata, PasswordProtettaNelFileERilettaInChiaro)
{
    ObjDocumento d;
    TestataFileDocumento::Carica(Golden(QStringLiteral("Testata_050326.hfx")), d, nullptr, password);
    d.DatiEmail()->setAccountPassword(QStringLiteral("s3greta!"));
    const QByteArray scritto = TestataFileDocumento::Scrivi(d, password);
    EXPECT_FALSE(scritto.contains("s3greta!"));
    const QString riga85 = Righe(scritto).at(84);
    // A line splits into label and value, so at(1) is the stored password text.
    EXPECT_TRUE(PasswordProtetta::SembraProtetta(ListaTesto::LeggiRiga(riga85).at(1).testo()));
    ObjDocumento riletto;
    TestataFileDocumento::Carica(scritto, riletto, nullptr, password);
    EXPECT_EQ(riletto.DatiEmail()->AccountPassword(), QStringLiteral("s3greta!"));
}

TEST_F(Testata, IDatiDiUnAltroCanaleSiRileggonoComeScritti)
{
    // the golden fax header holds fax and e-mail data: as a print or an e-mail document it reads back the same
    const QByteArray golden = Golden(QStringLiteral("Testata_050326.hfx"));
    for (const char* tipo : {"2", "3"}) {
        SCOPED_TRACE(tipo);
        QByteArray contenuto = golden;
        // Only the type changes, so the fax and e-mail values now belong to a document of another
        // channel. The writer must neither drop nor reset them.
        contenuto.replace("\"Tipo documento\",1", QByteArray("\"Tipo documento\",") + tipo);
        ObjDocumento d;
        TestataFileDocumento::Carica(contenuto, d, nullptr, password);
        EXPECT_EQ(TestataFileDocumento::Scrivi(d, password), contenuto);
        EXPECT_EQ(d.DatiFaxModem()->NumeroFax()->Numero(), QStringLiteral("555123"));
        EXPECT_EQ(d.DatiEmail()->MailServer(), QStringLiteral("smtp.example.com"));
    }
    // a print document holding a new document's fax and e-mail data
    ObjDocumento nuovo;
    QByteArray scritto = TestataFileDocumento::Scrivi(nuovo, password);
    scritto.replace("\"Tipo documento\",0", "\"Tipo documento\",2");
    // A header with an empty version would be read only as far as that line, so the current
    // version is put in before reading back.
    scritto.replace("\"Versione documento\",\"\"", "\"Versione documento\",\"05.03.26\"");
    scritto.replace("\"Numero copie stampa\",0", "\"Numero copie stampa\",3");
    ObjDocumento riletto;
    TestataFileDocumento::Carica(scritto, riletto, nullptr, password);
    EXPECT_EQ(TestataFileDocumento::Scrivi(riletto, password), scritto);
    EXPECT_EQ(riletto.DatiStampa()->NumeroCopie(), 3);
    EXPECT_EQ(riletto.DatiFaxModem()->NumeroFax()->Numero(), QString());
    EXPECT_EQ(riletto.DatiEmail()->MailServer(), QString());
}

// Follows one password through its states: carried as read, revealed, protected under another key,
// and replaced.
TEST_F(Testata, PasswordProtettaRivelataAlPrimoUsoERiscrittaComeLetta)
{
    ObjDocumento d;
    TestataFileDocumento::Carica(Golden(QStringLiteral("Testata_050326.hfx")), d, nullptr, password);
    d.DatiEmail()->setAccountPassword(QStringLiteral("s3greta!"));
    const QByteArray scritto = TestataFileDocumento::Scrivi(d, password);
    const QString riga85 = Righe(scritto).at(84);

    ObjDocumento riletto;
    TestataFileDocumento::Carica(scritto, riletto, nullptr, password);
    // Nobody has asked for the password yet, so the protected text must go back out exactly as it
    // came in.
    EXPECT_EQ(Righe(TestataFileDocumento::Scrivi(riletto, password)).at(84), riga85) << "written again as it was read";
    EXPECT_EQ(riletto.DatiEmail()->AccountPassword(), QStringLiteral("s3greta!"));
    // Revealing the password does not count as changing it: the line is still the stored one.
    EXPECT_EQ(Righe(TestataFileDocumento::Scrivi(riletto, password)).at(84), riga85);
    // A protection built on another folder plays the part of another installation. The stored text
    // would be of no use there, so the writer has to protect the password again with the key it is
    // given.
    PasswordProtetta altra(cartella.file(QStringLiteral("altra")));
    const QString sottoAltra = ListaTesto::LeggiRiga(Righe(TestataFileDocumento::Scrivi(riletto, altra)).at(84)).at(1).testo();
    EXPECT_EQ(altra.Rivela(sottoAltra), QStringLiteral("s3greta!")) << "another key protects it anew";

    // A new password must replace the protected text kept from the reading, or the old one would
    // be written again.
    riletto.DatiEmail()->setAccountPassword(QStringLiteral("nuova"));
    const QByteArray nuovo = TestataFileDocumento::Scrivi(riletto, password);
    EXPECT_NE(Righe(nuovo).at(84), riga85);
    ObjDocumento terzo;
    TestataFileDocumento::Carica(nuovo, terzo, nullptr, password);
    EXPECT_EQ(terzo.DatiEmail()->AccountPassword(), QStringLiteral("nuova"));
}

// A password protected elsewhere does not spoil the reading: the header loads without an error
// line, and the failure shows only when the password is first asked for.
TEST_F(Testata, PasswordProtettaIlleggibileRestaVuotaEVieneRegistrataAlPrimoUso)
{
    ObjDocumento d;
    TestataFileDocumento::Carica(Golden(QStringLiteral("Testata_050326.hfx")), d, nullptr, password);
    d.DatiEmail()->setAccountPassword(QStringLiteral("s3greta!"));
    // the same password protected under another installation's key
    const QByteArray scritto = TestataFileDocumento::Scrivi(d, PasswordProtetta(cartella.file(QStringLiteral("altra"))));
    ObjLogs log;
    ASSERT_TRUE(log.InizializzaLog(QStringLiteral("Velcore"), cartella.path(), false));
    QStringList righe;
    // Collects error lines only, so other messages do not disturb the exact comparison below.
    QObject::connect(&log, &ObjLogs::ObjLogsAventoAccodato, &log, [&](const QString& testo, LogTipiEventi tipo) {
        if (tipo == lgmErrore)
            righe << testo;
    });
    // Declared after the log and so destroyed before it. The log has to outlive the reading,
    // because the failed reveal is reported later, from the getter.
    ObjDocumento riletto;
    TestataFileDocumento::Carica(scritto, riletto, &log, password);
    EXPECT_TRUE(righe.isEmpty());
    EXPECT_TRUE(riletto.DatiEmail()->AccountPassword().isEmpty());
    // The second call is deliberate: the getter has to stay empty without logging again, and the
    // comparison below allows one line.
    EXPECT_TRUE(riletto.DatiEmail()->AccountPassword().isEmpty());
    EXPECT_EQ(righe, QStringList {QStringLiteral("CaricaTestataFileDocumento> Password dell'account non leggibile. "
                                                 "Documento '0A17'")});
    // After the failed reveal an empty value is written, not the unreadable text.
    EXPECT_EQ(ListaTesto::LeggiRiga(Righe(TestataFileDocumento::Scrivi(riletto, password)).at(84)).at(1).testo(),
              QString());
}

// A value that is not in protected form is taken as the password itself, so headers that store it
// openly keep working.
TEST_F(Testata, PasswordInChiaroDiTestateVecchieRestaLeggibile)
{
    QByteArray contenuto = Golden(QStringLiteral("Testata_050326.hfx"));
    contenuto.replace("\"Password account per l'autenticazione\",\"\"",
                      "\"Password account per l'autenticazione\",\"vecchia\"");
    ObjDocumento d;
    TestataFileDocumento::Carica(contenuto, d, nullptr, password);
    EXPECT_EQ(d.DatiEmail()->AccountPassword(), QStringLiteral("vecchia"));
}

// Values that convert correctly still pass through the setters: priority 200 is lowered to 9, an
// empty address turns notification off, and an hour that is not one becomes empty instead of
// failing the header. The boolean may also be the word True instead of -1.
TEST_F(Testata, RegoleDeiSetterValgonoInLettura)
{
    QByteArray contenuto = Golden(QStringLiteral("Testata_050326.hfx"));
    contenuto.replace("\"Priorit\xe0 documento\",7", "\"Priorit\xe0 documento\",200");
    contenuto.replace("\"Indirizzo notifica\",\"notifiche@example.com\"", "\"Indirizzo notifica\",\"\"");
    contenuto.replace("\"Ora richiesta inizio invio fax\",\"08.30\"", "\"Ora richiesta inizio invio fax\",\"alle otto\"");
    contenuto.replace("\"Stampa diretta\",-1", "\"Stampa diretta\",True");
    ObjDocumento d;
    TestataFileDocumento::Carica(contenuto, d, nullptr, password);
    EXPECT_EQ(d.PrioritaDocumento(), 9);
    EXPECT_FALSE(d.DatiNotifica()->Notificare());
    EXPECT_TRUE(d.DatiFaxModem()->OraRichiestaInizioInvio().isEmpty());
    EXPECT_TRUE(d.DatiStampa()->StampaDiretta());
}

TEST_F(Testata, DocumentoNuovoScriveTutteLeRighe)
{
    ObjDocumento d;
    const QStringList righe = Righe(TestataFileDocumento::Scrivi(d, password));
    ASSERT_EQ(righe.size(), 97);
    EXPECT_EQ(righe.at(41), QStringLiteral("\"Nota frontespizio fax 0\",\"\""));
    EXPECT_EQ(righe.at(94), QStringLiteral("\"Rigo testo email 9\",\"\""));
    EXPECT_EQ(righe.at(63), QStringLiteral("\"Stampa fronte retro\",1"));
    EXPECT_EQ(righe.at(16), QStringLiteral("\"Ora documento inserito\",#00:00:00#"));
}

TEST_F(Testata, PagineInviateOltre16BitSonoUnErrore)
{
    QByteArray contenuto = Golden(QStringLiteral("Testata_050326.hfx"));
    // 32768 is one more than a signed 16-bit number can hold; it must be refused, not wrapped
    // round to -32768.
    contenuto.replace("\"Numero pagine inviate del fax\",12", "\"Numero pagine inviate del fax\",32768");
    ObjDocumento d;
    EXPECT_THROW(TestataFileDocumento::Carica(contenuto, d, nullptr, password), VelmoraError);
}

} // namespace

// Each enumerated field must accept its last member and refuse the value just above it and those
// below its range, so no document ends up holding a number without a meaning.
TEST_F(Testata, NumeriFuoriDallEnumerazioneNonSonoConvertibili)
{
    const QByteArray golden = Golden(QStringLiteral("Testata_050326.hfx"));
    // the line as stored, the last member (read), and values outside (refused as a conversion error)
    struct Caso { const char* riga; const char* ultimo; std::vector<const char*> fuori; };
    // Adding a member to one of these enumerations means raising its last value here and moving
    // the refused one up.
    const Caso casi[] = {
        {"\"Tipo documento\",1", "4", {"5", "-1"}},
        {"\"Stato documento\",3", "6", {"7", "-1"}},
        {"\"Destinazione documento\",1", "2", {"3", "-2147483648"}},
        {"\"Lingua documento\",2", "3", {"-1", "4", "2147483647"}},
        {"\"Dimensione stampa\",3", "5", {"6", "-1"}},
        {"\"Orientamento stampa\",2", "2", {"3", "-1"}},
        {"\"Bin stampante\",7", "14", {"15", "-1"}},
        {"\"Stampa fronte retro\",3", "3", {"4", "-1"}},
    };
    for (const auto& c : casi) {
        const QByteArray riga = c.riga;
        // Keeps the label and the comma, so a different value can be appended: from the type line
        // it leaves everything but the 1.
        const QByteArray etichetta = riga.left(riga.lastIndexOf(',') + 1);
        {
            SCOPED_TRACE(riga.constData());
            ObjDocumento d;
            EXPECT_NO_THROW(TestataFileDocumento::Carica(QByteArray(golden).replace(riga, etichetta + c.ultimo), d,
                                                         nullptr, password));
        }
        for (const char* valore : c.fuori) {
            SCOPED_TRACE((etichetta + valore).constData());
            ObjDocumento d;
            try {
                TestataFileDocumento::Carica(QByteArray(golden).replace(riga, etichetta + valore), d, nullptr, password);
                // Reached when nothing was thrown. It also reveals a stored line that no longer
                // matches the sample, since the replacement would then change nothing and the
                // header would load.
                ADD_FAILURE() << "read";
            } catch (const VelmoraError& errore) {
                EXPECT_EQ(errore.Number(), 13);
            }
        }
    }
}
