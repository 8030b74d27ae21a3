/*
 * Runs whole imports against a test engine and checks what reached the document list, what was
 * logged and what stayed in the temporary folder. Most tests start from a valid sample block,
 * replace a few bytes, write the result as the arriving file and import it. The engine records
 * each delivery with type, file name and content, and the helpers split that content into label
 * and value so that a line can be checked by name or by position. Engine fields set before the
 * import stand for its settings and its state.
 */
#include "engine/import/ImportazioneEvl.h"

#include "common/Cp1252.h"
#include "common/ListaTesto.h"
#include "common/VelmoraError.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "engine/import/testsupport/MotoreProva.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A file that cannot be opened marks the test as failed but does not stop it: the empty content
// goes on, and later checks may fail as a result.
QByteArray Fixture(const QString& nome)
{
    QFile file(QStringLiteral(VELMORA_TESTDATA "/evl/") + nome);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << nome.toStdString();
    return file.readAll();
}

// Each call makes a new ImportazioneEvl, so counts and delivery state never carry over between
// imports. Tests that need the counts call ImportaFileEvl themselves.
enmEsitoImportazione Importa(MotoreProva& motore, const QByteArray& contenuto)
{
    return ImportazioneEvl(motore).ImportaFileEvl(motore.scrivi(QStringLiteral("arrivo.evl"), contenuto));
}

// The private file's records as label and value texts.
std::vector<std::pair<QString, QString>> Righe(const QByteArray& contenuto)
{
    std::vector<std::pair<QString, QString>> righe;
    for (const QString& riga : ListaTesto::Righe(contenuto)) {
        const auto voci = ListaTesto::LeggiRiga(riga);
        // A record with one item gets an empty value and is not skipped, so positions in the
        // result match those in the file.
        righe.emplace_back(voci.at(0).testo(), voci.size() > 1 ? voci.at(1).testo() : QString());
    }
    return righe;
}

// Gives the value of the first line with this label. "Riga 1" occurs in both body sections, so the
// one found is in the original format.
QString Valore(const QByteArray& contenuto, const QString& etichetta)
{
    for (const auto& [e, v] : Righe(contenuto))
        if (e == etichetta)
            return v;
    // Keeps a line that is not there apart from one whose value is empty; the tests rely on the
    // difference.
    return QStringLiteral("<assente>");
}

QByteArray Sostituisci(QByteArray file, const QByteArray& da, const QByteArray& a)
{
    // Without this check a changed sample file would leave the block as it was, and a test could
    // pass without its mutation. The replacement then covers every occurrence of the text.
    EXPECT_TRUE(file.contains(da)) << da.toStdString();
    return file.replace(da, a);
}

// Fits only when the refused document is the first block of the file, since the log names a block
// by its counter.
const QString fileNonValido = QStringLiteral("ImportaFile> File non valido \"Tmp_0001.tmp\"");

} // namespace

TEST(ImportazioneEvl, OgniTipoEVersioneValidoArrivaAllaLista)
{
    // righe counts the lines ahead of the body sections, so it is also the index of the first
    // section marker.
    struct Caso { const char* file; enmTipoDocumento tipo; const char* privato; int righe; };
    // Within a type the count does not change with the version: tags an old block lacks still give
    // a line. A type that gains or loses a line needs new numbers here.
    const Caso casi[] = {
        {"fax_1.0.0.evl", vltdFax, "Prv_FAX100.hfx", 36}, {"fax_1.0.1.evl", vltdFax, "Prv_FAX101.hfx", 36},
        {"fax_1.0.2.evl", vltdFax, "Prv_FAX102.hfx", 36}, {"fax_1.0.3.evl", vltdFax, "Prv_FAX103.hfx", 36},
        {"fax_1.0.4.evl", vltdFax, "Prv_FAX104.hfx", 36},
        {"stampa_1.0.0.evl", vltdStampa, "Prv_STA100.hst", 24}, {"stampa_1.0.1.evl", vltdStampa, "Prv_STA101.hst", 24},
        {"stampa_1.0.2.evl", vltdStampa, "Prv_STA102.hst", 24}, {"stampa_1.0.3.evl", vltdStampa, "Prv_STA103.hst", 24},
        {"stampa_1.0.4.evl", vltdStampa, "Prv_STA104.hst", 24},
        {"email_1.0.0.evl", vltdEmail, "Prv_EML100.hst", 37}, {"email_1.0.1.evl", vltdEmail, "Prv_EML101.hst", 37},
        {"email_1.0.2.evl", vltdEmail, "Prv_EML102.hst", 37},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.file);
        // A new engine for each case keeps deliveries, log and state events of one version out of
        // the next.
        MotoreProva motore;
        EXPECT_EQ(Importa(motore, Fixture(QString::fromLatin1(c.file))), vleiImportato);
        ASSERT_EQ(motore.consegne.size(), 1u) << motore.testi().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(motore.consegne[0].tipo, c.tipo);
        EXPECT_EQ(motore.consegne[0].nomeFile, QString::fromLatin1(c.privato));
        const auto righe = Righe(motore.consegne[0].contenuto);
        // the type's lines, then two sections of three body rows framed by their markers
        ASSERT_EQ(int(righe.size()), c.righe + 10);
        // The first line tells fax from the rest; e-mail carries 2 just as print does.
        EXPECT_EQ(righe[0].second, c.tipo == vltdFax ? QStringLiteral("1") : QStringLiteral("2"));
        // Each section takes five lines: opening marker, three rows, closing marker. For a fax
        // that puts the first marker at 36, the third row at 39, the image section at 41 and its
        // second row at 43, 46 lines in all.
        EXPECT_EQ(righe[c.righe].first, QStringLiteral("[InizioFormatoOriginale]"));
        EXPECT_EQ(righe[c.righe + 5].first, QStringLiteral("[InizioFormatoImmagine]"));
        // Spaces at both ends of a body row must survive the import.
        EXPECT_EQ(righe[c.righe + 3].second, QStringLiteral("   Terza riga   "));
        // In the image section the catalogue's byte sequences have become named markers, with the
        // text between and after them unchanged.
        EXPECT_EQ(righe[c.righe + 7].second, QStringLiteral("]%$GR1[Grassetto]%$GR0[ e testo"));
        EXPECT_EQ(motore.erroreVelmora, ovl_NessunErrore);
        // working copy, block and private files are gone; the folder is the engine user's alone
        const QStringList rimasti = QDir(motore.cartellaTemporanea()).entryList(QDir::Files);
        EXPECT_FALSE(rimasti.contains(QStringLiteral("Tmp_FileEsterno.evl")));
        EXPECT_FALSE(rimasti.contains(QStringLiteral("Tmp_0001.tmp")));
        EXPECT_FALSE(rimasti.contains(QString::fromLatin1(c.privato)));
        // The mask covers the group and other bits of QFile permissions, so any access beyond the
        // owner's fails the check.
        EXPECT_EQ(QFile::permissions(motore.cartellaTemporanea()) & 0x0077, 0);
        EXPECT_TRUE(motore.contiene(QStringLiteral("ImportaFile> Esce."), lgmInformazione));
        EXPECT_FALSE(motore.occupato);
        EXPECT_FALSE(motore.occupatoInterno);
        // One event when the import makes the engine busy and one when it frees it, in that order
        // and no more.
        EXPECT_EQ(motore.eventiStato, (std::vector<bool>{true, false}));
    }
}

