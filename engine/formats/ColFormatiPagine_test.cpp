/*
 * Exercises the page format collection from the built-in "[Default]" to loads from a real
 * "Formati.mdb", checking both the resulting formats and what the engine logs or reports. Each
 * fixture test starts with a test engine attached and "[Default]" already built; private members
 * are reached through ProvaFormati. The first group works on formats added by hand: keys and
 * positions, the search for a page's format, and the background cache. The second group writes a
 * database with Crea, then loads it with CaricaFormati and compares the keys in order. Log lines,
 * progress and error numbers are gathered by the same engine object, so a test that counts them
 * per load or per case clears them first.
 */
#include "engine/formats/ColFormatiPagine.h"

#include "components/log/ObjLogs.h"

#include "common/NumeroSettimana.h"
#include "common/VelmoraError.h"
#include "engine/formats/ManutenzioneFormati.h"
#include "engine/formats/testsupport/DatabaseFormatiProva.h"
#include "engine/formats/testsupport/MotoreFormatiProva.h"
#include "engine/formats/testsupport/ProvaFormati.h"

#include <QFile>
#include <QSettings>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Base state for all the tests: a collection tied to the test engine and holding "[Default]", so
// every expected key list starts with that entry and a count includes it.
class FormatiProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine has to be attached first, because building "[Default]" also produces the
        // blank sheet under the engine's own folder.
        ProvaFormati::Collega(formati, &motore.engine);
        ProvaFormati::CreaFormatoDiDefault(formati);
    }

    // Gives only the path. The file exists once Crea has written it, which lets the missing-file
    // test use the same path without any setup.
    QString fileDb() const { return motore.cartella.file(QStringLiteral("Formati.mdb")); }

    // Walks the collection's own iterators, so comparing the result with a list checks the order
    // of addition as well as which formats are present.
    QStringList chiavi() const
    {
        QStringList risultato;
        for (const auto& f : formati)
            risultato << f->IDFormato();
        return risultato;
    }

    // Declared before the collection so that it is built first and destroyed last; the collection
    // is attached to the engine inside it.
    MotoreFormatiProva motore;
    ColFormatiPagine formati;
};

