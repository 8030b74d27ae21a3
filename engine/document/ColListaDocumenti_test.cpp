/*
 * Checks the engine's document list against a real folder on disk. A test builds a private file in
 * memory, writes it to a temporary folder and has it filed through the import of its channel, then
 * compares what the list, the channel queues, the log and the folder hold. Reload is checked by
 * preparing a second engine on the same folder, so what it knows can only come from the files the
 * first one wrote. Removal needs the server flag to be free, so the tests that delete clear it
 * first. Refused input is expected to leave both the list and the folder as they were.
 */
#include "engine/document/ColListaDocumenti.h"

#include "common/ListaTesto.h"
#include "common/PasswordProtetta.h"
#include "common/VelmoraError.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/TestataFileDocumento.h"
#include "engine/document/testsupport/FilePrivatoDiProva.h"
#include "engine/document/testsupport/ProvaDocumenti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The order of the members matters: they are built from top to bottom, so the folder exists before
// the engine is prepared on it and the log is attached last. They are destroyed the other way
// round, so the engine goes before its folder.
class ListaDocumenti : public ::testing::Test {
protected:
    CartellaTemporanea cartella;
    ObjVelmora engine;
    ColListaDocumenti& lista = ProvaDocumenti::Prepara(engine, cartella.path());
    // Lines are collected from here on, in the order they are logged, which is why the tests can
    // read last() as the outcome of the latest call.
    std::shared_ptr<QStringList> log = ProvaDocumenti::Registra(ProvaObjVelmora::objLog(engine));

    // Private files go into the root of the temporary folder, not into FileDocumenti, so they
    // don't show up when a test lists that folder to prove that nothing was filed.
    QString Privato(const QString& nome, const FilePrivatoDiProva& file) { return cartella.scrivi(nome, file.bytes()); }
    // With no name it gives the folder itself, without a trailing slash, ready for QDir; with a
    // name it gives the path of that file.
    QString Documenti(const QString& nome = QString()) const
    {
        return cartella.path() + QStringLiteral("/FileDocumenti") + (nome.isEmpty() ? QString() : QLatin1Char('/') + nome);
    }
    // Bodies lie in subfolders, which a listing of FileDocumenti with QDir::Files doesn't enter. A
    // test that must prove a body is gone has to ask for it by this path or the next.
    QString Cdo(const QString& id) const { return Documenti(QStringLiteral("FileCorpiOriginali/") + id + ".cdo"); }
    QString Cdi(const QString& id) const { return Documenti(QStringLiteral("FileCorpiImmagini/") + id + ".cdi"); }
    // Matches a whole log line, not part of one: contains() on a string list compares complete
    // elements, so the prefix before '>' has to be given too.
    bool Registrato(const QString& testo) const { return log->contains(testo); }
};

// What differs from channel to channel in the tests that run over all three; nome also serves as
// the id of the document, so "fax" is filed as "0fax".
struct Canale {
    const char* nome;
    enmTipoDocumento tipo;
    const char* estensione;
};
const Canale canali[] = {
    {"fax", vltdFax, ".hfx"},
    {"stampa", vltdStampa, ".hst"},
    {"email", vltdEmail, ".hem"},
};

// Goes by the type asked for, not by what the file contains. Any type other than fax and print
// falls to the e-mail import.
ObjDocumento* Importa(ColListaDocumenti& lista, enmTipoDocumento tipo, const QString& file)
{
    switch (tipo) {
    case vltdFax: return ProvaDocumenti::ImportaFax(lista, file);
    case vltdStampa: return ProvaDocumenti::ImportaStampa(lista, file);
    default: return ProvaDocumenti::ImportaEmail(lista, file);
    }
}

// Must pair types and files as Importa does, default included; otherwise a file would reach the
// import of another channel and be refused for its type.
FilePrivatoDiProva FileDiCanale(enmTipoDocumento tipo, const QString& id)
{
    switch (tipo) {
    case vltdFax: return FilePrivatoDiProva::Fax(id);
    case vltdStampa: return FilePrivatoDiProva::Stampa(id);
    default: return FilePrivatoDiProva::Email(id);
    }
}