TEST(ImportazioneEvl, CorpoSenzaSequenzeDelCatalogoLeVirgoletteCambianoInEntrambeLeSezioni)
{
    // The length must be given because the sequences contain zero bytes, at which a plain literal
    // would end. It is 2 + 5 + 9 + 2 + 5 + 8 = 31. The literal is split after \x1b so that the E
    // and F that follow are not taken as further hex digits.
    const QByteArray evl = Sostituisci(Fixture(QStringLiteral("stampa_1.0.4.evl")),
                                       QByteArray("\x1b" "E\0\0\0\0\0Grassetto\x1b" "F\0\0\0\0\0 e testo", 31),
                                       "un \"nome\" e \"\"");
    MotoreProva motore;
    ASSERT_EQ(Importa(motore, evl), vleiImportato);
    ASSERT_EQ(motore.consegne.size(), 1u);
    const auto righe = Righe(motore.consegne[0].contenuto);
    // 24 lines for a print document plus two sections of five.
    ASSERT_EQ(righe.size(), 34u);
    // The character that takes the place of a double quote, which would otherwise end the quoted
    // value early.
    const QString virgolette(QChar(0xF0));
    const QStringList corpo {QStringLiteral("Prima riga del corpo"),
                             QStringLiteral("un ") + virgolette + QStringLiteral("nome") + virgolette + QStringLiteral(" e ")
                                 + virgolette + virgolette,
                             QStringLiteral("   Terza riga   ")};
    // First body row of each section: the markers stand at 24 and 29, so the rows are 25 to 27 and
    // 30 to 32.
    for (const size_t sezione : {size_t(25), size_t(30)}) {
        for (qsizetype i = 0; i < corpo.size(); ++i) {
            // Row numbers start again from 1 in the second section.
            EXPECT_EQ(righe[sezione + size_t(i)].first, QStringLiteral("Riga %1").arg(i + 1));
            EXPECT_EQ(righe[sezione + size_t(i)].second, corpo[i]);
        }
    }
    EXPECT_EQ(righe[28].first, QStringLiteral("[FineFormatoOriginale]"));
    EXPECT_EQ(righe[33].first, QStringLiteral("[FineFormatoImmagine]"));
}

// Checks the fax lines by label, above all the values that change form between the tag and the
// private file.
TEST(ImportazioneEvl, RigheDelFileFaxPrivato)
{
    MotoreProva motore;
    Importa(motore, Fixture(QStringLiteral("fax_1.0.4.evl")));
    ASSERT_EQ(motore.consegne.size(), 1u);
    const QByteArray& f = motore.consegne[0].contenuto;
    // Fixes the raw form of the file, which the helpers hide: texts are quoted, numbers bare,
    // dates between # signs with the year first, and lines end in CR LF. The sample's 16/12/2026
    // becomes #2026-12-16#.
    EXPECT_TRUE(f.startsWith("\"Tipo documento\",1\r\n\"ID documento\",\"FAX104\"\r\n\"Data documento\",#2026-12-16#\r\n"));
    EXPECT_EQ(Valore(f, QStringLiteral("Codice suddivisione documento")), QStringLiteral("MI"));
    // The language goes out as a number: IT is 0.
    EXPECT_EQ(Valore(f, QStringLiteral("Lingua documento")), QStringLiteral("0"));
    // The tag holds 8:30; the hour is padded to two digits and the colon becomes a point.
    EXPECT_EQ(Valore(f, QStringLiteral("Ora richiesta inizio invio")), QStringLiteral("08.30"));
    EXPECT_EQ(Valore(f, QStringLiteral("Ora richiesta fine invio")), QStringLiteral("18.00"));
    // Yes is written as -1 and no as 0.
    EXPECT_EQ(Valore(f, QStringLiteral("Stampare cedolino fax")), QStringLiteral("-1"));
    EXPECT_EQ(Valore(f, QStringLiteral("Inviare frontespizio")), QStringLiteral("-1"));
    EXPECT_EQ(Valore(f, QStringLiteral("Nota frontespizio fax 9")), QStringLiteral("Nota 9"));
    EXPECT_EQ(Valore(f, QStringLiteral("Società destinatario")), QStringLiteral("Bianchi Srl"));
}

// Uses the oldest print version, so the lines for tags that came later must show their defaults.
TEST(ImportazioneEvl, RigheDelFileStampaPrivato)
{
    MotoreProva motore;
    Importa(motore, Fixture(QStringLiteral("stampa_1.0.0.evl")));
    ASSERT_EQ(motore.consegne.size(), 1u);
    const QByteArray& f = motore.consegne[0].contenuto;
    // The label ends with a space for print but not for fax; without it the line would not be
    // found.
    EXPECT_EQ(Valore(f, QStringLiteral("Lingua documento ")), QStringLiteral("0"));
    // An empty value here means that the line is present although the 1.0.0 block has no such tag.
    EXPECT_EQ(Valore(f, QStringLiteral("Codice suddivisione documento")), QString());
    EXPECT_EQ(Valore(f, QStringLiteral("Numero copie")), QStringLiteral("2"));
    EXPECT_EQ(Valore(f, QStringLiteral("Dimensione stampa")), QStringLiteral("0"));
    // Bin 7 and sheet mode 1 are not zero, so they show that the defaults were set and not just
    // left blank.
    EXPECT_EQ(Valore(f, QStringLiteral("Bin stampante")), QStringLiteral("7"));
    EXPECT_EQ(Valore(f, QStringLiteral("Stampa fronte retro")), QStringLiteral("1"));
}

// An e-mail without a server of its own takes the one set in the engine, and fields that came
// after 1.0.0 are written empty.
TEST(ImportazioneEvl, RigheDelFileEmailPrivato)
{
    MotoreProva motore;
    Importa(motore, Sostituisci(Fixture(QStringLiteral("email_1.0.0.evl")), "[EmailServer]=smtp.esempio.it",
                                "[EmailServer]="));
    ASSERT_EQ(motore.consegne.size(), 1u);
    const QByteArray& f = motore.consegne[0].contenuto;
    EXPECT_EQ(Valore(f, QStringLiteral("Indirizzo del server email")), QStringLiteral("smtp.predefinito.it"));
    // A 1.0.0 block has no account tags: adding one is a sequence error, as the mutation table
    // shows.
    EXPECT_EQ(Valore(f, QStringLiteral("Nome account per l'autenticazione")), QString());
    EXPECT_EQ(Valore(f, QStringLiteral("Password account per l'autenticazione")), QString());
    EXPECT_EQ(Valore(f, QStringLiteral("Invia copia email al mittente")), QStringLiteral("0"));
    EXPECT_EQ(Valore(f, QStringLiteral("Testo email 9")), QStringLiteral("Testo 9"));
}