TEST_F(FormatiProva, IlFormatoDiDefaultHaIValoriPrevistiEUnFoglioBianco)
{
    ASSERT_EQ(formati.CountFormati(), 1);
    const auto f = formati.ItemFormato(QStringLiteral("[Default]"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Formato(), QStringLiteral("[Default]"));
    EXPECT_EQ(f->Descrizione(), QStringLiteral("Formato di default per le pagine di testo"));
    EXPECT_EQ(f->FontDecimi().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(f->FontDecimi().pointSizeF(), 36);
    EXPECT_EQ(f->FontDodicesimi().pointSizeF(), 30);
    EXPECT_EQ(f->FontCompresso().pointSizeF(), 22);
    EXPECT_TRUE(f->FontDoppiaAltezza().bold());
    EXPECT_TRUE(f->IgnoraComandiGrassettoDecimi() && f->IgnoraComandiGrassettoDoppiaAltezza());
    EXPECT_EQ(f->AltezzaCarattere(), 688);
    EXPECT_EQ(f->LunghezzaModulo(), 66);
    EXPECT_EQ(f->LarghezzaDecimi(), 435);
    EXPECT_EQ(f->LarghezzaDodicesimi(), 362);
    EXPECT_EQ(f->LarghezzaCompresso(), 255);
    EXPECT_EQ(f->MargineSinistro(), 255);
    EXPECT_EQ(f->ElaborazioneTesto(), vletACarattere);
    EXPECT_EQ(f->ContatorePagina()->Caption(), QStringLiteral("Pagina %p di %pt"));
    EXPECT_FALSE(f->ContatorePagina()->Visibile());
    EXPECT_EQ(f->Container_ObjVelmora(), &motore.engine);
    EXPECT_EQ(f->FileImmagine(), motore.path() + QStringLiteral("/ImmaginiFormati/Pagina bianca"));

    // Reads the sheet back from disk through the imaging control, which proves that the file was
    // really written and can be decoded, not just that its path was set.
    ControlloImmagine foglio;
    foglio.Carica(f->FileImmagine());
    EXPECT_EQ(foglio.Larghezza(), 2355);
    EXPECT_EQ(foglio.Altezza(), 3045);
    EXPECT_EQ(foglio.BitsPerPixel(), 1);
    // The expected value has a zero alpha byte. A Pixel result with opaque alpha, 0xFFFFFFFF,
    // would fail here although the colour is the same white.
    EXPECT_EQ(foglio.Pixel(1000, 1000), QRgb(0xFFFFFF));
}

// An integer is a 0-based position, while a string can be a key or a number. With "[Default]" at
// 0, "FFATTABC01IT2" at 1 and "01" at 2, the text "1" matches no key and gives position 1, but
// "01" gives the format with that key at position 2, not the one at position 1.
TEST_F(FormatiProva, ChiaviEPosizioni)
{
    ProvaFormati::AddFormato(formati, ProvaFormati::Formato(QStringLiteral("FFATTABC01IT2")));
    ProvaFormati::AddFormato(formati, ProvaFormati::Formato(QStringLiteral("01")));
    EXPECT_EQ(formati.ItemFormato(0)->IDFormato(), QStringLiteral("[Default]"));
    EXPECT_EQ(formati.ItemFormato(QStringLiteral("1"))->IDFormato(), QStringLiteral("FFATTABC01IT2"));
    EXPECT_EQ(formati.ItemFormato(QStringLiteral("01"))->IDFormato(), QStringLiteral("01"));
    // Valid positions here are 0 to 2, so 3 is the first one past the end. Both it and a negative
    // position give nullptr instead of raising an error.
    EXPECT_EQ(formati.ItemFormato(3), nullptr);
    EXPECT_EQ(formati.ItemFormato(-1), nullptr);
    EXPECT_EQ(formati.ItemFormato(QStringLiteral("ffattabc01it2"))->IDFormato(), QStringLiteral("FFATTABC01IT2"));
    EXPECT_FALSE(ProvaFormati::ExistsFormato(formati, QStringLiteral("nessuno")));
    try {
        // Differs from the key already present only in case, so it must be refused with 457. The
        // count checked afterwards shows that the refused format was not left in the list.
        ProvaFormati::AddFormato(formati, ProvaFormati::Formato(QStringLiteral("fFattAbc01it2")));
        FAIL();
    } catch (const VelmoraError& errore) {
        EXPECT_EQ(errore.Number(), 457);
    }
    EXPECT_EQ(formati.CountFormati(), 3);

    // Removing "[Default]", in whatever case it is written, and removing an unknown key are both
    // silent no-ops; the count must stay at 3.
    formati.RemoveFormato(QStringLiteral("[Default]"));
    formati.RemoveFormato(QStringLiteral("[DEFAULT]"));
    formati.RemoveFormato(QStringLiteral("nessuno"));
    EXPECT_EQ(formati.CountFormati(), 3);
    formati.RemoveFormato(QStringLiteral("ffattabc01it2"));
    EXPECT_EQ(chiavi(), (QStringList{"[Default]", "01"}));
    formati.RemoveAllFormati();
    EXPECT_EQ(chiavi(), QStringList{"[Default]"});
}

// Uses a collection for which "[Default]" was not built, unlike the fixture's own, to show that
// RemoveAllFormati creates the entry and doesn't depend on finding one.
TEST_F(FormatiProva, RemoveAllSuUnaCollezioneVuotaLasciaSoloDefault)
{
    ColFormatiPagine vuota;
    ProvaFormati::Collega(vuota, &motore.engine);
    vuota.RemoveAllFormati();
    ASSERT_EQ(vuota.CountFormati(), 1);
    EXPECT_EQ(vuota.ItemFormato(0)->IDFormato(), QStringLiteral("[Default]"));
}

// One search: the formats present, the request, the key expected and the number of failed attempts
// that are logged. When an ordinary key is found, avvisi is the number of keys tried before it.
struct CasoRicerca {
    const char* nome;
    QStringList presenti;
    const char* tag;
    const char* suddivisione;
    enmLinguaDocumento lingua;
    enmLinguaDocumento linguaDocumento;
    const char* atteso;   // "" nothing
    int avvisi;
};

TEST_F(FormatiProva, RicercaDelFormatoInCinquePassi)
{
    // For "quattro tentativi" the request is FATT, 001, English. The keys with 001 or with IN are
    // missing, so three warnings come before FFATTABC01IT2 is found. Steps that would repeat a key
    // already tried add no warning: with both languages Italian and no subdivision a failed search
    // logs 1, while an English document asked for in Italian logs 2. The shared zero-filled keys
    // are found without warnings for tags starting with capital Z or Y; a lowercase "zeta" gets no
    // such match.
    const CasoRicerca casi[] = {
        {"esatto", {"FFATTABC01001IN2"}, "FATT", "001", vlldInglese, vlldInglese, "FFATTABC01001IN2", 0},
        {"in italiano", {"FFATTABC01IT2"}, "FATT", "", vlldInglese, vlldItaliano, "FFATTABC01IT2", 1},
        {"senza suddivisione", {"FFATTABC01IT2"}, "FATT", "001", vlldItaliano, vlldItaliano, "FFATTABC01IT2", 1},
        {"quattro tentativi", {"FFATTABC01IT2"}, "FATT", "001", vlldInglese, vlldInglese, "FFATTABC01IT2", 3},
        {"lingua del documento tentata", {}, "FATT", "", vlldItaliano, vlldInglese, "", 2},
        {"lingua del documento italiana", {}, "FATT", "", vlldItaliano, vlldItaliano, "", 1},
        {"condiviso Z", {"FZETA000000IT2"}, "ZETA", "", vlldItaliano, vlldItaliano, "FZETA000000IT2", 0},
        {"condiviso Y", {"FYPS000000IT1"}, "YPS", "", vlldItaliano, vlldItaliano, "FYPS000000IT1", 0},
        {"z minuscola", {"Fzeta000000IT2"}, "zeta", "", vlldItaliano, vlldItaliano, "", 1},
        {"nessuno", {"FALTRO00000IT2"}, "FATT", "", vlldItaliano, vlldItaliano, "", 1},
        {"solo retro", {"RFATTABC01IT2"}, "FATT", "", vlldItaliano, vlldItaliano, "", 1},
    };
    for (const CasoRicerca& c : casi) {
        SCOPED_TRACE(c.nome);
        // Back to "[Default]" alone, so that a format added for an earlier case cannot satisfy
        // this one. The engine's lines are cleared for the same reason, since the warnings are
        // counted per case.
        formati.RemoveAllFormati();
        for (const QString& chiave : c.presenti)
            ProvaFormati::AddFormato(formati, ProvaFormati::Formato(chiave));
        motore.righe.clear();
        ObjLogs logDocumento;
        ASSERT_TRUE(logDocumento.InizializzaLog(QStringLiteral("0DOC"), motore.cartella.path(), false));
        QStringList righeDocumento;
        // A lambda connected without a context object runs directly in the emitting call, so the
        // lines are gathered without an event loop.
        QObject::connect(&logDocumento, &ObjLogs::ObjLogsAventoAccodato,
                         [&](const QString& testo, LogTipiEventi) { righeDocumento << testo; });
        const auto trovato = ProvaFormati::Determina(formati, QStringLiteral("ABC"), QStringLiteral("01"), vltdStampa,
                                                     c.linguaDocumento, QLatin1String(c.tag),
                                                     QLatin1String(c.suddivisione), c.lingua, &logDocumento);
        // A search that finds nothing becomes a null QString, which compares equal to the "" in
        // the table.
        EXPECT_EQ(trovato ? trovato->IDFormato() : QString(), QLatin1String(c.atteso));
        // The engine's log carries the routine name before the text. The document's log is matched
        // with "^", so a line that had the prefix there would not be counted.
        EXPECT_EQ(motore.righe.filter(QStringLiteral("DeterminaIDFormato> Impossibile trovare")).size(), c.avvisi);
        // the document's own log has the same warnings without the routine's name
        EXPECT_EQ(righeDocumento.filter(QRegularExpression(QStringLiteral("^Impossibile trovare il formato pagina '")))
                      .size(),
                  c.avvisi);
    }
}

// Compares addresses, not pixels: the same pointer twice means that the second request came from
// the cache and the image was not loaded again.
TEST_F(FormatiProva, GliSfondiSonoCaricatiUnaVoltaPerFormato)
{
    const auto f = formati.ItemFormato(0);
    const auto primo = ProvaFormati::Sfondo(formati, *f);
    const auto secondo = ProvaFormati::Sfondo(formati, *f);
    EXPECT_EQ(primo.get(), secondo.get());
    EXPECT_EQ(primo->Larghezza(), 2355);
    formati.RemoveAllFormati();
    // RemoveAllFormati must drop the cached image too. Since primo still owns the old one, its
    // address cannot be reused for the new image, which makes the inequality a reliable check.
    EXPECT_NE(ProvaFormati::Sfondo(formati, *formati.ItemFormato(0)).get(), primo.get());
}

// ---- load from the database ----

class CaricamentoProva : public FormatiProva {
protected:
    // Writes the front records to "Formati" and the back ones to "FormatiRetro", in list order. A
    // versione of std::nullopt makes a database without a version. The database object goes out of
    // scope on return, before the test asks the collection to open the file.
    void Crea(const QList<QVariantMap>& fronte, const QList<QVariantMap>& retro = {},
              std::optional<QString> versione = QStringLiteral("1.0.0"))
    {
        DatabaseFormatiProva db(fileDb(), versione);
        for (const auto& r : fronte)
            db.Aggiungi(QStringLiteral("Formati"), r);
        for (const auto& r : retro)
            db.Aggiungi(QStringLiteral("FormatiRetro"), r);
    }

    // Five customer codes chosen for the filter: two plain ones, the shared "000", one with a
    // trailing space and one that differs from "ABC" only in case.
    QList<QVariantMap> Clienti()
    {
        return {DatabaseFormatiProva::Record("A1", "ABC"), DatabaseFormatiProva::Record("A2", "XYZ"),
                DatabaseFormatiProva::Record("A3", "000"), DatabaseFormatiProva::Record("A4", "AB "),
                DatabaseFormatiProva::Record("A5", "abc")};
    }
};

TEST_F(CaricamentoProva, IlFormatoLettoHaTuttiICampi)
{
    // The key joins the side letter and the record's parts: F + FA + ABC + 01 + an empty
    // subdivision + IT + 2 gives FFAABC01IT2. The same record in the back table gives RFAABC01IT2.
    // Fields not set below keep the values supplied by Record.
    QVariantMap r = DatabaseFormatiProva::Record("FA", "ABC", "01", "", "IT", 2);
    // Stored without a side letter; the load adds the R, so the front format points to the key of
    // the back format.
    r["RetroFormato"] = "FAABC01IT2";
    r["OrientamentoImmagine"] = "Orizzontale";
    r["TipoElaborazioneTesto"] = 3;
    // Any non-zero number should count as true; -1 must make the page counter visible.
    r["ContatorePaginaAbilitato"] = -1;
    r["DecimiDimesioneCarattere"] = 12.5;
    r["AltezzaCarattere"] = 240.5;
    Crea({r}, {DatabaseFormatiProva::Record("FA", "ABC", "01", "", "IT", 2)});
    ASSERT_TRUE(formati.CaricaFormati(fileDb(), QString()));
    EXPECT_EQ(chiavi(), (QStringList{"[Default]", "FFAABC01IT2", "RFAABC01IT2"}));
    const auto f = formati.ItemFormato(1);
    EXPECT_EQ(f->Formato(), QStringLiteral("FA"));
    EXPECT_EQ(f->IDFormatoRetro(), QStringLiteral("RFAABC01IT2"));
    EXPECT_FALSE(f->FormatoRetro());
    EXPECT_TRUE(formati.ItemFormato(2)->FormatoRetro());
    EXPECT_EQ(formati.ItemFormato(2)->IDFormatoRetro(), QString());
    EXPECT_EQ(f->OrientamentoImmagine(), vlopOrizzontale);
    EXPECT_EQ(f->ElaborazioneTesto(), vlerALunghezza);
    EXPECT_TRUE(f->ContatorePagina()->Visibile());
    EXPECT_EQ(f->ContatorePagina()->Caption(), QStringLiteral("Pag. %p"));
    EXPECT_EQ(f->ContatorePagina()->Font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(f->FontDecimi().pointSizeF(), 12.5);
    // 240.5 lies exactly between two integers; rounding away from zero would give 241.
    EXPECT_EQ(f->AltezzaCarattere(), 240);   // halves to even
    EXPECT_EQ(f->LunghezzaModulo(), 72);
    EXPECT_EQ(f->MargineSuperiore(), 400);
    EXPECT_EQ(f->Container_ObjVelmora(), &motore.engine);
    EXPECT_EQ(f->FileImmagine(), motore.path() + QStringLiteral("/ImmaginiFormati/FFAABC01IT2"));
    EXPECT_EQ(motore.cartella.leggi(QStringLiteral("ImmaginiFormati/FFAABC01IT2")), QByteArray("immagine di FA"));
    // the image goes out through the BLOB writer, with its lines
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("WriteBLOB> Entra")));
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("WriteBLOB> Esce")));
    EXPECT_TRUE(motore.erroriFormato.isEmpty());
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("CaricaFormati> Esce")));
}