// Files one document for each channel, then compares the header rows of each with those of its
// reloaded twin, so a field lost in writing or reading shows up without being named here.
TEST_F(ListaDocumenti, ArchiviazioneERicaricaPerOgniCanale)
{
    int accodati = 0;
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoAccodato, [&](ObjDocumento*) { ++accodati; });
    for (const auto& canale : canali) {
        SCOPED_TRACE(canale.nome);
        // The id in the private file is "1fax", and the engine puts a "0" in front when filing, so
        // the document is found as "01fax".
        const QString id = QStringLiteral("1") + QString::fromLatin1(canale.nome);
        ObjDocumento* d = Importa(lista, canale.tipo, Privato(QStringLiteral("Prv_") + id, FileDiCanale(canale.tipo, id)));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->IdDocumento(), QStringLiteral("0") + id);
        EXPECT_EQ(d->TipoDocumento(), canale.tipo);
        EXPECT_EQ(d->StatoDocumento(), vlsdInCoda);
        EXPECT_EQ(d->VersioneFileDocumento(), QStringLiteral("05.03.26"));
        EXPECT_EQ(lista.ItemDocumento(d->IdDocumento()), d);
        EXPECT_TRUE(QFileInfo::exists(Documenti(d->IdDocumento() + QString::fromLatin1(canale.estensione))));
        EXPECT_TRUE(QFileInfo::exists(Cdo(d->IdDocumento())));
        EXPECT_TRUE(QFileInfo::exists(Cdi(d->IdDocumento())));
        EXPECT_EQ(d->Container_ObjVelmora(), &engine);
    }
    // The signal is raised once for each document filed, whatever its channel.
    EXPECT_EQ(accodati, 3);
    EXPECT_TRUE(ProvaDocumenti::ListaFax(engine).FaxInCoda()->ExistsDocumento(QStringLiteral("01fax")));
    EXPECT_TRUE(ProvaDocumenti::ListaStampe(engine).StampeInCoda()->ExistsDocumento(QStringLiteral("01stampa")));
    EXPECT_TRUE(ProvaDocumenti::ListaEmail(engine).EmailInCoda()->ExistsDocumento(QStringLiteral("01email")));
    ObjDocumento* fax = lista.ItemDocumento(QStringLiteral("01fax"));
    EXPECT_EQ(fax->DestinazioneDocumento(), vlddFaxModem);
    EXPECT_TRUE(ProvaDocumenti::MarcatoPerFileRiepilogo(*fax));
    EXPECT_EQ(fax->DatiFaxModem()->OraRichiestaInizioInvio(), QStringLiteral("08.30"));
    EXPECT_EQ(fax->DatiFaxModem()->NotaFrontespizio(9), QStringLiteral("Nota 9"));
    EXPECT_EQ(lista.ItemDocumento(QStringLiteral("01stampa"))->DatiStampa()->FronteRetro(), vlsfrOrizzontale);
    EXPECT_EQ(lista.ItemDocumento(QStringLiteral("01email"))->DestinazioneDocumento(), vlddNessuna);

    // A second engine on the same folder reloads the three documents as they were written.
    ObjVelmora secondo;
    // The first engine stays alive with its own copies in memory, so the loop below can set the
    // two lists side by side.
    ColListaDocumenti& riletta = ProvaDocumenti::Prepara(secondo, cartella.path());
    ProvaDocumenti::ControllaCaricaDocumenti(riletta);
    ASSERT_EQ(riletta.CountDocumenti(), 3);
    PasswordProtetta password(cartella.path());
    for (const auto& originale : lista) {
        SCOPED_TRACE(originale->IdDocumento().toStdString());
        ObjDocumento* ricaricato = riletta.ItemDocumento(originale->IdDocumento());
        ASSERT_NE(ricaricato, nullptr);
        // Both headers are written afresh from the objects with the same PasswordProtetta, so
        // differing rows point to differing fields and not to the way the file was saved.
        QStringList prima = ListaTesto::Righe(TestataFileDocumento::Scrivi(*originale, password));
        QStringList dopo = ListaTesto::Righe(TestataFileDocumento::Scrivi(*ricaricato, password));
        // The index counts from zero, so this is the 85th row. A row added to the header before it
        // shifts the password, and both this index and the next must move with it.
        prima.removeAt(84);   // the protected password differs at every writing
        dopo.removeAt(84);
        EXPECT_EQ(prima, dopo);
        // Makes up for the row dropped above: the protected texts can't be compared, but the
        // password read back from them can.
        EXPECT_EQ(ricaricato->DatiEmail()->AccountPassword(), originale->DatiEmail()->AccountPassword());
    }
    EXPECT_EQ(riletta.ItemDocumento(QStringLiteral("01email"))->DatiEmail()->AccountPassword(), QStringLiteral("s3greta!"));
    QFile testataEmail(Documenti(QStringLiteral("01email.hem")));
    ASSERT_TRUE(testataEmail.open(QIODevice::ReadOnly));
    // The clear password has just been read back by the second engine; here it must not appear as
    // such in the header on disk.
    EXPECT_FALSE(testataEmail.readAll().contains("s3greta!"));
}

// An e-mail private file has to carry the print type: given 3 instead, it is refused with the
// message about print, not with one about e-mail.
TEST_F(ListaDocumenti, EmailRichiedeIlTipoStampaNelFile)
{
    EXPECT_EQ(ProvaDocumenti::ImportaEmail(lista, Privato(QStringLiteral("Prv_3"), FilePrivatoDiProva::Email(QStringLiteral("3"), 3))),
              nullptr);
    // Only the end of the message is compared, since the part before it names a file in the
    // temporary folder.
    EXPECT_TRUE(log->last().endsWith(QStringLiteral("' non è del tipo stampa")));
    EXPECT_EQ(ProvaDocumenti::ImportaFax(lista, Privato(QStringLiteral("Prv_4"), FilePrivatoDiProva::Stampa(QStringLiteral("4")))),
              nullptr);
    EXPECT_TRUE(log->last().endsWith(QStringLiteral("' non è del tipo fax")));
    EXPECT_EQ(lista.CountDocumenti(), 0);
    EXPECT_TRUE(QDir(Documenti()).entryList(QDir::Files).isEmpty());
}