// Covers both ways of an e-mail's private file: handed over in memory when there is a body,
// written to the folder and then removed when there is none.
TEST(ImportazioneEvl, PasswordEmailMaiNelLogENessunFileRimasto)
{
    MotoreProva motore;
    // an e-mail without body: its private file is written and then refused
    QByteArray file = Sostituisci(Fixture(QStringLiteral("email_1.0.1.evl")),
                                  QByteArray("Prima riga del corpo\r\n\x1b" "E\0\0\0\0\0Grassetto\x1b" "F\0\0\0\0\0 e testo\r\n"
                                             "   Terza riga   \r\n", 73), "");
    // The complete e-mail comes first and the one without body second, so the folder is checked
    // after the case that does write a file.
    Importa(motore, Fixture(QStringLiteral("email_1.0.2.evl")) + file);
    ASSERT_EQ(motore.consegne.size(), 1u);
    // Shows that the password really was in the import, without which the search of the log below
    // would prove nothing.
    EXPECT_EQ(Valore(motore.consegne[0].contenuto, QStringLiteral("Password account per l'autenticazione")),
              QStringLiteral("segreta"));
    // Every record is searched, whatever its level.
    for (const auto& r : motore.righe)
        EXPECT_FALSE(r.first.contains(QStringLiteral("segreta"))) << r.first.toStdString();
    EXPECT_TRUE(motore.contiene(QStringLiteral("CreaDocumentoEmailPrivato> documento stampa senza corpo. ID documento: 'EML101'"),
                                lgmAvviso));
    // No private file of either document may remain.
    EXPECT_TRUE(QDir(motore.cartellaTemporanea()).entryList({QStringLiteral("Prv_*")}, QDir::Files).isEmpty());
}

// Documents with a body never have their private file on disk, while a fax or print document
// without one leaves its file in the folder.
TEST(ImportazioneEvl, IlFilePrivatoPassaInMemoriaERestaSoloSenzaCorpo)
{
    // Removes the rows between the two body markers and keeps the markers, since a block without
    // the closing one is refused for another reason.
    const auto senzaCorpo = [](const QByteArray& file) {
        const QByteArray apre = "[InizioCorpoDocumento]\r\n";
        const qsizetype inizio = file.indexOf(apre) + apre.size();
        return QByteArray(file).remove(inizio, file.indexOf("[FineCorpoDocumento]") - inizio);
    };
    MotoreProva motore;
    // Complete and empty documents alternate, and the last one is complete, so the test also shows
    // that the import goes on after a refusal.
    Importa(motore, Fixture(QStringLiteral("stampa_1.0.4.evl")) + senzaCorpo(Fixture(QStringLiteral("fax_1.0.4.evl")))
                        + senzaCorpo(Fixture(QStringLiteral("stampa_1.0.3.evl"))) + Fixture(QStringLiteral("fax_1.0.3.evl")));
    ASSERT_EQ(motore.consegne.size(), 2u);
    for (const auto& consegna : motore.consegne) {
        // suDisco tells whether the engine found the file on disk when it took the document; it
        // must not have.
        EXPECT_FALSE(consegna.suDisco) << consegna.nomeFile.toStdString();
        EXPECT_NE(Valore(consegna.contenuto, QStringLiteral("Riga 1")), QStringLiteral("<assente>"));
    }
    const QDir cartella(motore.cartellaTemporanea());
    // Both remaining files belong to the documents without body. QDir sorts by name, so the fax
    // comes first.
    EXPECT_EQ(cartella.entryList({QStringLiteral("Prv_*")}, QDir::Files),
              QStringList({QStringLiteral("Prv_FAX104.hfx"), QStringLiteral("Prv_STA103.hst")}));
    QFile rimasto(cartella.filePath(QStringLiteral("Prv_STA103.hst")));
    ASSERT_TRUE(rimasto.open(QIODevice::ReadOnly));
    const QByteArray righe = rimasto.readAll();
    EXPECT_EQ(Valore(righe, QStringLiteral("ID documento")), QStringLiteral("STA103"));
    // A marker line carries its own name as value too. The file therefore has its section markers
    // but, as the next check shows, no rows.
    EXPECT_EQ(Valore(righe, QStringLiteral("[InizioFormatoImmagine]")), QStringLiteral("[InizioFormatoImmagine]"));
    EXPECT_EQ(Valore(righe, QStringLiteral("Riga 1")), QStringLiteral("<assente>"));
}