// The customer codes given to the load and the keys expected after it, in order of addition.
struct CasoClienti {
    const char* codici;
    QStringList attesi;
};

TEST_F(CaricamentoProva, CaricamentoPerCodiciCliente)
{
    // An empty list loads every record; otherwise "000" is loaded in addition to the codes asked
    // for. Matching respects case, so "ABC" leaves out "abc". Trailing spaces are ignored on both
    // sides: "AB  " finds the record "AB ". Leading ones are not, so in "ABC; XYZ" the second code
    // is " XYZ" and finds nothing. Text with quotes is compared as one code and matches no
    // customer.
    const CasoClienti casi[] = {
        {"", {"[Default]", "FA1ABC01IT2", "FA2XYZ01IT2", "FA3000" "01IT2", "FA4AB01IT2", "FA5abc01IT2"}},
        {"ABC", {"[Default]", "FA1ABC01IT2", "FA3000" "01IT2"}},
        {"AB", {"[Default]", "FA3000" "01IT2", "FA4AB01IT2"}},
        {"ABC;XYZ", {"[Default]", "FA1ABC01IT2", "FA2XYZ01IT2", "FA3000" "01IT2"}},
        {"ABC; XYZ", {"[Default]", "FA1ABC01IT2", "FA3000" "01IT2"}},
        {"AB  ;XYZ", {"[Default]", "FA2XYZ01IT2", "FA3000" "01IT2", "FA4AB01IT2"}},
        {"ABC' OR '1'='1", {"[Default]", "FA3000" "01IT2"}},
    };
    // Written once for all the cases: each load replaces the formats of the previous one, so the
    // lists do not build up.
    Crea(Clienti());
    for (const CasoClienti& c : casi) {
        SCOPED_TRACE(c.codici);
        ASSERT_TRUE(formati.CaricaFormati(fileDb(), QLatin1String(c.codici)));
        EXPECT_EQ(chiavi(), c.attesi);
    }
}