// The leading "0" is added to an empty id as well, so "" gives "0", a usable id and file name.
TEST_F(ListaDocumenti, IdVuotoDiventaZero)
{
    ObjDocumento* d = ProvaDocumenti::ImportaStampa(lista, Privato(QStringLiteral("Prv_"), FilePrivatoDiProva::Stampa(QString())));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->IdDocumento(), QStringLiteral("0"));
}

// An id is unique across the channels, not just within one. The e-mail with id 5 would have had a
// header of its own, 05.hem, but is refused because a print already holds 05.
TEST_F(ListaDocumenti, ArchiviazioneRifiutaUnIdGiaElencatoSenzaToccareISuoiFile)
{
    ASSERT_NE(ProvaDocumenti::ImportaStampa(lista, Privato(QStringLiteral("a"), FilePrivatoDiProva::Stampa(QStringLiteral("5")))),
              nullptr);
    // Header and body are kept as bytes before the second import, so a file rewritten under the
    // same name would be noticed even though the list still counts one document.
    const QByteArray testata = cartella.leggi(QStringLiteral("FileDocumenti/05.hst"));
    const QByteArray corpo = cartella.leggi(QStringLiteral("FileDocumenti/FileCorpiOriginali/05.cdo"));
    // Same id but other text, so that writing it over the first could not leave identical files
    // behind.
    FilePrivatoDiProva altro = FilePrivatoDiProva::Stampa(QStringLiteral("5"), QStringLiteral("ZEBRA"));
    EXPECT_EQ(ProvaDocumenti::ImportaStampa(lista, Privato(QStringLiteral("b"), altro)), nullptr);
    EXPECT_EQ(ProvaDocumenti::ImportaEmail(lista, Privato(QStringLiteral("c"), FilePrivatoDiProva::Email(QStringLiteral("5")))),
              nullptr);
    EXPECT_EQ(lista.CountDocumenti(), 1);
    EXPECT_EQ(cartella.leggi(QStringLiteral("FileDocumenti/05.hst")), testata);
    EXPECT_EQ(cartella.leggi(QStringLiteral("FileDocumenti/FileCorpiOriginali/05.cdo")), corpo);
    EXPECT_FALSE(QFileInfo::exists(Documenti(QStringLiteral("05.hem"))));
}

// A filing that breaks off midway must take back what it has already written, or the next reload
// would meet half a document.
TEST_F(ListaDocumenti, ArchiviazioneFallitaNonLasciaFile)
{
    // Has the original section but no image section. The original body is made first, so the
    // failure comes when part of the work is already done, and 06.cdo is the file most likely to
    // be left over.
    FilePrivatoDiProva senzaImmagine = FilePrivatoDiProva::Comune(2, QStringLiteral("6"));
    senzaImmagine.valore(QStringLiteral("x"), QStringLiteral("\"Ufficio\""));
    for (const char* v : {"2", "0", "0", "0", "0", "0", "0", "0", "0", "1"})
        senzaImmagine.valore(QStringLiteral("x"), QString::fromLatin1(v));
    senzaImmagine.sezione(QStringLiteral("[InizioFormatoOriginale]"), {QStringLiteral("testo")},
                          QStringLiteral("[FineFormatoOriginale]"));
    EXPECT_EQ(ProvaDocumenti::ImportaStampa(lista, Privato(QStringLiteral("p"), senzaImmagine)), nullptr);
    EXPECT_EQ(ProvaDocumenti::ImportaStampa(
                  lista, Privato(QStringLiteral("q"), FilePrivatoDiProva::Comune(2, QStringLiteral("7"), QStringLiteral("256")))),
              nullptr);
    EXPECT_EQ(lista.CountDocumenti(), 0);
    EXPECT_TRUE(QDir(Documenti()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Cdo(QStringLiteral("06"))));
    EXPECT_FALSE(QFileInfo::exists(Cdi(QStringLiteral("06"))));
}