// Each case breaks one thing in a valid block and expects one exact error record, so the wording
// and the tag it names are fixed here too.
TEST(ImportazioneEvl, MutazioniDiUnaRigaDannoLaRigaDiErrore)
{
    // da is replaced by a in the sample file; attesa is the whole log text, with the name of the
    // operation in front.
    struct Caso { const char* file; const char* da; const char* a; const char* attesa; };
    // A sequence error names the tag that was expected, not the one found. With
    // [CodiceSuddivisioneDocumento] added to a 1.0.3 fax, the reader wants [UtenteDocumento] next
    // and reports that. An extra tag at the end of the type's part is reported as
    // [InizioCorpoDocumento] in the same way, and a body that never closes is reported under its
    // opening tag. The id becomes part of a file name, which is why separators, a lone point and
    // control characters are refused.
    const Caso casi[] = {
        {"fax_1.0.4.evl", "[VersioneFileDocumento]=1.0.4", "[VersioneFileDocumento]=1.0.5",
         "CreaDocumentoFaxPrivato> Versione del file del documento non valida. Versione: '1.0.5'"},
        {"stampa_1.0.4.evl", "[VersioneFileDocumento]=1.0.4", "[VersioneFileDocumento]=1.0.5",
         "CreaDocumentoStampaPrivato> Versione del file del documento non valida. Versione: '1.0.5'"},
        {"email_1.0.2.evl", "[VersioneFileDocumento]=1.0.2", "[VersioneFileDocumento]=1.0.3",
         "CreaDocumentoEmailPrivato> Versione del file del documento non valida. Versione: '1.0.3'"},
        {"fax_1.0.4.evl", "[IDDocumento]=FAX104", "[IDDocumento]=..\\FAX104",
         "CreaDocumentoFaxPrivato> Valore del tag non valido. Tag: '[IDDocumento]'"},
        {"fax_1.0.4.evl", "[IDDocumento]=FAX104", "[IDDocumento]=a/b",
         "CreaDocumentoFaxPrivato> Valore del tag non valido. Tag: '[IDDocumento]'"},
        {"stampa_1.0.4.evl", "[IDDocumento]=STA104", "[IDDocumento]=.",
         "CreaDocumentoStampaPrivato> Valore del tag non valido. Tag: '[IDDocumento]'"},
        {"stampa_1.0.4.evl", "[IDDocumento]=STA104", "[IDDocumento]=ST\x01" "A",
         "CreaDocumentoStampaPrivato> Valore del tag non valido. Tag: '[IDDocumento]'"},
        {"fax_1.0.4.evl", "[IDDocumento]=FAX104", "[IDDocumento]=",
         "CreaDocumentoFaxPrivato> Valore del tag omesso. Tag: '[IDDocumento]'"},
        {"fax_1.0.4.evl", "[DataDocumento]=16/12/2026", "[DataDocumento]=32/12/2026",
         "CreaDocumentoFaxPrivato> Valore del tag non valido. Tag: '[DataDocumento]'"},
        {"fax_1.0.4.evl", "[PrioritaDocumento]=3", "[PrioritaDocumento]=-1",
         "CreaDocumentoFaxPrivato> Valore del tag non valido. Tag: '[PrioritaDocumento]'"},
        {"fax_1.0.3.evl", "[CodiceDittaDocumento]=01", "[CodiceDittaDocumento]=01\r\n[CodiceSuddivisioneDocumento]=AB",
         "CreaDocumentoFaxPrivato> Errore nella sequenza dei tag. Tag: '[UtenteDocumento]'"},
        {"fax_1.0.4.evl", "[LinguaDocumento]=IT", "[LinguaDocumento]=DE",
         "CreaDocumentoFaxPrivato> Valore del tag non valido. Tag: '[LinguaDocumento]'"},
        {"fax_1.0.4.evl", "[Grassetto]=27;69;0;0;0;0;0;27;70;0;0;0;0;0;", "[Grassetto]=27;69",
         "CreaDocumentoFaxPrivato> Valore del tag non valido. Tag: '[Grassetto]'"},
        {"fax_1.0.4.evl", "[NumeroFax]=1234567", "[NumeroFax]=",
         "CreaDocumentoFaxPrivato> Valore del tag omesso. Tag: '[NumeroFax]'"},
        {"fax_1.0.4.evl", "[OraRichiestaInizioInvioFax]=8:30", "[OraRichiestaInizioInvioFax]=25:99",
         "CreaDocumentoFaxPrivato> Valore del tag non valido. Tag: '[OraRichiestaInizioInvioFax]'"},
        {"fax_1.0.4.evl", "[NotaFrontespizioFax4]=Nota 4\r\n", "",
         "CreaDocumentoFaxPrivato> Errore nella sequenza dei tag. Tag: '[NotaFrontespizioFax4]'"},
        {"fax_1.0.0.evl", "[EmailDestinatarioFax]=luigi@esempio.it",
         "[EmailDestinatarioFax]=luigi@esempio.it\r\n[NomeStampanteCedolinoFax]=X",
         "CreaDocumentoFaxPrivato> Errore nella sequenza dei tag. Tag: '[InizioCorpoDocumento]'"},
        {"fax_1.0.4.evl", "[FINEDOCUMENTO]\r\n", "",
         "CreaDocumentoFaxPrivato> Il file è finito prima del previsto. Tag: '[InizioCorpoDocumento]'"},
        {"fax_1.0.4.evl", "[FineCorpoDocumento]", "[FineCorpo]",
         "CreaDocumentoFaxPrivato> Il file è finito prima del previsto. Tag: '[InizioCorpoDocumento]'"},
        {"fax_1.0.4.evl", "[FINEDOCUMENTO]", "[FINE]",
         "CreaDocumentoFaxPrivato> Errore nella sequenza dei tag. Tag: '[FineDocumento]'"},
        {"stampa_1.0.3.evl", "[FineCatalogoDocumento]", "[CatalogoEbcdic]=S\r\n[FineCatalogoDocumento]",
         "CreaDocumentoStampaPrivato> Errore nella sequenza dei tag. Tag: '[FineCatalogoDocumento]'"},
        {"stampa_1.0.1.evl", "[StampaDirettaRigheBianche]=0", "[StampaDirettaRigheBianche]=0\r\n[StampaFronteRetro]=1",
         "CreaDocumentoStampaPrivato> Errore nella sequenza dei tag. Tag: '[InizioCorpoDocumento]'"},
        {"stampa_1.0.4.evl", "[BinStampante]=7", "[BinStampante]=5",
         "CreaDocumentoStampaPrivato> Valore del tag non valido. Tag: '[BinStampante]'"},
        {"stampa_1.0.4.evl", "[DimensioneStampa]=1", "[DimensioneStampa]=6",
         "CreaDocumentoStampaPrivato> Valore del tag non valido. Tag: '[DimensioneStampa]'"},
        {"stampa_1.0.4.evl", "[OrientamentoStampa]=1", "[OrientamentoStampa]=x",
         "CreaDocumentoStampaPrivato> Valore del tag non valido. Tag: '[OrientamentoStampa]'"},
        {"stampa_1.0.4.evl", "[NomeStampante]=Laser Ufficio", "[NomeStampante]=  ",
         "CreaDocumentoStampaPrivato> Valore del tag omesso. Tag: '[NomeStampante]'"},
        {"stampa_1.0.4.evl", "[NumeroCopie]=2", "[NumeroCopie]=40000",
         "CreaDocumentoStampaPrivato> Valore del tag non valido. Tag: '[NumeroCopie]'"},
        {"stampa_1.0.4.evl", "Terza riga", "[%$IMAGE0000000000000000000000008../x.tif]",
         "CreaDocumentoStampaPrivato> Nome del file immagine non valido: '../x.tif'"},
        {"email_1.0.2.evl", "[EmailFromAddr]=mario@esempio.it", "[EmailFromAddr]=mario",
         "CreaDocumentoEmailPrivato> Valore del tag non valido. Tag: '[EmailFromAddr]'"},
        {"email_1.0.2.evl", "[EmailFromAddr]=mario@esempio.it", "[EmailFromAddr]=",
         "CreaDocumentoEmailPrivato> Valore del tag omesso. Tag: '[EmailFromAddr]'"},
        {"email_1.0.2.evl", "[EmailSendToAddr]=luigi@esempio.it", "[EmailSendToAddr]=luigi",
         "CreaDocumentoEmailPrivato> L'email non ha nessun indirizzo email di destinazione apparentemente valido"},
        {"email_1.0.0.evl", "[RigoTestoEmail9]=Testo 9", "[RigoTestoEmail9]=Testo 9\r\n[EmailNomeAccountSMTP]=x",
         "CreaDocumentoEmailPrivato> Errore nella sequenza dei tag. Tag: '[InizioCorpoDocumento]'"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.attesa);
        MotoreProva motore;
        // A single refused document gives a partial import, not a failed one: the file itself
        // could be read and handled.
        EXPECT_EQ(Importa(motore, Sostituisci(Fixture(QString::fromLatin1(c.file)), c.da, c.a)), vleiParziale);
        EXPECT_TRUE(motore.contiene(QString::fromUtf8(c.attesa), lgmErrore)) << motore.testi().join(u'\n').toStdString();
        // Two records go with each refusal: the error with its reason, then a warning that names
        // the block.
        EXPECT_TRUE(motore.contiene(fileNonValido, lgmAvviso));
        EXPECT_TRUE(motore.consegne.empty());
    }
}

