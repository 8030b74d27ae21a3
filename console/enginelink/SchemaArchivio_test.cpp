/*
 * Checks a newly created history database against a reference schema, then probes its constraints,
 * defaults and views through plain SQL. NuovoArchivio creates and opens a database for each test
 * that needs one, and Inserisci reports the outcome of an insert as text, empty when the row was
 * accepted. The last three tests turn to the creation itself: no name given, a file or folder
 * already in the place, and a normal run. They judge it by the returned value, the log and, where
 * there is one, what lies in the folder.
 */
#include "console/enginelink/SchemaArchivio.h"

#include "console/enginelink/testsupport/ProvaArchivio.h"

#include <QRegularExpression>

namespace {

// A file that cannot be opened gives an empty array, which the schema test refuses before it
// compares, so a missing reference does not show up as a schema difference.
QByteArray Golden()
{
    QFile file(QStringLiteral(VELMORA_TESTDATA "/enginelink/ArchivioDocumenti-05.00.00.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A new history database, made through the database object's create operation.
struct NuovoArchivio : ProvaArchivio {
    // As a member of the derived struct, aperto is destroyed before the base part that holds jet,
    // so the open database goes before the object that opened it.
    std::unique_ptr<DatabaseAperto> aperto;
    NuovoArchivio()
    {
        // This is EXPECT and not ASSERT because GoogleTest's fatal assertions return from the
        // function and cannot be used in a constructor.
        EXPECT_TRUE(jet.CreaDatabase());
        aperto = jet.ApriDatabase();
    }
    // The QSqlDatabase returned is a handle on the same connection, not a second one, so it is of
    // use only while aperto lives.
    QSqlDatabase db() const { return aperto->Database(); }
};

// An insert of the given columns and values; the database's refusal, if any.
QString Inserisci(QSqlDatabase database, const QString& tabella, const QStringList& colonne, const QVariantList& valori)
{
    // One placeholder is made per value, so two values give "?, ?", and colonne must hold as many
    // names. Table and column names go into the statement unquoted, so a column such as From, an
    // SQL keyword, cannot be passed as it stands.
    QStringList segnaposti;
    for (qsizetype i = 0; i < valori.size(); ++i)
        segnaposti << QStringLiteral("?");
    QSqlQuery query(database);
    query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(tabella, colonne.join(QStringLiteral(", ")), segnaposti.join(QStringLiteral(", "))));
    for (const QVariant& valore : valori)
        query.addBindValue(valore);
    return query.exec() ? QString() : query.lastError().databaseText();
}

} // namespace

TEST(SchemaArchivio, IlFileNuovoHaLoSchemaDelFileDiRiferimento)
{
    NuovoArchivio prova;
    const QByteArray atteso = Golden();
    ASSERT_FALSE(atteso.isEmpty());
    // join puts line breaks only between the entries, so one more is added for the break that ends
    // the reference text.
    EXPECT_EQ((Schema(prova.db()).join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString(), atteso.toStdString());
    EXPECT_EQ(prova.jet.VersioneDatabase(), QStringLiteral("05.00.00"));
    // A field added to or taken from the arrays changes these counts as well as the reference
    // text, so both have to be updated with it.
    EXPECT_EQ(SchemaArchivio::CampiEmail().size(), 27u);
    EXPECT_EQ(SchemaArchivio::CampiFax().size(), 25u);
}

TEST(SchemaArchivio, RecordAccettatiERifiutati)
{
    NuovoArchivio prova;
    const QString fax = QStringLiteral("DocumentiFax");
    const QString id = QStringLiteral("IDDocumento");
    struct Caso {
        const char* nome;
        QString tabella;
        QStringList colonne;
        QVariantList valori;
        bool accettato;
    };
    // The cases share one database and run in order: the double key is refused only because the
    // first case has stored F000000001. Accepted rows stay, so a new accepted case needs a key of
    // its own. The two keys of 12 characters both begin with F000000001 and would clash with the
    // first row if keys were cut to 10.
    const Caso casi[] = {
        {"solo la chiave", fax, {id}, {QStringLiteral("F000000001")}, true},
        {"chiave mancante", fax, {QStringLiteral("NumeroFax")}, {QStringLiteral("0212345")}, false},
        {"chiave vuota", fax, {id}, {QString()}, false},
        {"chiave nulla", fax, {id}, {QVariant()}, false},
        {"chiave doppia", fax, {id}, {QStringLiteral("F000000001")}, false},
        {"chiave che differisce solo per le maiuscole", fax, {id}, {QStringLiteral("f000000001")}, true},
        {"chiave di 12 caratteri", fax, {id}, {QStringLiteral("F00000000112")}, true},
        {"altra chiave con gli stessi 10 caratteri", fax, {id}, {QStringLiteral("F00000000113")}, true},
        {"NumeroFax di 10 caratteri", fax, {id, QStringLiteral("NumeroFax")}, {QStringLiteral("N1"), QStringLiteral("0123456789")}, true},
        {"NumeroFax di 11 caratteri", fax, {id, QStringLiteral("NumeroFax")}, {QStringLiteral("N2"), QStringLiteral("01234567890")}, false},
        {"byte 255", fax, {id, QStringLiteral("StatoDocumento")}, {QStringLiteral("B1"), 255}, true},
        {"byte 256", fax, {id, QStringLiteral("StatoDocumento")}, {QStringLiteral("B2"), 256}, false},
        {"byte -1", fax, {id, QStringLiteral("DestinazioneDocumento")}, {QStringLiteral("B3"), -1}, false},
        {"byte non numerico", fax, {id, QStringLiteral("StatoDocumento")}, {QStringLiteral("B4"), QStringLiteral("x")}, false},
        {"oggetto di 255 caratteri", fax, {id, QStringLiteral("OggettoFax")}, {QStringLiteral("T1"), QString(255, u'o')}, true},
        {"oggetto di 256 caratteri", fax, {id, QStringLiteral("OggettoFax")}, {QStringLiteral("T2"), QString(256, u'o')}, false},
        {"data zero com'è", fax, {id, QStringLiteral("DataDocumento")}, {QStringLiteral("D1"), QStringLiteral("1899-12-30 00:00:00")}, true},
        {"email con la sola chiave", QStringLiteral("DocumentiEmail"), {id}, {QStringLiteral("E1")}, true},
        {"indirizzi lunghi nel memo", QStringLiteral("DocumentiEmail"), {id, QStringLiteral("SendTo")},
         {QStringLiteral("E2"), QString(20000, u'a')}, true},
        {"Subject di 256 caratteri", QStringLiteral("DocumentiEmail"), {id, QStringLiteral("Subject")},
         {QStringLiteral("E3"), QString(256, u's')}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString rifiuto = Inserisci(prova.db(), c.tabella, c.colonne, c.valori);
        // An empty refusal means the row went in, so both sides are true for an accepted case and
        // both false for a refused one; the database's text is printed on a mismatch.
        EXPECT_EQ(rifiuto.isEmpty(), c.accettato) << rifiuto.toStdString();
    }
    // LIKE ignores the case of ASCII letters in SQLite, so f000000001 is found too, while ORDER BY
    // compares bytes and puts it after the capital F. F000000001 comes first as the prefix of the
    // longer keys. Four rows also show that the refused double key left nothing behind.
    EXPECT_EQ(Righe(prova.db(), QStringLiteral("SELECT IDDocumento FROM DocumentiFax WHERE IDDocumento LIKE 'F%' "
                                               "ORDER BY IDDocumento")),
              (QStringList{QStringLiteral("F000000001"), QStringLiteral("F00000000112"), QStringLiteral("F00000000113"),
                           QStringLiteral("f000000001")}));
    // Reading the text back shows that the zero date was stored as given and not replaced by the
    // column's default of the current time.
    EXPECT_EQ(Righe(prova.db(), QStringLiteral("SELECT DataDocumento FROM DocumentiFax WHERE IDDocumento = 'D1'")),
              QStringList{QStringLiteral("1899-12-30 00:00:00")});
}

TEST(SchemaArchivio, UnRecordConLaSolaChiavePrendeIValoriPredefiniti)
{
    NuovoArchivio prova;
    // The default keeps whole seconds only. A row inserted at 12:00:00.700 holds 12:00:00, which
    // is earlier than a start taken at 12:00:00.600; one second less makes the start 11:59:59.600
    // and the comparison holds.
    const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
    for (const QString& tabella : {QStringLiteral("DocumentiFax"), QStringLiteral("DocumentiEmail")}) {
        SCOPED_TRACE(tabella.toStdString());
        ASSERT_EQ(Inserisci(prova.db(), tabella, {QStringLiteral("IDDocumento")}, {QStringLiteral("X1")}), QString());
        QSqlQuery query(prova.db());
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT * FROM %1").arg(tabella)) && query.next());
        const auto campi = tabella == QLatin1String("DocumentiFax") ? SchemaArchivio::CampiFax() : SchemaArchivio::CampiEmail();
        for (const SchemaArchivio::Campo& campo : campi) {
            SCOPED_TRACE(campo.nome);
            const QVariant valore = query.value(QLatin1String(campo.nome));
            switch (campo.tipo) {
            case SchemaArchivio::TipoCampo::Testo:
            case SchemaArchivio::TipoCampo::Memo:
                EXPECT_EQ(valore, QVariant(QString()));
                break;
            case SchemaArchivio::TipoCampo::Byte:
                EXPECT_EQ(valore.toLongLong(), 0);
                // toLongLong gives 0 for NULL as well, so this check is what tells the default 0
                // from a column left without a value.
                EXPECT_FALSE(valore.isNull());
                break;
            case SchemaArchivio::TipoCampo::Data: {
                // fromString yields a local time when the text names no zone, which matches the
                // 'localtime' of the column default; a UTC default would miss the bounds below
                // wherever local time differs from UTC.
                const QDateTime data = QDateTime::fromString(valore.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                EXPECT_TRUE(data.isValid()) << valore.toString().toStdString();
                EXPECT_GE(data, prima);
                EXPECT_LE(data, QDateTime::currentDateTime().addSecs(1));
                break;
            }
            case SchemaArchivio::TipoCampo::File:
                EXPECT_TRUE(valore.isNull());
                break;
            case SchemaArchivio::TipoCampo::Chiave:
                EXPECT_EQ(valore.toString(), QStringLiteral("X1"));
                break;
            }
        }
    }
}

TEST(SchemaArchivio, LeVisteDannoTuttiIRecordInOrdineDiId)
{
    NuovoArchivio prova;
    // The ids go in out of order, with A1 ahead of A, and the queries on the views carry no ORDER
    // BY, so the sorted result can only be relied on through the one inside the view.
    const QStringList id{QStringLiteral("M"), QStringLiteral("B"), QStringLiteral("Z"), QStringLiteral("A1"), QStringLiteral("A")};
    for (const QString& tabella : {QStringLiteral("DocumentiFax"), QStringLiteral("DocumentiEmail")})
        for (const QString& chiave : id)
            ASSERT_EQ(Inserisci(prova.db(), tabella, {QStringLiteral("IDDocumento")}, {chiave}), QString());
    const QStringList ordinati{QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("B"), QStringLiteral("M"), QStringLiteral("Z")};
    EXPECT_EQ(Righe(prova.db(), QStringLiteral("SELECT IDDocumento FROM QryDocumentiFax")), ordinati);
    EXPECT_EQ(Righe(prova.db(), QStringLiteral("SELECT IDDocumento FROM QryDocumentiEmail")), ordinati);
    EXPECT_EQ(prova.db().record(QStringLiteral("QryDocumentiFax")).count(), 25);
    EXPECT_EQ(prova.db().record(QStringLiteral("QryDocumentiEmail")).count(), 27);
}

TEST(CreazioneArchivio, SenzaNomeNonCreaNullaENonScrive)
{
    CJet351 jet;
    ObjLogs log;
    CartellaTemporanea altrove;
    ArchivioDocumenti archivio(jet, log, ImpostazioniArchivio(altrove.path()));
    int righe = 0;
    // The connection is made before the log is initialised, so an event queued from then on is
    // counted. Sender and receiver are the same object, so the count is already up to date at the
    // check, without an event loop.
    QObject::connect(&log, &ObjLogs::ObjLogsAventoAccodato, &log, [&] { ++righe; });
    log.InizializzaLog(QStringLiteral("Velmora"), altrove.path(), false);
    EXPECT_FALSE(jet.CreaDatabase());
    EXPECT_EQ(righe, 0);
}

TEST(CreazioneArchivio, UnFileEsistenteNonVieneToccato)
{
    // The name may be taken by a file or by a folder, and creation has to refuse both with the
    // same two log lines.
    for (const bool cartella : {false, true}) {
        SCOPED_TRACE(cartella);
        ProvaArchivio prova;
        if (cartella)
            ASSERT_TRUE(QDir().mkdir(prova.file()));
        else
            prova.cartella.scrivi(QStringLiteral("Archivio Documenti.mdb"), "non toccare");
        EXPECT_FALSE(prova.jet.CreaDatabase());
        EXPECT_EQ(prova.testi(), (QStringList{QStringLiteral("mobjctDb97_CodiceCreaDatabase> Entra."),
                                              QStringLiteral("mobjctDb97_CodiceCreaDatabase> Esce. Errore: 3204 - "
                                                             "Il database esiste già.")}));
        EXPECT_EQ(prova.tipi(), (QList<LogTipiEventi>{lgmInformazione, lgmErrore}));
        // Only a file has bytes to compare; for the folder, the list of names below is the check.
        if (!cartella) {
            EXPECT_EQ(prova.byte(), QByteArray("non toccare"));
        }
        EXPECT_EQ(prova.nomi(), QStringList{QStringLiteral("Archivio Documenti.mdb")});
    }
}

TEST(CreazioneArchivio, IlFileNuovoArrivaIntero)
{
    ProvaArchivio prova;
    EXPECT_TRUE(prova.jet.CreaDatabase());
    EXPECT_EQ(prova.testi(), (QStringList{QStringLiteral("mobjctDb97_CodiceCreaDatabase> Entra."),
                                          QStringLiteral("mobjctDb97_CodiceCreaDatabase> Esce.")}));
    // Nothing of the work file is left beside it, and the file is whole.
    EXPECT_EQ(prova.nomi(), QStringList{QStringLiteral("Archivio Documenti.mdb")});
    const auto aperto = prova.jet.ApriDatabase(true);
    // This one is fatal because the next line dereferences the pointer.
    ASSERT_TRUE(aperto);
    EXPECT_EQ(aperto->ControllaIntegrita(false), QStringLiteral("ok"));
}