// The id becomes part of file names, so it must not contain separators or control characters. With
// the first one the header would be FileDocumenti/0/../../fuori.hst, which leads out of
// FileDocumenti into the folder above it.
TEST_F(ListaDocumenti, IdCheNonSonoNomiSempliciSonoRifiutati)
{
    for (const char* id : {"/../../fuori", "a/b", "a\\b", "x\ty"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(ProvaDocumenti::ImportaStampa(lista, Privato(QStringLiteral("p"), FilePrivatoDiProva::Stampa(QString::fromLatin1(id)))),
                  nullptr);
    }
    EXPECT_EQ(lista.CountDocumenti(), 0);
    EXPECT_TRUE(QDir(Documenti()).entryList(QDir::Files).isEmpty());
}

// Keys that look alike are told apart here: a plain whole number picks by position, counted from
// zero in the order of filing, and anything else is searched as an id.
TEST_F(ListaDocumenti, SoloUnInteroSempliceEUnaPosizione)
{
    for (const char* id : {"", "1", "X", "12"})
        ASSERT_NE(ProvaDocumenti::ImportaStampa(
                      lista, Privato(QStringLiteral("p"), FilePrivatoDiProva::Stampa(QString::fromLatin1(id)))),
                  nullptr);
    // ids: "0", "01", "0X", "012"
    struct Caso {
        const char* chiave;
        const char* atteso;   // nullptr: none
    };
    // "1" is the second document, "01", while "01" itself is an id because of its leading zero.
    // "0x" finds "0X", so ids ignore case. "4" is one past the end, and the twenty-digit number
    // fits no 64-bit integer; both give nothing and no error. Signs, blanks and decimals make a
    // key an id, which here doesn't exist.
    const Caso casi[] = {
        {"0", "0"},   {"1", "01"},   {"3", "012"},  {"4", nullptr}, {"01", "01"},   {"012", "012"},
        {"0x", "0X"}, {"+1", nullptr}, {" 1", nullptr}, {"1.0", nullptr}, {"-1", nullptr}, {"99999999999999999999", nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.chiave);
        ObjDocumento* d = lista.ItemDocumento(QString::fromLatin1(c.chiave));
        // An empty text can stand for "none" because no filed document has an empty id: the first
        // one, filed with "", is called "0".
        EXPECT_EQ(d ? d->IdDocumento() : QString(), QString::fromLatin1(c.atteso ? c.atteso : ""));
        EXPECT_EQ(lista.ExistsDocumento(QString::fromLatin1(c.chiave)), c.atteso != nullptr);
    }
    // A number given as such is a position too, with no text to interpret: 2 is the third
    // document.
    EXPECT_EQ(lista.ItemDocumento(2)->IdDocumento(), QStringLiteral("0X"));
}

// The two refusals differ: a missing id throws error 5, while a repeated one is only logged and
// the list stays as it was.
TEST_F(ListaDocumenti, AddDocumentoRifiutaIdVuotiERipetuti)
{
    auto vuoto = std::make_shared<ObjDocumento>();
    // Blanks alone count as no id.
    ProvaDocumenti::setIdDocumento(*vuoto, QStringLiteral("  "));
    try {
        ProvaDocumenti::AddDocumento(lista, vuoto, false);
        FAIL();
    } catch (const VelmoraError& e) {
        EXPECT_EQ(e.Number(), 5);
        EXPECT_EQ(e.Description(), QStringLiteral("L'identificativo del documento non è stato specificato"));
    }
    auto primo = std::make_shared<ObjDocumento>();
    ProvaDocumenti::setIdDocumento(*primo, QStringLiteral("0"));
    ProvaDocumenti::setTipoDocumento(*primo, vltdStampa);
    auto secondo = std::make_shared<ObjDocumento>();
    ProvaDocumenti::setIdDocumento(*secondo, QStringLiteral("5"));
    auto doppio = std::make_shared<ObjDocumento>();
    ProvaDocumenti::setIdDocumento(*doppio, QStringLiteral("0"));
    ProvaDocumenti::AddDocumento(lista, primo, false);
    ProvaDocumenti::AddDocumento(lista, secondo, false);
    // Returns normally although "0" is taken, so a caller can't tell from the call itself that the
    // document was not added; the count and the log show it.
    ProvaDocumenti::AddDocumento(lista, doppio, false);
    EXPECT_EQ(lista.CountDocumenti(), 2);
    EXPECT_TRUE(Registrato(QStringLiteral("AddDocument> Questa chiave è già associata ad un elemento dell'insieme")));
    EXPECT_FALSE(engine.ServerOccupato());  // the busy window leaves the flag as it found it
    EXPECT_EQ(ProvaDocumenti::ListaStampe(engine).StampeInCoda()->CountDocumenti(), 1);
}

// A listener can forbid a removal, and then the document must stay in the list, in its queue and
// on disk.
TEST_F(ListaDocumenti, EliminazioneVetataLasciaTutto)
{
    ObjDocumento* d = ProvaDocumenti::ImportaFax(lista, Privato(QStringLiteral("p"), FilePrivatoDiProva::Fax(QStringLiteral("8"))));
    ASSERT_NE(d, nullptr);
    // A busy server refuses removals before any document is touched. Without this line most checks
    // below could hold without the veto ever being asked for.
    ProvaObjVelmora::setServerOccupato(engine, false);
    auto righeDocumento = ProvaDocumenti::Registra(ProvaDocumenti::LogDocumento(*d));
    // The listener answers through the reference: setting it to true cancels the removal.
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoEliminazione, [](ObjDocumento*, bool& annulla) { annulla = true; });
    lista.RemoveDocumento(QStringLiteral("08"));
    EXPECT_EQ(lista.CountDocumenti(), 1);
    EXPECT_TRUE(ProvaDocumenti::ListaFax(engine).FaxInCoda()->ExistsDocumento(QStringLiteral("08")));
    EXPECT_TRUE(QFileInfo::exists(Documenti(QStringLiteral("08.hfx"))));
    EXPECT_TRUE(QFileInfo::exists(Cdo(QStringLiteral("08"))));
    // The document's log gets the deletion line even when the removal is vetoed, followed by the
    // one that says it was cancelled.
    ASSERT_EQ(righeDocumento->size(), 2);
    EXPECT_TRUE(righeDocumento->at(0).startsWith(QStringLiteral("Documento eliminato il '")));
    EXPECT_EQ(righeDocumento->at(1), QStringLiteral("Eliminazione del documento annullata"));
    EXPECT_FALSE(log->last().startsWith(QStringLiteral("RemoveDocumento> Esce")));
}