// Here the block is accepted although a value is unusual; the import adapts the value, and the
// line in the private file shows the result.
TEST(ImportazioneEvl, ValoriTrasformati)
{
    struct Caso { const char* file; const char* da; const char* a; const char* etichetta; QString atteso; };
    // The replacement for a double quote, used in the expected values below.
    const QString q = QString(QChar(0xF0));
    const Caso casi[] = {
        {"fax_1.0.4.evl", "[PrioritaDocumento]=3", "[PrioritaDocumento]=12", "Priorita documento", QStringLiteral("9")},
        {"fax_1.0.4.evl", "[PrioritaDocumento]=3", "[PrioritaDocumento]=", "Priorita documento", QStringLiteral("0")},
        {"fax_1.0.4.evl", "[CodiceSuddivisioneDocumento]=MI", "[CodiceSuddivisioneDocumento]=ABC",
         "Codice suddivisione documento", QStringLiteral("AB")},
        {"fax_1.0.4.evl", "[LinguaDocumento]=IT", "[LinguaDocumento]=fr", "Lingua documento", QStringLiteral("2")},
        {"fax_1.0.4.evl", "[DescrizioneDocumento]=Documento di prova", "[DescrizioneDocumento]=Il \"nostro\" fax",
         "Descrizione documento", QStringLiteral("Il ") + q + QStringLiteral("nostro") + q + QStringLiteral(" fax")},
        // values stored as read cannot shift the private file's positions either
        {"fax_1.0.4.evl", "[SiglaClienteDocumento]=ROSSI", "[SiglaClienteDocumento]=RO\"SSI", "Sigla cliente documento",
         QStringLiteral("RO") + q + QStringLiteral("SSI")},
        {"fax_1.0.4.evl", "[NumeroFax]=1234567", "[NumeroFax]=12\"34", "Numero fax", QStringLiteral("12") + q + QStringLiteral("34")},
        {"fax_1.0.4.evl", "[PrefissoLocaleFax]=02", "[PrefissoLocaleFax]=0\"2", "Prefisso locale", QStringLiteral("0") + q + QStringLiteral("2")},
        {"fax_1.0.4.evl", "[CodiceIntestatarioDocumento]=C001", "[CodiceIntestatarioDocumento]=C\"1",
         "Codice intestatario documento ", QStringLiteral("C") + q + QStringLiteral("1")},
        // control characters never reach a field
        {"fax_1.0.4.evl", "[NumeroFax]=1234567", "[NumeroFax]=123\n4\t567", "Numero fax", QStringLiteral("1234567")},
        {"email_1.0.2.evl", "[EmailSubject]=Fattura", "[EmailSubject]=Fat\ntura\x1b", "Oggetto", QStringLiteral("Fattura")},
        {"fax_1.0.4.evl", "[OggettoFax]=Fattura", "[OggettoFax]=", "Oggetto", QString()},
        {"fax_1.0.2.evl", "[StampareCedolinoFax]=S", "[StampareCedolinoFax]=N", "Stampare cedolino fax", QStringLiteral("0")},
        {"fax_1.0.2.evl", "[StampareCedolinoFax]=S", "[StampareCedolinoFax]=", "Stampare cedolino fax", QStringLiteral("0")},
        {"fax_1.0.1.evl", "[NomeStampanteCedolinoFax]=Cedolini", "[NomeStampanteCedolinoFax]=Cedolini",
         "Stampare cedolino fax", QStringLiteral("0")},
        {"fax_1.0.0.evl", "[NumeroFax]=1234567", "[NumeroFax]=1234567", "Nome stampante cedolino fax", QString()},
        {"stampa_1.0.4.evl", "[NumeroCopie]=2", "[NumeroCopie]=0", "Numero copie", QStringLiteral("1")},
        {"stampa_1.0.4.evl", "[NumeroCopie]=2", "[NumeroCopie]=", "Numero copie", QStringLiteral("1")},
        {"stampa_1.0.4.evl", "[NumeroCopie]=2", "[NumeroCopie]=-2", "Numero copie", QStringLiteral("-2")},
        {"stampa_1.0.4.evl", "[StampaDirettaRigheBianche]=0", "[StampaDirettaRigheBianche]=255",
         "Stampa diretta righe bianche", QStringLiteral("255")},
        {"stampa_1.0.4.evl", "[StampaDirettaRigheBianche]=0", "[StampaDirettaRigheBianche]=256",
         "Stampa diretta righe bianche", QStringLiteral("0")},
        {"stampa_1.0.4.evl", "[StampaFronteRetro]=1", "[StampaFronteRetro]=2", "Stampa fronte retro", QStringLiteral("2")},
        {"stampa_1.0.4.evl", "[StampaFronteRetro]=1", "[StampaFronteRetro]=04", "Stampa fronte retro", QStringLiteral("1")},
        {"stampa_1.0.4.evl", "[BinStampante]=7", "[BinStampante]=14", "Bin stampante", QStringLiteral("14")},
        {"stampa_1.0.4.evl", "[NomeStampante]=Laser Ufficio", "[NomeStampante]=Laser \"A\"", "Nome stampante",
         QStringLiteral("Laser ") + q + QStringLiteral("A") + q},
        {"email_1.0.2.evl", "[EmailFrom]=Mario Rossi", "[EmailFrom]=", "Nome mittente", QStringLiteral("mario@esempio.it")},
        {"email_1.0.2.evl", "[EmailReplyToAddr]=risposte@esempio.it", "[EmailReplyToAddr]=risposte",
         "Indirizzo email di risposta", QStringLiteral("mario@esempio.it")},
        {"email_1.0.2.evl", "[EmailSendToAddr]=luigi@esempio.it", "[EmailSendToAddr]=a@b.it+c@d.it++",
         "Lista indirizzi email destinatari principali", QStringLiteral("a@b.it+c@d.it+")},
        {"email_1.0.2.evl", "[EmailSendTo]=Luigi", "[EmailSendTo]=", "Lista nomi destinatari principali",
         QStringLiteral("luigi@esempio.it")},
        {"email_1.0.2.evl", "[EmailSendToSender]=N", "[EmailSendToSender]=", "Invia copia email al mittente",
         QStringLiteral("-1")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.a));
        MotoreProva motore;
        Importa(motore, Sostituisci(Fixture(QString::fromLatin1(c.file)), c.da, c.a));
        // The outcome of Importa is not looked at; one delivery already shows that the document
        // was accepted.
        ASSERT_EQ(motore.consegne.size(), 1u) << motore.testi().join(u'\n').toStdString();
        EXPECT_EQ(Valore(motore.consegne[0].contenuto, QString::fromUtf8(c.etichetta)), c.atteso);
    }
}