TEST_F(CaricamentoProva, LAvanzamentoContaOgniRecordAncheQuelliSaltati)
{
    QList<QVariantMap> fronte;
    // The growing number gives each record its own name, C0 to C3; without it the two "ABC"
    // records would have the same key.
    for (const char* sigla : {"ABC", "XYZ", "XYZ", "ABC"})
        fronte << DatabaseFormatiProva::Record(QStringLiteral("C") + QString::number(fronte.size()), sigla);
    Crea(fronte, {DatabaseFormatiProva::Record("R", "ABC")});
    ASSERT_TRUE(formati.CaricaFormati(fileDb(), QStringLiteral("ABC")));
    QList<int> percentuali;
    // Keeps only the messages about records, because the weekly maintenance can report progress
    // through the same list.
    for (const auto& a : motore.avanzamenti)
        if (a.first.startsWith(QStringLiteral("Caricamento formato")))
            percentuali << a.second;
    // The two "XYZ" records are filtered out but still advance the bar. The front values agree
    // with 30 + 25 * i / 4, halves to even: 36.25 gives 36, 42.5 gives 42, 48.75 gives 49, then
    // 55. The single back record brings it to 65.
    EXPECT_EQ(percentuali, (QList<int>{36, 42, 49, 55, 65}));
    EXPECT_EQ(motore.avanzamenti[0].first, QStringLiteral("Caricamento formato 'Formato C0' in corso..."));
    EXPECT_EQ(motore.avanzamenti[4].first, QStringLiteral("Caricamento formato retro 'Formato R' in corso..."));
}