// The files of an e-mail are spread over several folders, and all of them are found from its id.
// The test creates those that filing alone doesn't leave there.
TEST_F(ListaDocumenti, EliminazioneCancellaOgniFileDelDocumento)
{
    const QString pdf = cartella.path() + QStringLiteral("/pdf");
    QDir().mkpath(pdf);
    ProvaDocumenti::ProprietaEmail(engine).setPercorsoFilePdf(pdf);
    ObjDocumento* d = ProvaDocumenti::ImportaEmail(lista, Privato(QStringLiteral("p"), FilePrivatoDiProva::Email(QStringLiteral("9"))));
    ASSERT_NE(d, nullptr);
    cartella.scrivi(QStringLiteral("pdf/09.pdf"), "pdf");
    cartella.scrivi(QStringLiteral("pdf/09.log"), "log");
    // Another id in the same PDF folder, to show that the removal picks files by name and doesn't
    // empty the folder.
    cartella.scrivi(QStringLiteral("pdf/10.pdf"), "altro");
    cartella.scrivi(QStringLiteral("FileDocumenti/FileBodyEmail/09.bdy"), "corpo");
    cartella.scrivi(QStringLiteral("TmpVelSrv/09/Pag_001.txt"), "pagina");
    // Windows refuses to delete a read-only file, so the removal has to cope with the attribute
    // and not just call delete.
    QFile::setPermissions(Cdi(QStringLiteral("09")), QFileDevice::ReadOwner);
    ProvaObjVelmora::setServerOccupato(engine, false);
    QString eliminato;
    // This signal carries the id as text, unlike the one before the removal, which hands over the
    // document.
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoEliminato, [&](const QString& id) { eliminato = id; });
    lista.RemoveDocumento(QStringLiteral("09"));
    EXPECT_EQ(eliminato, QStringLiteral("09"));
    EXPECT_EQ(lista.CountDocumenti(), 0);
    // The document must leave both the channel's full list and its queue; a leftover in either
    // would still offer a document whose files are gone.
    EXPECT_EQ(ProvaDocumenti::ListaEmail(engine).CountDocumenti(), 0);
    EXPECT_EQ(ProvaDocumenti::ListaEmail(engine).EmailInCoda()->CountDocumenti(), 0);
    for (const QString& file : {Documenti(QStringLiteral("09.hem")), Cdo(QStringLiteral("09")), Cdi(QStringLiteral("09")),
                                pdf + QStringLiteral("/09.pdf"), pdf + QStringLiteral("/09.log"),
                                Documenti(QStringLiteral("FileBodyEmail/09.bdy")),
                                cartella.path() + QStringLiteral("/TmpVelSrv/09")}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(QFileInfo::exists(file));
    }
    EXPECT_TRUE(QFileInfo::exists(pdf + QStringLiteral("/10.pdf")));
    EXPECT_EQ(log->last(), QStringLiteral("RemoveDocumento> Esce. IdDocumento '09'"));
}

// A header is a file that can be edited, so the paths it holds must not decide what gets deleted.
// The body file named there lies outside the engine's folders and has to survive the removal.
TEST_F(ListaDocumenti, EliminazioneNonUsaIPercorsiDellaTestata)
{
    ObjDocumento* d = ProvaDocumenti::ImportaEmail(lista, Privato(QStringLiteral("p"), FilePrivatoDiProva::Email(QStringLiteral("2"))));
    ASSERT_NE(d, nullptr);
    const QString estraneo = cartella.scrivi(QStringLiteral("importante.txt"), "da tenere");
    // A header that names another file as the e-mail body.
    QByteArray testata = cartella.leggi(QStringLiteral("FileDocumenti/02.hem"));
    testata.replace("\"File di testo del corpo email\",\"\"",
                    "\"File di testo del corpo email\",\"" + estraneo.toUtf8() + "\"");
    cartella.scrivi(QStringLiteral("FileDocumenti/02.hem"), testata);
    // The altered header takes effect only on reading, so a second engine loads it; the first
    // still has the old value in memory.
    ObjVelmora secondo;
    ColListaDocumenti& riletta = ProvaDocumenti::Prepara(secondo, cartella.path());
    ProvaDocumenti::ControllaCaricaDocumenti(riletta);
    // Proves that the replacement above found its text and that the path was read back. If it had
    // not, the foreign file would survive for the wrong reason.
    ASSERT_EQ(riletta.ItemDocumento(QStringLiteral("02"))->DatiEmail()->BodyTextFile(), estraneo);
    ProvaObjVelmora::setServerOccupato(secondo, false);
    riletta.RemoveDocumento(QStringLiteral("02"));
    EXPECT_EQ(riletta.CountDocumenti(), 0);
    EXPECT_TRUE(QFileInfo::exists(estraneo));
}