// Both tolerated print values are put into one block: each must log its own warning, and neither
// may stop the other or the document.
TEST(ImportazioneEvl, AvvisiDiStampa)
{
    MotoreProva motore;
    // 04 reaches the log as 4, so the tag reader drops the leading zero before the importer
    // compares the text. The value still falls outside 1 to 3.
    QByteArray file = Sostituisci(Fixture(QStringLiteral("stampa_1.0.4.evl")), "[StampaFronteRetro]=1", "[StampaFronteRetro]=04");
    file = Sostituisci(file, "[StampaDirettaRigheBianche]=0", "[StampaDirettaRigheBianche]=256");
    Importa(motore, file);
    // The operation's name comes before the text, so the record shows that the print importer
    // wrote it.
    EXPECT_TRUE(motore.contiene(QStringLiteral("CreaDocumentoStampaPrivato> Il valore del tag '[StampaFronteRetro]' contiene '4'. "
                                               "Il valore è stato impostatao a 1 (Foglio singolo)"),
                                lgmAvviso));
    EXPECT_TRUE(motore.contiene(QStringLiteral("CreaDocumentoStampaPrivato> Il valore del tag '[StampaDirettaRigheBianche]' era "
                                               "superiore a 255. E' stato impostato a zero"),
                                lgmAvviso));
}

// Crosses the engine's setting with the document's tag: 1 prints always, 0 never, and 2 follows
// the tag.
TEST(ImportazioneEvl, CedolinoSecondoImpostazione)
{
    struct Caso { const char* file; const char* valore; qint32 impostazione; const char* atteso; };
    // An S with setting 0 gives 0 and an N with setting 1 gives -1, so the setting wins. The 1.0.1
    // block has no tag: it prints with setting 1 and does not with setting 2.
    const Caso casi[] = {
        {"fax_1.0.2.evl", "S", 2, "-1"}, {"fax_1.0.2.evl", "N", 2, "0"}, {"fax_1.0.2.evl", "N", 1, "-1"},
        {"fax_1.0.2.evl", "S", 0, "0"}, {"fax_1.0.1.evl", "", 1, "-1"}, {"fax_1.0.1.evl", "", 2, "0"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.file) + c.valore + std::to_string(c.impostazione));
        MotoreProva motore;
        motore.stampaCedolinoFax = c.impostazione;
        QByteArray file = Fixture(QString::fromLatin1(c.file));
        // An empty valore leaves the sample as it is; Sostituisci would fail on a 1.0.1 block,
        // which has no such line.
        if (*c.valore)
            file = Sostituisci(file, "[StampareCedolinoFax]=S", QByteArray("[StampareCedolinoFax]=") + c.valore);
        Importa(motore, file);
        ASSERT_EQ(motore.consegne.size(), 1u);
        EXPECT_EQ(Valore(motore.consegne[0].contenuto, QStringLiteral("Stampare cedolino fax")), QString::fromLatin1(c.atteso));
    }
}

// Sends bytes through the whole import, so the conversion is checked together with the split and
// the writing.
TEST(ImportazioneEvl, TabellaDellaCodifica)
{
    // Code page 850 letters become their Windows-1252 codes; NUL becomes 239; other bytes stay.
    const QByteArray da("\x00\x82\x85\x8a\x8d\x95\x97\xa9\xb8\xf8\xe0\x84", 12);
    // Pairs with da by position: 0x00 gives 0xEF, which is 239, and 0x82 gives 0xE9. The last two,
    // 0xE0 and 0x84, come out as they went in. Both lengths are explicit because da begins with a
    // zero byte.
    const QByteArray a("\xef\xe9\xe0\xe8\xec\xf2\xf9\xae\xa9\xb0\xe0\x84", 12);
    MotoreProva motore;
    Importa(motore, Sostituisci(Fixture(QStringLiteral("stampa_1.0.4.evl")), "Prima riga del corpo", da));
    ASSERT_EQ(motore.consegne.size(), 1u);
    // Compares raw bytes and not decoded text, so no conversion in the helpers can hide a wrong
    // code. The quotes around the value show that nothing was added or lost at its ends.
    EXPECT_TRUE(motore.consegne[0].contenuto.contains("\"Riga 1\",\"" + a + "\"\r\n"));
}

// The catalogue is given in EBCDIC while the body keeps its ASCII sequences, so they match only if
// the catalogue is converted.
TEST(ImportazioneEvl, CatalogoEbcdicConservaIlSegnapostoNul)
{
    MotoreProva motore;
    // EBCDIC ESC (0x27) E (0xC5) and ESC F (0xC6), padded with zeros
    QByteArray file = Sostituisci(Fixture(QStringLiteral("stampa_1.0.4.evl")), "[CatalogoEbcdic]=N", "[CatalogoEbcdic]=SI");
    // 39 is 0x27, 197 is 0xC5 and 198 is 0xC6, seven bytes to switch on and seven to switch off.
    // The zeros must end up as the same placeholder that the body's zero bytes become, or the
    // sequences would not be found.
    file = Sostituisci(file, "[Grassetto]=27;69;0;0;0;0;0;27;70;0;0;0;0;0;", "[Grassetto]=39;197;0;0;0;0;0;39;198;0;0;0;0;0;");
    Importa(motore, file);
    ASSERT_EQ(motore.consegne.size(), 1u);
    // 24 lines precede the sections, and the second row of the image section lies 7 further on.
    // The result is the same as with an ASCII catalogue.
    EXPECT_EQ(Righe(motore.consegne[0].contenuto)[24 + 7].second, QStringLiteral("]%$GR1[Grassetto]%$GR0[ e testo"));
}

TEST(ImportazioneEvl, IdGiaInseritoERifiutato)
{
    MotoreProva motore;
    // The engine's key is a 0 followed by the document's id. Using the index operator creates the
    // entry, which makes the id known before the import.
    motore.documenti[QStringLiteral("0STA104")].tipo = vltdStampa;
    Importa(motore, Fixture(QStringLiteral("stampa_1.0.4.evl")));
    EXPECT_TRUE(motore.consegne.empty());
    EXPECT_TRUE(motore.contiene(QStringLiteral("CreaDocumentoStampaPrivato> il documento 'STA104' era già stato inserito"), lgmAvviso));
    // A document already listed also gets the general warning for its block, though it is counted
    // apart from refused ones.
    EXPECT_TRUE(motore.contiene(fileNonValido, lgmAvviso));
}