// The version is checked before the collection is emptied, so FPRIMA is still there after the
// refusal. The failure is reported through the engine's error and its log, without an exception.
TEST_F(CaricamentoProva, VersioneErrataNonToccaLaCollezione)
{
    ProvaFormati::AddFormato(formati, ProvaFormati::Formato(QStringLiteral("FPRIMA")));
    Crea(Clienti(), {}, QStringLiteral("1.0.1"));
    EXPECT_FALSE(formati.CaricaFormati(fileDb(), QString()));
    EXPECT_EQ(chiavi(), (QStringList{"[Default]", "FPRIMA"}));
    EXPECT_EQ(motore.erroriVelmora, QList<int>{3});
    EXPECT_EQ(motore.engine.ErroreVelmora(), ovl_VersioneDatabaseFormatiErrata);
    EXPECT_TRUE(motore.HaRiga(QStringLiteral(
        "CaricaFormati> Versione del database errata. Versione database '1.0.1'. Versione classe '1.0.0'")));
    EXPECT_FALSE(motore.HaRiga(QStringLiteral("CaricaFormati> Esce")));
}

// Unlike a wrong version, a database whose version cannot be read, or a file that is no database,
// leaves only "[Default]": FPRIMA is lost even though the load returns false.
TEST_F(CaricamentoProva, SenzaVersioneONonDatabaseRestaSoloDefault)
{
    ProvaFormati::AddFormato(formati, ProvaFormati::Formato(QStringLiteral("FPRIMA")));
    Crea(Clienti(), {}, std::nullopt);
    EXPECT_FALSE(formati.CaricaFormati(fileDb(), QString()));
    EXPECT_EQ(chiavi(), QStringList{"[Default]"});
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("CaricaFormati> Errore nell'apertura del database '") + fileDb()));

    const QString testo = motore.cartella.scrivi(QStringLiteral("Testo.mdb"), "non un database");
    EXPECT_FALSE(formati.CaricaFormati(testo, QString()));
    EXPECT_EQ(chiavi(), QStringList{"[Default]"});
}