// An unknown key is an error for the caller, unlike ItemDocumento, which just returns null.
// "0nessuno" is no plain number, so it is searched as an id.
TEST_F(ListaDocumenti, RimozioneDiChiaveInesistenteEErrore5)
{
    ProvaObjVelmora::setServerOccupato(engine, false);
    try {
        lista.RemoveDocumento(QStringLiteral("0nessuno"));
        FAIL();
    } catch (const VelmoraError& e) {
        EXPECT_EQ(e.Number(), 5);
        EXPECT_EQ(e.Description(), QStringLiteral("Non esiste un elemento dell'insieme con la chiave specificata"));
    }
}

// While the server is busy both ways of removing do nothing but log a line. No exception tells the
// caller, even though position 0 exists.
TEST_F(ListaDocumenti, RimozioneRifiutataConServerOccupato)
{
    ASSERT_NE(ProvaDocumenti::ImportaStampa(lista, Privato(QStringLiteral("p"), FilePrivatoDiProva::Stampa(QStringLiteral("1")))),
              nullptr);
    ProvaObjVelmora::setServerOccupato(engine, true);
    lista.RemoveDocumento(0);
    ProvaDocumenti::RemoveAllDocumenti(lista);
    EXPECT_EQ(lista.CountDocumenti(), 1);
    EXPECT_TRUE(Registrato(QStringLiteral("RemoveDocumento> Server occupato")));
    EXPECT_TRUE(Registrato(QStringLiteral("RemoveAllDocumenti> Server occupato")));
}

// Removing while walking the list moves the later documents up one place, so a plain count upwards
// would skip some: with "0" gone, "01" sits at position 0. The veto on "02" also checks that one
// refusal neither stops the walk nor keeps "03".
TEST_F(ListaDocumenti, RemoveAllDocumentiVisitaOgniDocumento)
{
    for (const char* id : {"", "1", "2", "3"})
        ASSERT_NE(ProvaDocumenti::ImportaStampa(
                      lista, Privato(QStringLiteral("p"), FilePrivatoDiProva::Stampa(QString::fromLatin1(id)))),
                  nullptr);
    ProvaObjVelmora::setServerOccupato(engine, false);
    QObject::connect(&engine, &ObjVelmora::ObjDocumentoEliminazione, [](ObjDocumento* d, bool& annulla) {
        annulla = d->IdDocumento() == QStringLiteral("02");
    });
    ProvaDocumenti::RemoveAllDocumenti(lista);
    ASSERT_EQ(lista.CountDocumenti(), 1);
    EXPECT_EQ(lista.ItemDocumento(0)->IdDocumento(), QStringLiteral("02"));
    EXPECT_TRUE(QDir(Documenti()).entryList(QDir::Files) == QStringList{QStringLiteral("02.hst")});
}