// Documents must reach the list in the order of the file, whatever their ids.
TEST(ImportazioneEvl, DieciDocumentiInOrdine)
{
    QByteArray file;
    const QByteArray base = Fixture(QStringLiteral("stampa_1.0.4.evl"));
    // Ids run down from D10 to D1, so an import that sorted by name or number would give another
    // order.
    for (int i = 10; i >= 1; --i)
        file += Sostituisci(base, "[IDDocumento]=STA104", "[IDDocumento]=D" + QByteArray::number(i));
    MotoreProva motore;
    EXPECT_EQ(Importa(motore, file), vleiImportato);
    ASSERT_EQ(motore.consegne.size(), 10u);
    // The first delivery is D10 and the last, at i = 9, is D1.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(motore.consegne[i].nomeFile, QStringLiteral("Prv_D%1.hst").arg(10 - i));
}

// A block of unknown type is refused by itself and the next one is still imported.
TEST(ImportazioneEvl, TipoSconosciutoGliAltriImportati)
{
    // An unknown number, a text that is no number and an empty value must all end in the same way.
    for (const char* valore : {"7", "x", ""}) {
        SCOPED_TRACE(valore);
        MotoreProva motore;
        const QByteArray errato = Sostituisci(Fixture(QStringLiteral("fax_1.0.4.evl")), "[FormatoDocumento]=1",
                                              QByteArray("[FormatoDocumento]=") + valore);
        // The valid block comes second, so it is reached only if the import goes on after the
        // refusal.
        EXPECT_EQ(Importa(motore, errato + Fixture(QStringLiteral("stampa_1.0.4.evl"))), vleiParziale);
        EXPECT_TRUE(motore.contiene(QStringLiteral("ImportaFile> Formato file non valido \"Tmp_0001.tmp\""), lgmAvviso));
        // The import of the second document does not clear the error set by the first.
        EXPECT_EQ(motore.erroreVelmora, ovl_TipoDocumentoSconosciuto);
        EXPECT_EQ(motore.consegne.size(), 1u);
    }
}

// One engine for each way an import can end before it reaches a document, with the result the
// caller gets.
TEST(ImportazioneEvl, EsitiPerIlChiamante)
{
    {
        MotoreProva motore;
        // As if another import were running: the call must return at once, with a warning and no
        // delivery.
        motore.occupato = true;
        EXPECT_EQ(ImportazioneEvl(motore).ImportaFileEvl(motore.scrivi(QStringLiteral("a.evl"), Fixture(QStringLiteral("fax_1.0.4.evl")))),
                  vleiServerOccupato);
        EXPECT_TRUE(motore.contiene(QStringLiteral("ImportaFile> Server occupato"), lgmAvviso));
        EXPECT_TRUE(motore.consegne.empty());
    }
    {
        MotoreProva motore;
        const QString manca = motore.PercorsoApplicazione() + QStringLiteral("/manca.evl");
        EXPECT_EQ(ImportazioneEvl(motore).ImportaFileEvl(manca), vleiFallito);
        EXPECT_TRUE(motore.contiene(QStringLiteral("ImportaFile> Il file \"") + manca + QStringLiteral("\" non è stato trovato."), lgmAvviso));
        EXPECT_EQ(motore.erroreVelmora, ovl_NomeFileEsternoNonTrovato);
        // The busy mark is set before the file is looked for, so it has to be taken back on this
        // early return too.
        EXPECT_FALSE(motore.occupato);
    }
    {
        MotoreProva motore;
        // A file without documents has a result of its own and sets no engine error. The log names
        // the working copy in the temporary folder, not the arriving file.
        EXPECT_EQ(Importa(motore, "niente\r\n"), vleiNessunDocumento);
        EXPECT_TRUE(motore.contiene(QStringLiteral("ImportaFile> Esce. Il file \"") + motore.cartellaTemporanea()
                                        + QStringLiteral("/Tmp_FileEsterno.evl\" non contiene documenti."),
                                    lgmAvviso));
        EXPECT_EQ(motore.erroreVelmora, ovl_NessunErrore);
    }
    {
        // A file from a Unix host (LF only) is one line: no block, and the caller keeps it.
        MotoreProva motore;
        QByteArray unix = Fixture(QStringLiteral("fax_1.0.4.evl"));
        // Every CR LF goes, so no line end that the split recognises is left.
        unix.replace("\r\n", "\n");
        EXPECT_EQ(Importa(motore, unix), vleiNessunDocumento);
    }
    {
        MotoreProva motore;
        motore.inizializzato = false;
        // This is the one case here that ends in an exception. The check comes before the file is
        // opened, so its content does not matter, and the log record is written before the
        // exception leaves.
        EXPECT_THROW(Importa(motore, "x"), VelmoraError);
        EXPECT_TRUE(motore.contiene(QStringLiteral("ImportaFile> Il server non è stato inizializzato"), lgmErrore));
    }
}

// A file past any 16-bit counter: every document handed over once, in order, the block names growing past
// four digits; one refused document among them makes the file partial.
TEST(ImportazioneEvl, QuarantamilaDocumentiOgnunoUnaVolta)
{
    // Above 32767, so a signed 16-bit counter would overflow on the way.
    constexpr int documenti = 40000;
    const QByteArray base = Fixture(QStringLiteral("stampa_1.0.4.evl"));
    QByteArray file;
    // Room is taken once, with a tenth to spare, so that appending the blocks does not copy the
    // growing file again and again.
    file.reserve(qsizetype(documenti) * base.size() * 11 / 10);
    for (int i = 1; i <= documenti; ++i) {
        QByteArray documento = Sostituisci(base, "[IDDocumento]=STA104", "[IDDocumento]=Q" + QByteArray::number(i));
        // One block beyond the four-digit names carries a bin that is not in the permitted list,
        // so its refusal also shows how a longer name appears in the log.
        if (i == 10001)
            documento.replace("[BinStampante]=7", "[BinStampante]=5");
        file += documento;
    }
    MotoreProva motore;
    ConteggioImportazione conteggio;
    EXPECT_EQ(ImportazioneEvl(motore).ImportaFileEvl(motore.scrivi(QStringLiteral("a.evl"), file), &conteggio),
              vleiParziale);
    // 39999 documents filed reach the limit of a thousand for a delivery 39 times; the rest is
    // left for the end.
    EXPECT_EQ(conteggio.accodati, documenti - 1);
    EXPECT_EQ(conteggio.rifiutati, 1);
    ASSERT_EQ(motore.consegne.size(), size_t(documenti - 1));
    // k counts deliveries and i documents. They run together up to Q10000 at index 9999; Q10001
    // has no delivery, so Q10002 is at index 10000.
    for (int i = 1, k = 0; i <= documenti; ++i) {
        if (i != 10001) {
            ASSERT_EQ(motore.consegne[size_t(k++)].nomeFile, QStringLiteral("Prv_Q%1.hst").arg(i));
        }
    }
    // The split counts blocks before they are read as documents, so the refused one is included.
    EXPECT_TRUE(motore.contiene(QStringLiteral("SuddividiDocumenti> Esce. Il file è composto da 40000 documento/i"),
                                lgmInformazione));
    EXPECT_TRUE(motore.contiene(QStringLiteral("ImportaFile> File non valido \"Tmp_10001.tmp\""), lgmAvviso));
}