// No database is created here, so the path leads to nothing. This case raises an error, whereas
// the other failed loads tested here return false.
TEST_F(CaricamentoProva, FileMancanteSollevaLErrore53)
{
    try {
        formati.CaricaFormati(fileDb(), QString());
        FAIL();
    } catch (const VelmoraError& errore) {
        EXPECT_EQ(errore.Number(), 53);
        EXPECT_EQ(errore.Description(), QStringLiteral("Impossibile trovare il file"));
    }
}

TEST_F(CaricamentoProva, ServerOccupatoRifiuta)
{
    // A valid database is in place, so the refusal can only come from the busy flag set on the
    // next line.
    Crea(Clienti());
    ProvaObjVelmora::setServerOccupato(motore.engine, true);
    EXPECT_FALSE(formati.CaricaFormati(fileDb(), QString()));
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("CaricaFormati> Server occupato")));
    EXPECT_EQ(formati.CountFormati(), 1);
}

// Each record departs from the norm in one way. An empty image or an unusable file name costs the
// format only its image; a null "RigheModulo" or a duplicate key costs the whole format, and the
// load still succeeds.
TEST_F(CaricamentoProva, RecordParticolari)
{
    QVariantMap senzaImmagine = DatabaseFormatiProva::Record("VU", "ABC");
    senzaImmagine["Immagine"] = QByteArray();
    QVariantMap nullo = DatabaseFormatiProva::Record("NU", "ABC");
    nullo["RigheModulo"] = QVariant();
    // The lowercase language stays as written in the key, FINABC01in2, but is not recognised as
    // English, so Lingua comes out Italian.
    QVariantMap inglese = DatabaseFormatiProva::Record("IN", "ABC", "01", "", "in");
    // another key whose parts join to the same text
    QVariantMap doppio = DatabaseFormatiProva::Record("I", "NAB", "C01", "", "in");
    // The slash becomes part of the key, F/ABC01IT2, which as a file name would point into a
    // subfolder "F". The format is kept with an empty image path and no such folder may appear.
    QVariantMap percorso = DatabaseFormatiProva::Record("/", "ABC");
    Crea({senzaImmagine, nullo, inglese, doppio, percorso});
    ASSERT_TRUE(formati.CaricaFormati(fileDb(), QString()));
    EXPECT_EQ(chiavi(), (QStringList{"[Default]", "FVUABC01IT2", "FINABC01in2", "F/ABC01IT2"}));
    EXPECT_EQ(formati.ItemFormato(1)->FileImmagine(), QString());
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("WriteBLOB> Il campo 'Immagine' è vuoto")));
    EXPECT_EQ(formati.ItemFormato(2)->Lingua(), vlldItaliano);
    EXPECT_EQ(formati.ItemFormato(QStringLiteral("FINABC01IN2"))->IDFormato(), QStringLiteral("FINABC01in2"));
    EXPECT_EQ(formati.ItemFormato(3)->FileImmagine(), QString());
    EXPECT_FALSE(QFile::exists(motore.cartella.file(QStringLiteral("ImmaginiFormati/F"))));
    // One error for the empty image and one for the name with the slash. The duplicate key is only
    // logged.
    EXPECT_EQ(motore.erroriFormato, (QList<int>{1, 1}));
    EXPECT_TRUE(motore.HaRiga(QStringLiteral("AddFormato> L'ID del formato è già stato inserito nell'insieme: FINABC01in2")));
}