// One folder with every kind of leftover, reloaded in one go. Headers that can't be read go to
// quarantine with their bodies, strays are deleted, a repeated id is skipped but stays on disk,
// and the rest is loaded.
TEST_F(ListaDocumenti, RicaricaDiUnaCartellaConFileBuoniDanneggiatiEdEstranei)
{
    for (const auto& canale : canali)
        ASSERT_NE(Importa(lista, canale.tipo,
                          Privato(QStringLiteral("p"), FileDiCanale(canale.tipo, QString::fromLatin1(canale.nome)))),
                  nullptr);
    // A header without bodies is deleted by the check before loading, so each case meant to get as
    // far as the loading needs both files.
    const auto corpi = [this](const QString& id) {
        cartella.scrivi(QStringLiteral("FileDocumenti/FileCorpiOriginali/") + id + ".cdo", "\"r\",\"x\"\r\n");
        cartella.scrivi(QStringLiteral("FileDocumenti/FileCorpiImmagini/") + id + ".cdi", "\"r\",\"x\"\r\n");
    };
    const QByteArray buona = cartella.leggi(QStringLiteral("FileDocumenti/0fax.hfx"));
    // damaged, of a newer version, with its bodies
    cartella.scrivi(QStringLiteral("FileDocumenti/0rotto.hfx"), buona.left(buona.size() / 2));
    corpi(QStringLiteral("0rotto"));
    QByteArray nuova = buona;
    // The replacements rely on the exact quoted text of the header. The upper-case extension used
    // for this file shows that case doesn't matter, and that the name is kept as it is in
    // quarantine.
    nuova.replace("\"05.03.26\"", "\"06.00.00\"");
    nuova.replace("\"0fax\"", "\"0nuova\"");
    cartella.scrivi(QStringLiteral("FileDocumenti/0nuova.HFX"), nuova);
    corpi(QStringLiteral("0nuova"));
    // stored in a state no queue takes, and one only the master takes
    QByteArray attesaPdf = buona;
    // State 5 has no queue to return to, so the document comes back as waiting, in the fax queue.
    attesaPdf.replace("\"0fax\"", "\"0pdf\"").replace("\"Stato documento\",0", "\"Stato documento\",5");
    cartella.scrivi(QStringLiteral("FileDocumenti/0pdf.hfx"), attesaPdf);
    corpi(QStringLiteral("0pdf"));
    QByteArray inUscita = buona;
    // State 1 is kept out of the queue: the fax list takes the document, and a log line reports
    // that its queue is unknown.
    inUscita.replace("\"0fax\"", "\"0uscita\"").replace("\"Stato documento\",0", "\"Stato documento\",1");
    cartella.scrivi(QStringLiteral("FileDocumenti/0uscita.hfx"), inUscita);
    corpi(QStringLiteral("0uscita"));
    // the same id twice
    cartella.scrivi(QStringLiteral("FileDocumenti/0zcopia.hst"), buona);
    corpi(QStringLiteral("0zcopia"));
    // foreign files, a header without bodies, bodies without a header
    cartella.scrivi(QStringLiteral("FileDocumenti/note.txt"), "appunti");
    cartella.scrivi(QStringLiteral("FileDocumenti/0senzacorpi.hst"), buona);
    cartella.scrivi(QStringLiteral("FileDocumenti/FileCorpiOriginali/0orfano.cdo"), "x");
    cartella.scrivi(QStringLiteral("FileDocumenti/FileCorpiImmagini/0orfano.cdi"), "x");

    ObjVelmora secondo;
    ColListaDocumenti& riletta = ProvaDocumenti::Prepara(secondo, cartella.path());
    auto righe = ProvaDocumenti::Registra(ProvaObjVelmora::objLog(secondo));
    QStringList annunci;
    int caricati = 0;
    QObject::connect(&secondo, &ObjVelmora::ObjDocumentoCaricato, [&](ObjDocumento*) { ++caricati; });
    ProvaDocumenti::ControllaCaricaDocumenti(riletta, &annunci);

    EXPECT_EQ(riletta.CountDocumenti(), 5);   // the three filed, 0pdf and 0uscita
    // The signal follows the documents really added; the quarantined and the repeated ones don't
    // raise it.
    EXPECT_EQ(caricati, 5);
    EXPECT_EQ(annunci.first(), QStringLiteral("Controllo dei file documenti in corso..."));
    EXPECT_TRUE(annunci.contains(QStringLiteral("Caricamento documento '0fax.hfx' in corso...")));
    const QString quarantena = Documenti(QStringLiteral("Quarantena/"));
    EXPECT_TRUE(QFileInfo::exists(quarantena + "0rotto.hfx"));
    EXPECT_TRUE(QFileInfo::exists(quarantena + "0nuova.HFX"));
    EXPECT_FALSE(QFileInfo::exists(Documenti(QStringLiteral("0rotto.hfx"))));
    EXPECT_TRUE(righe->contains(QStringLiteral("CaricaDocumento> Esce. Il file '%1' non è valido")
                                    .arg(Documenti(QStringLiteral("0rotto.hfx")))));
    EXPECT_TRUE(righe->contains(QStringLiteral("CaricaDocumento> il documento '0fax' è già stato inserito")));
    // Being a duplicate is no reason for quarantine: its header reads well, so the file stays
    // where it was.
    EXPECT_TRUE(QFileInfo::exists(Documenti(QStringLiteral("0zcopia.hst"))));
    EXPECT_FALSE(QFileInfo::exists(Documenti(QStringLiteral("note.txt"))));
    EXPECT_FALSE(QFileInfo::exists(Documenti(QStringLiteral("0senzacorpi.hst"))));
    EXPECT_FALSE(QFileInfo::exists(Cdo(QStringLiteral("0orfano"))));
    EXPECT_FALSE(QFileInfo::exists(Cdi(QStringLiteral("0orfano"))));
    EXPECT_TRUE(QFileInfo::exists(quarantena + "0rotto.cdo"));
    EXPECT_TRUE(QFileInfo::exists(quarantena + "0rotto.cdi"));
    // The bodies are moved along with the header, not copied, so no orphan remains behind.
    EXPECT_FALSE(QFileInfo::exists(Cdo(QStringLiteral("0rotto"))));

    ObjDocumento* pdf = riletta.ItemDocumento(QStringLiteral("0pdf"));
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->StatoDocumento(), vlsdInCoda);
    EXPECT_TRUE(ProvaDocumenti::ListaFax(secondo).FaxInCoda()->ExistsDocumento(QStringLiteral("0pdf")));
    ColListaFax& fax = ProvaDocumenti::ListaFax(secondo);
    EXPECT_TRUE(fax.ExistsDocumento(QStringLiteral("0uscita")));
    EXPECT_FALSE(fax.FaxInCoda()->ExistsDocumento(QStringLiteral("0uscita")));
    EXPECT_TRUE(righe->contains(QStringLiteral("Coda documento sconosciuta. Documento '0uscita'")));
    // The fax list holds 0fax, 0pdf and 0uscita, its queue only the first two.
    EXPECT_EQ(fax.CountDocumenti(), 3);
    EXPECT_EQ(fax.FaxInCoda()->CountDocumenti(), 2);
}