// The outcome and counts of a file cut at a few places, of a list that refuses, and of a document already
// listed: only a file whose every document was taken is imported.
TEST(ImportazioneEvl, TroncatiRifiutatiEGiaPresenti)
{
    // Two ids are needed because a second document with an id already listed would be counted as
    // already present.
    const QByteArray primo = Sostituisci(Fixture(QStringLiteral("stampa_1.0.4.evl")), "[IDDocumento]=STA104", "[IDDocumento]=P1");
    const QByteArray secondo = Sostituisci(Fixture(QStringLiteral("stampa_1.0.4.evl")), "[IDDocumento]=STA104", "[IDDocumento]=P2");
    // Offsets inside the second block: one in the middle of its body, the other at the start of
    // its closing line.
    const qsizetype corpo = secondo.indexOf("Terza riga");
    const qsizetype ultima = secondo.lastIndexOf("[FINEDOCUMENTO]");
    // rifiuta makes the list turn down every document; giaP1 has the first one listed beforehand.
    struct Caso {
        const char* nome;
        QByteArray file;
        bool rifiuta;
        bool giaP1;
        enmEsitoImportazione esito;
        ConteggioImportazione conteggio;
    };
    // corpo + 3 ends the file after "Ter" and ultima + 6 after "[FINED": the second block is then
    // refused and the file marked as cut short. ultima + 15 keeps the whole of "[FINEDOCUMENTO]"
    // without its line end, which is enough to close the block. Stray lines after a block do not
    // count as a cut. A document already present leaves the file fully imported, while one refused
    // by the list makes it partial. The counts stand in the order filed, refused, already present,
    // commands, then the mark for a cut file.
    const Caso casi[] = {
        {"intero", primo + secondo, false, false, vleiImportato, {2, 0, 0, 0, false}},
        {"dentro un blocco", primo + secondo.left(corpo + 3), false, false, vleiParziale, {1, 1, 0, 0, true}},
        {"tra i blocchi", primo + "righe fuori\r\n", false, false, vleiImportato, {1, 0, 0, 0, false}},
        {"dentro l'ultima riga", primo + secondo.left(ultima + 6), false, false, vleiParziale, {1, 1, 0, 0, true}},
        {"ultima riga senza a capo", primo + secondo.left(ultima + 15), false, false, vleiImportato, {2, 0, 0, 0, false}},
        {"rifiutati dalla lista", primo + secondo, true, false, vleiParziale, {0, 2, 0, 0, false}},
        {"uno gia presente", primo + secondo, false, true, vleiImportato, {1, 0, 1, 0, false}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        MotoreProva motore;
        motore.rifiutaConsegne = c.rifiuta;
        if (c.giaP1)
            motore.documenti[QStringLiteral("0P1")].tipo = vltdStampa;
        ConteggioImportazione conteggio;
        EXPECT_EQ(ImportazioneEvl(motore).ImportaFileEvl(motore.scrivi(QStringLiteral("a.evl"), c.file), &conteggio), c.esito);
        EXPECT_EQ(conteggio.accodati, c.conteggio.accodati);
        EXPECT_EQ(conteggio.rifiutati, c.conteggio.rifiutati);
        EXPECT_EQ(conteggio.giaPresenti, c.conteggio.giaPresenti);
        EXPECT_EQ(conteggio.troncato, c.conteggio.troncato);
    }
}

// When the engine was internally busy beforehand, the import did not cause that state and must
// neither end it nor announce it.
TEST(ImportazioneEvl, OccupatoInternoRipristinatoSenzaEvento)
{
    MotoreProva motore;
    motore.occupatoInterno = true;
    Importa(motore, Fixture(QStringLiteral("fax_1.0.4.evl")));
    // Put back to what it was, not simply cleared, while the import's own mark is gone.
    EXPECT_TRUE(motore.occupatoInterno);
    EXPECT_FALSE(motore.occupato);
    EXPECT_TRUE(motore.eventiStato.empty());
}

// Plants symbolic links inside the temporary folder and then in its place, and checks that nothing
// they point to is changed.
TEST(ImportazioneEvl, ICollegamentiNellaCartellaTemporaneaNonSonoMaiSeguiti)
{
    CartellaTemporanea fuori;
    const QString prezioso = fuori.scrivi(QStringLiteral("prezioso.txt"), "non toccare");
    // Taken before any import, because narrowing the folder's permissions through a link would
    // change these.
    const auto permessi = QFileInfo(fuori.path()).permissions();
    // Checks three things: no file added or removed, the content unchanged and the folder's
    // permissions as before.
    const auto intatto = [&] {
        EXPECT_EQ(QDir(fuori.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("prezioso.txt")});
        EXPECT_EQ(fuori.leggi(QStringLiteral("prezioso.txt")), QByteArray("non toccare"));
        EXPECT_EQ(QFileInfo(fuori.path()).permissions(), permessi);
    };
    {
        // links in the work files' places: removed themselves, the work files made in the folder
        MotoreProva motore;
        // The folder is made in advance so that the links are already there when the import
        // empties it.
        QDir().mkpath(motore.cartellaTemporanea());
        // The names are those that an import may use for its own files, so writing through a link
        // left in place would overwrite prezioso.txt.
        for (const char* nome : {"Tmp_FileEsterno.evl", "Tmp_char0S.txt", "Tmp_0001.tmp", "Prv_STA100.hst"})
            ASSERT_TRUE(QFile::link(prezioso, motore.cartellaTemporanea() + QLatin1Char('/') + QLatin1String(nome)));
        // A link to a whole folder: emptying must remove the link and not go through it to the
        // files behind.
        ASSERT_TRUE(QFile::link(fuori.path(), motore.cartellaTemporanea() + QStringLiteral("/cartella")));
        EXPECT_EQ(Importa(motore, Fixture(QStringLiteral("stampa_1.0.0.evl"))), vleiImportato);
        ASSERT_EQ(motore.consegne.size(), 1u);
        EXPECT_EQ(motore.consegne[0].nomeFile, QStringLiteral("Prv_STA100.hst"));
        intatto();
    }
    {
        // the folder itself a link: refused, nothing emptied, re-moded or written there
        MotoreProva motore;
        ASSERT_TRUE(QFile::link(fuori.path(), motore.cartellaTemporanea()));
        // The refusal is raised as an error inside the import, and ImportaFileEvl turns it into a
        // failed result, so nothing is thrown at the caller.
        EXPECT_EQ(Importa(motore, Fixture(QStringLiteral("stampa_1.0.0.evl"))), vleiFallito);
        EXPECT_TRUE(motore.consegne.empty());
        // The link is neither removed nor replaced by a real folder.
        EXPECT_TRUE(QFileInfo(motore.cartellaTemporanea()).isSymLink());
        intatto();
    }
}
