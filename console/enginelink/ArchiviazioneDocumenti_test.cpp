/*
 * Calls the handler of the engine's deletion event on documents filed by a test engine, then reads
 * back the archive tables, the log rows and the messages to the user. Elimina returns the
 * handler's answer: false lets the deletion go on, true cancels it. Faxes and emails must leave a
 * record first, a print passes without one, and a record that cannot be written cancels the
 * deletion. The fixture clears the log once the database is built, so the rows compared come from
 * the deletion alone.
 */
#include "console/enginelink/ArchiviazioneDocumenti.h"

#include "console/enginelink/testsupport/NotificatoreDiProva.h"
#include "console/enginelink/testsupport/ProvaArchivio.h"
#include "engine/server/cycle/testsupport/MotoreDiProva.h"

namespace {

// Compared whole with what the notifier received, so a change to the handler's wording must be
// made here too.
const QString kMessaggioFax = QStringLiteral(
    "Velmora 5 | Errore in fase di archiviazione del documento fax. Contattare il Rizazo Orbalis. Premi 'Ok' per continuare");

// An archive on a fresh database and an engine whose documents come from private files, as the import files them.
struct ProvaArchiviazione : ProvaArchivio {
    MotoreDiProva motore;
    NotificatoreDiProva notificatore;
    // Must stay declared after notificatore, which it takes; jet and log belong to the base and
    // are built earlier.
    ArchiviazioneDocumenti archiviazione{jet, log, notificatore};

    ProvaArchiviazione()
    {
        // With no file in the new folder the upkeep creates the database and its schema. That
        // writes rows to the log, which are dropped next so that tests can expect an empty or
        // exact list.
        archivio.ManutenzioneArchivio(lblCaricamento());
        righe.clear();
    }

    ObjDocumento* Documento(const FilePrivatoDiProva& privato, enmTipoDocumento tipo)
    {
        return motore.Archivia(privato, tipo);
    }

    bool Elimina(ObjDocumento* documento)
    {
        // Starts at false, so a true result can come from the handler and nowhere else.
        bool annulla = false;
        archiviazione.mobjctVelmora_ObjDocumentoEliminazione(documento, annulla);
        return annulla;
    }

    QStringList Record(const QString& tabella, const QString& colonne)
    {
        // A new opening for each read, kept in aperto until the rows are out. Ordering by
        // IDDocumento makes the row order predictable; columns come joined by '|', with a null
        // shown as <null>.
        const auto aperto = jet.ApriDatabase();
        return Righe(aperto->Database(), QStringLiteral("SELECT %1 FROM %2 ORDER BY IDDocumento").arg(colonne, tabella));
    }

    void Sql(const QString& sql)
    {
        // aperto ends with this method, so the test holds no opening of its own when the handler
        // runs.
        const auto aperto = jet.ApriDatabase();
        Esegui(aperto->Database(), sql);
    }