// A reload must add nothing to a document's log that is already there, and must start a new one
// where it is missing, so that later events have a file to go to.
TEST_F(ListaDocumenti, RicaricaLasciaILogPresentiECreaQuelliMancanti)
{
    for (const auto& canale : canali)
        ASSERT_NE(Importa(lista, canale.tipo,
                          Privato(QStringLiteral("p"), FileDiCanale(canale.tipo, QString::fromLatin1(canale.nome)))),
                  nullptr);
    const QString logStampa = Documenti(QStringLiteral("Logs/0stampa.txt"));
    const QString logFax = Documenti(QStringLiteral("Logs/0fax.txt"));
    ASSERT_TRUE(QFileInfo::exists(logStampa));
    ASSERT_TRUE(QFile::remove(logFax));
    // Taken before the second engine starts, so even one line added by the reload would make the
    // comparison fail.
    const QByteArray primaStampa = cartella.leggi(QStringLiteral("FileDocumenti/Logs/0stampa.txt"));

    ObjVelmora secondo;
    ColListaDocumenti& riletta = ProvaDocumenti::Prepara(secondo, cartella.path());
    ProvaDocumenti::ControllaCaricaDocumenti(riletta);
    ASSERT_EQ(riletta.CountDocumenti(), 3);
    EXPECT_EQ(cartella.leggi(QStringLiteral("FileDocumenti/Logs/0stampa.txt")), primaStampa);
    const QStringList nuovo = ListaTesto::Righe(cartella.leggi(QStringLiteral("FileDocumenti/Logs/0fax.txt")));
    ASSERT_EQ(nuovo.size(), 1) << "a missing log is made with its header";
    EXPECT_TRUE(nuovo[0].endsWith(QStringLiteral(" - 0fax\"")));

    ObjDocumento* stampa = riletta.ItemDocumento(QStringLiteral("0stampa"));
    EXPECT_EQ(stampa->FileLog(), logStampa);
    // One event after the reload gives exactly one more line, which shows that the old log is
    // continued and not begun again.
    ProvaDocumenti::LogDocumento(*stampa)->EventoLog(QStringLiteral("dopo la ricarica"), lgmInformazione);
    const QStringList righe = ListaTesto::Righe(cartella.leggi(QStringLiteral("FileDocumenti/Logs/0stampa.txt")));
    EXPECT_EQ(righe.size(), ListaTesto::Righe(primaStampa).size() + 1);
    EXPECT_TRUE(righe.last().endsWith(QStringLiteral("\"dopo la ricarica\"")));
}

} // namespace

// Numbers read from a private file are checked before they become enumeration values. Each case
// turns one valid row into one that is out of range, on either side.
TEST_F(ListaDocumenti, FilePrivatoConNumeriFuoriDallEnumerazioneERifiutato)
{
    // riga is the row as the test file has it, fuori what takes its place. The last value,
    // 4294967295, is 2^32 - 1: cut to a signed 32-bit number it would read as -1, so the check has
    // to see the full number.
    struct Caso { enmTipoDocumento tipo; const char* riga; const char* fuori; };
    const Caso casi[] = {
        {vltdFax, "\"Lingua\",1", "\"Lingua\",-1"},
        {vltdStampa, "\"Lingua\",1", "\"Lingua\",4"},
        {vltdStampa, "\"Dimensione\",1", "\"Dimensione\",6"},
        {vltdStampa, "\"Orientamento\",2", "\"Orientamento\",-1"},
        {vltdStampa, "\"Bin\",7", "\"Bin\",15"},
        {vltdStampa, "\"Fronte retro\",2", "\"Fronte retro\",4294967295"},
    };
    int n = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.fuori);
        // A new id for each case, E1 to E6, so a refusal can't come from an id already in the
        // list.
        const QString id = QStringLiteral("E%1").arg(++n);
        QByteArray file = FileDiCanale(c.tipo, id).bytes();
        // replace() changes nothing when the text isn't found; the file would then be valid and be
        // accepted, so a changed test file is caught here with a clearer cause.
        ASSERT_TRUE(file.contains(c.riga));
        file.replace(c.riga, c.fuori);
        EXPECT_EQ(Importa(lista, c.tipo, cartella.scrivi(QStringLiteral("Prv_") + id, file)), nullptr);
    }
    EXPECT_EQ(lista.CountDocumenti(), 0);
    EXPECT_TRUE(QDir(Documenti()).entryList(QDir::Files).isEmpty());
}