// The image files take no sync of their own: what a system crash may leave of one (nothing, a short file, the
// right size with other bytes) is written again from the field at the next load, never used as it stands.
TEST_F(CaricamentoProva, UnaImmagineLasciataAMetaDaUnCrashVieneRiscrittaAlCaricamento)
{
    QVariantMap r = DatabaseFormatiProva::Record("FA", "ABC");
    const QByteArray campo = QByteArray(70000, 'i') + "fine";
    r["Immagine"] = campo;
    Crea({r});
    // The field is 70004 bytes long. The leftovers are an empty file, its first 32768 bytes, and
    // 70004 zero bytes; the last has the right length, so comparing sizes would not be enough to
    // detect it.
    const QByteArray resti[] = {QByteArray(), campo.left(32768), QByteArray(campo.size(), '\0')};
    for (const QByteArray& resto : resti) {
        SCOPED_TRACE(resto.size());
        // Each pass puts the damaged file back, since the load of the previous pass has already
        // restored the good one.
        motore.cartella.scrivi(QStringLiteral("ImmaginiFormati/FFAABC01IT2"), resto);
        ASSERT_TRUE(formati.CaricaFormati(fileDb(), QString()));
        EXPECT_EQ(formati.ItemFormato(QStringLiteral("FFAABC01IT2"))->FileImmagine(),
                  motore.path() + QStringLiteral("/ImmaginiFormati/FFAABC01IT2"));
        EXPECT_EQ(motore.cartella.leggi(QStringLiteral("ImmaginiFormati/FFAABC01IT2")), campo);
    }
}

// The week number saved by the first load is what stops the second from repeating the maintenance.
TEST_F(CaricamentoProva, LaManutenzioneSettimanaleCorreUnaVoltaPerSettimana)
{
    Crea(Clienti());
    const int settimana = NumeroSettimana(QDate::currentDate());
    ASSERT_TRUE(formati.CaricaFormati(fileDb(), QString()));
    EXPECT_EQ(ManutenzioneFormati::LeggiSegno(), settimana);
    // Compaction is the last progress reported, so the maintenance runs after the formats have
    // been read.
    EXPECT_EQ(motore.avanzamenti.last().first, QStringLiteral("Compattazione database 'Formati.mdb' in corso..."));
    // Drops the messages of the first load, so that a repair found below can only come from the
    // second.
    motore.avanzamenti.clear();
    ASSERT_TRUE(formati.CaricaFormati(fileDb(), QString()));
    for (const auto& a : motore.avanzamenti)
        EXPECT_FALSE(a.first.startsWith(QStringLiteral("Riparazione")));
    // Five records plus "[Default]": the second load reads the formats again in full and replaces
    // the earlier ones.
    EXPECT_EQ(formati.CountFormati(), 6);
}

} // namespace