    static QByteArray Contenuto(const QString& file)
    {
        QFile f(file);
        // A file that cannot be opened looks the same as an empty one, so the caller has to assert
        // that the result is not empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

};

} // namespace

TEST(ArchiviazioneDocumenti, UnNuovoFaxHaIlSuoRecordConIlLogEIlSoggettoTagliato)
{
    ProvaArchiviazione prova;
    ObjDocumento* fax = prova.Documento(
        FilePrivatoDiProva::Fax(QStringLiteral("F1")).sostituisci(QStringLiteral("Oggetto"), QString(300, u'o')), vltdFax);
    ASSERT_NE(fax, nullptr);
    // Read before the deletion, to compare the record with the log as the handler found it.
    const QByteArray log = ProvaArchiviazione::Contenuto(fax->FileLog());
    ASSERT_FALSE(log.isEmpty());

    EXPECT_FALSE(prova.Elimina(fax));
    // The 300 characters of the subject are cut to 255. The two bars after the fax number show an
    // internet id stored as empty text, while the transmission report is a real null.
    EXPECT_EQ(prova.Record(QStringLiteral("DocumentiFax"),
                           QStringLiteral("IDDocumento, StatoDocumento, DataDocumento, DescrizioneDocumento, UtenteDocumento, "
                                          "PrefissoInternazionaleFax, PrefissoLocaleFax, NumeroFax, IDFaxInternet, "
                                          "NomeDestinatarioFax, SocietaDestinatarioFax, length(OggettoFax), MittenteFax, "
                                          "FileRapportoTrasmissione")),
              QStringList{fax->IdDocumento() + QStringLiteral("|%1|2026-03-14 10:20:30|Documento F1|mrossi|0039|051|555123||"
                                                               "Mario Bianchi|Bianchi SRL|255|Vendite|<null>")
                                                .arg(static_cast<int>(fax->StatoDocumento()))});
    EXPECT_EQ(prova.Record(QStringLiteral("DocumentiFax"), QStringLiteral("FileLog")), QStringList{QString::fromLatin1(log)});
    EXPECT_TRUE(prova.notificatore.messaggi.isEmpty());
    EXPECT_TRUE(prova.righe.empty());
}

TEST(ArchiviazioneDocumenti, UnFaxGiaArchiviatoAggiornaIlRecordETieneIlSuoIdInternetEIlLogSenzaFile)
{
    ProvaArchiviazione prova;
    ObjDocumento* fax = prova.Documento(FilePrivatoDiProva::Fax(QStringLiteral("F2")), vltdFax);
    ASSERT_NE(fax, nullptr);
    // The record is already there when the handler runs, with an internet id and a log that the
    // document itself cannot supply.
    prova.Sql(QStringLiteral("INSERT INTO DocumentiFax (IDDocumento, DescrizioneDocumento, IDFaxInternet, FileLog) "
                             "VALUES ('%1', 'vecchia', 'INT-7', X'7665636368696F')")
                  .arg(fax->IdDocumento()));
    // The log file gone, and its place taken so that the document's log cannot make it again.
    const QString fileLog = fax->FileLog();
    ASSERT_TRUE(QFile::remove(fileLog));
    // A folder of the same name cannot be opened as a file, neither to read the log nor to write
    // it.
    ASSERT_TRUE(QDir().mkpath(fileLog));

    EXPECT_FALSE(prova.Elimina(fax));
    // The description is replaced, but INT-7 and the old log stay: an update must not wipe what it
    // has no new value for.
    EXPECT_EQ(prova.Record(QStringLiteral("DocumentiFax"), QStringLiteral("DescrizioneDocumento, IDFaxInternet, FileLog")),
              QStringList{QStringLiteral("Documento F2|INT-7|vecchio")});
}

TEST(ArchiviazioneDocumenti, UnaEmailTieneGliIndirizziInteriEIlRapporto)
{
    ProvaArchiviazione prova;
    // 400 addresses of 13 characters and 399 separators make 5599 characters, far beyond the 255
    // at which the subject is cut.
    const QString indirizzi = QStringList(400, QStringLiteral("a@example.com")).join(u';');
    ObjDocumento* email = prova.Documento(FilePrivatoDiProva::Email(QStringLiteral("E1"))
                                              .sostituisci(QStringLiteral("SendToAddr"), indirizzi)
                                              .sostituisci(QStringLiteral("Subject"), QString(300, u's')),
                                          vltdEmail);
    ASSERT_NE(email, nullptr);
    // The report is found by its place and name, the document's id plus .ert, so it must exist
    // before the deletion.
    const QString rapporto = prova.motore.cartella.file(QStringLiteral("FileDocumenti/Rapporti Email/") + email->IdDocumento() +
                                                   QStringLiteral(".ert"));
    QFile scrittura(rapporto);
    ASSERT_TRUE(scrittura.open(QIODevice::WriteOnly));
    // The length is given because the text holds a zero byte: taken as a C string it would end
    // after 10 of its 12 bytes.
    scrittura.write("rapporto\r\n\x00\xff", 12);
    scrittura.close();

    EXPECT_FALSE(prova.Elimina(email));
    // From is quoted because it is an SQL keyword. The addresses are compared inside the query,
    // which yields 1 just when the whole text matches, and hex() shows the report byte by byte; it
    // writes capitals, hence toUpper() on the expected side.
    EXPECT_EQ(prova.Record(QStringLiteral("DocumentiEmail"),
                           QStringLiteral("\"From\", FromAddr, SendToAddr = '%1', length(Subject), MailServer, "
                                          "hex(FileRapportoTrasmissione)")
                               .arg(indirizzi)),
              QStringList{QStringLiteral("Velmora|velmora@example.com|1|255|smtp.example.com|") +
                          QString::fromLatin1(QByteArray("rapporto\r\n\x00\xff", 12).toHex().toUpper())});
}

TEST(ArchiviazioneDocumenti, DueIdLunghiConLoStessoInizioHannoDueRecord)
{
    ProvaArchiviazione prova;
    // The names share their first ten characters and differ in the eleventh. If the key were
    // shortened to ten, the second deletion would update the first record instead of adding one.
    ObjDocumento* primo = prova.Documento(FilePrivatoDiProva::Fax(QStringLiteral("ABCDEFGHIJ1")), vltdFax);
    ObjDocumento* secondo = prova.Documento(FilePrivatoDiProva::Fax(QStringLiteral("ABCDEFGHIJ2")), vltdFax);
    ASSERT_TRUE(primo && secondo);
    EXPECT_FALSE(prova.Elimina(primo));
    EXPECT_FALSE(prova.Elimina(secondo));
    EXPECT_EQ(prova.Record(QStringLiteral("DocumentiFax"), QStringLiteral("IDDocumento")),
              (QStringList{primo->IdDocumento(), secondo->IdDocumento()}));
}

TEST(ArchiviazioneDocumenti, UnaStampaPassaSenzaRecord)
{
    ProvaArchiviazione prova;
    ObjDocumento* stampa = prova.Documento(FilePrivatoDiProva::Stampa(QStringLiteral("S1")), vltdStampa);
    ASSERT_NE(stampa, nullptr);
    // Elimina could not show this, as it starts from false: a true that survives proves that the
    // handler does not write to the answer for a print.
    bool annulla = true;   // the engine's answer is left as it came
    prova.archiviazione.mobjctVelmora_ObjDocumentoEliminazione(stampa, annulla);
    EXPECT_TRUE(annulla);
    EXPECT_TRUE(prova.Record(QStringLiteral("DocumentiFax"), QStringLiteral("IDDocumento")).isEmpty());
    EXPECT_TRUE(prova.Record(QStringLiteral("DocumentiEmail"), QStringLiteral("IDDocumento")).isEmpty());
}

TEST(ArchiviazioneDocumenti, SenzaDatabaseLEliminazioneEAnnullataSenzaMessaggio)
{
    ProvaArchiviazione prova;
    ObjDocumento* fax = prova.Documento(FilePrivatoDiProva::Fax(QStringLiteral("F3")), vltdFax);
    ASSERT_NE(fax, nullptr);
    // Removed after the document is filed, so that the opening inside the handler is the step that
    // fails.
    ASSERT_TRUE(QFile::remove(prova.file()));

    EXPECT_TRUE(prova.Elimina(fax));
    // The inner routine logs the cause first, then the event handler logs the cancellation with
    // the document's id. The types below follow the same order, error then warning.
    EXPECT_EQ(prova.testi(), (QStringList{QStringLiteral("ArchiviaDocumentoFax> Impossibile aprire il database"),
                                          QStringLiteral("mobjctVelmora_ObjDocumentoEliminazione> Eliminazione documento '") +
                                              fax->IdDocumento() + QStringLiteral("' annullata")}));
    EXPECT_EQ(prova.tipi(), (QList<LogTipiEventi>{lgmErrore, lgmAvviso}));
    EXPECT_TRUE(prova.notificatore.messaggi.isEmpty());
}

TEST(ArchiviazioneDocumenti, SenzaTabellaUnMessaggioEDLEliminazioneAnnullata)
{
    ProvaArchiviazione prova;
    ObjDocumento* fax = prova.Documento(FilePrivatoDiProva::Fax(QStringLiteral("F4")), vltdFax);
    ASSERT_NE(fax, nullptr);
    // Without the view and the table the file still opens, so here the failure comes from the SQL
    // statement. Unlike a failed opening, it also shows the user a critical message.
    prova.Sql(QStringLiteral("DROP VIEW QryDocumentiFax"));
    prova.Sql(QStringLiteral("DROP TABLE DocumentiFax"));

    EXPECT_TRUE(prova.Elimina(fax));
    EXPECT_EQ(prova.notificatore.messaggi, QStringList{kMessaggioFax});
    EXPECT_EQ(prova.notificatore.stili, QList<Notificatore::Stile>{Notificatore::Critico});
    // Asserted, not just expected, because the lines below index into righe.
    ASSERT_EQ(prova.righe.size(), 2u);
    // The row is matched by its prefix and by SQLite's own phrase, not whole. The prefix is
    // ArchiviaDocumento here, whereas a failed opening is logged under ArchiviaDocumentoFax.
    EXPECT_TRUE(prova.righe[0].first.startsWith(QStringLiteral("ArchiviaDocumento> Errore: "))) << prova.righe[0].first.toStdString();
    EXPECT_TRUE(prova.righe[0].first.contains(QStringLiteral("no such table"))) << prova.righe[0].first.toStdString();
    EXPECT_EQ(prova.tipi(), (QList<LogTipiEventi>{lgmErrore, lgmAvviso}));
}
