// "Storico documenti email" over 10,000 archived e-mails, each with a log of 1,000 events (64 KB) and a 16 KB
// report, offscreen: the opening to the first screen (archive opened, the grid's first rows shown, the first
// record's log and report loaded and painted; the window reads the grid's other rows after that first paint),
// and a change of record. The peer in the same run is the stored query's "SELECT *" of the view into the same
// model and grid, the first record's two files then written and loaded by the same routines; the grid alone is
// measured beside the grid of the peer's query too. Each measure is the call and the event loop's turn after it
// (layout and paint).
#include "bench/TurnoInterfaccia.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "components/jet/CJet351.h"
#include "components/jet/DatabaseAperto.h"
#include "components/log/FormatoLog.h"
#include "console/enginelink/SchemaArchivio.h"
#include "console/startup/Comuni.h"
#include "console/viewers/CaricaRapporto.h"
#include "console/viewers/LogStorico.h"
#include "console/viewers/ModelloStorico.h"
#include "console/viewers/frmStoricoDocumenti.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kEmail = 10000;
constexpr int kEventi = 1000;

// 1,000 events of 64 bytes each, after the header.
QByteArray Log(int n)
{
    QByteArray log = FormatoLog::RigaIntestazione(QDate(2026, 12, 16), QStringLiteral("Velmora"));
    for (int i = 0; i < kEventi; ++i)
        FormatoLog::AccodaRecord(log, 1 + i % 3, QStringLiteral("16/12/26 08:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')),
                                 QStringLiteral("Email %1 evento %2 della trasmissione").arg(n, 5).arg(i, 4));
    return log;
}

QByteArray Rapporto(int n)
{
    QByteArray rapporto;
    while (rapporto.size() < 16 * 1024)
        rapporto += "> RCPT TO:<destinatario" + QByteArray::number(n) + "@esempio.it>\r\n< 250 OK\r\n";
    return rapporto.left(16 * 1024);
}

// The archive, made at the first use for every benchmark of the run, in the console's folder.
struct Banco {
    CartellaTemporanea cartella;

    Banco()
    {
        blnModoSviluppo = true;
        strPercorsoTempSviluppo = cartella.path();
        const auto database = DatabaseAperto::Crea(File());
        QSqlDatabase db = database->Database();
        SchemaArchivio::CreaSchema(db);
        QSqlQuery query(db);
        query.exec(QStringLiteral("BEGIN"));
        query.prepare(QStringLiteral("INSERT INTO DocumentiEmail (IDDocumento, StatoDocumento, Subject, \"From\", "
                                     "SendToAddr, FileLog, FileRapportoTrasmissione) VALUES (?, 3, ?, ?, ?, ?, ?)"));
        for (int n = 0; n < kEmail; ++n) {
            query.addBindValue(QStringLiteral("E%1").arg(n, 6, 10, QLatin1Char('0')));
            query.addBindValue(QStringLiteral("Fattura %1").arg(n));
            query.addBindValue(QStringLiteral("Ufficio vendite"));
            query.addBindValue(QStringLiteral("cliente%1@esempio.it").arg(n));
            query.addBindValue(Log(n));
            query.addBindValue(Rapporto(n));
            query.exec();
        }
        query.exec(QStringLiteral("COMMIT"));
    }
    static QString File() { return CartellaConsole() + QStringLiteral("/Archivio Documenti.mdb"); }
};

Banco& Archivio()
{
    static Banco banco;
    return banco;
}

void BM_StoricoEmail_PrimaSchermata(benchmark::State& state)
{
    Archivio();
    frmStoricoDocumentiEmail finestra;
    finestra.resize(1000, 700);
    for (auto _ : state) {
        state.SetIterationTime(Cronometra([&] {
            finestra.Form_Load();
            finestra.show();
        }));
        state.PauseTiming();
        if (finestra.LstVwLog()->model()->rowCount() != kEventi)
            state.SkipWithError("il log del primo record non è quello atteso");
        finestra.close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_StoricoEmail_CambioRecord(benchmark::State& state)
{
    Archivio();
    frmStoricoDocumentiEmail finestra;
    finestra.resize(1000, 700);
    finestra.Form_Load();
    finestra.show();
    // the grid takes all its rows after its first paint
    for (int giro = 0; giro < 100 && finestra.TDBGrid()->model()->rowCount() < 200; ++giro)
        QCoreApplication::processEvents();
    int riga = 0;
    for (auto _ : state) {
        riga = (riga + 1) % 200;
        const QModelIndex indice = finestra.TDBGrid()->model()->index(riga, 0);
        state.SetIterationTime(Cronometra([&] { finestra.TDBGrid()->setCurrentIndex(indice); }));
    }
    if (finestra.LstVwLog()->model()->rowCount() != kEventi || finestra.rtbRapportoTrasmissione()->toPlainText().isEmpty())
        state.SkipWithError("il record non è stato caricato");
    finestra.close();
}

// A grid over the archive's rows: its own connection, the query run into the same model, the grid shown.
struct Griglia {
    std::unique_ptr<DatabaseAperto> database;
    std::unique_ptr<ModelloStorico> modello;

    Griglia(QTableView& griglia, const QString& sql, const QVariantList& valori = {})
    {
        static const ColonnaStorico prima[] = {{"Id Documento", "IDDocumento", FormatoStorico::Testo}};
        database = DatabaseAperto::Apri(Banco::File(), false);
        QSqlQuery query(database->Database());
        query.exec(QStringLiteral("PRAGMA query_only = ON"));
        query.prepare(sql);
        for (const QVariant& valore : valori)
            query.addBindValue(valore);
        query.exec();
        modello = std::make_unique<ModelloStorico>(prima);
        modello->setQuery(std::move(query));
        griglia.setModel(modello.get());
        // the grid shows the same columns: the stored files stay out of sight
        for (const char* file : {"FileLog", "FileRapportoTrasmissione"})
            if (const int colonna = modello->record().indexOf(QLatin1String(file)); colonna >= 0)
                griglia.setColumnHidden(colonna, true);
    }
    ~Griglia() { modello.reset(); }
};

// The peer: the whole view's rows, stored files included, into the same model behind the same grid; the first
// record's files taken from those rows and loaded by the same routines into views of the same kind.
void BM_Pari_StoricoSelectStar(benchmark::State& state)
{
    Archivio();
    QWidget finestra;
    finestra.resize(1000, 700);
    auto* griglia = new QTableView(&finestra);
    griglia->setGeometry(0, 0, 1000, 350);
    auto* lista = new QTableView(&finestra);
    lista->setGeometry(0, 350, 500, 350);
    PreparaListaLog(*lista);
    auto* rapporto = new QPlainTextEdit(&finestra);
    rapporto->setGeometry(500, 350, 500, 350);
    PreparaRapporto(*rapporto);
    for (auto _ : state) {
        QTemporaryDir cartella(CartellaConsole() + QStringLiteral("/StoricoPari-XXXXXX"));
        std::unique_ptr<Griglia> righe;
        state.SetIterationTime(Cronometra([&] {
            righe = std::make_unique<Griglia>(*griglia, QStringLiteral("SELECT * FROM QryDocumentiEmail"));
            const QSqlRecord primo = righe->modello->record(0);
            const QString log = cartella.filePath(QStringLiteral("StoricoEmailFileLog.txt"));
            const QString testo = cartella.filePath(QStringLiteral("StoricoEmailFileTrasmissione.txt"));
            CJet351 jet;
            jet.SalvaFileDaDatabase(primo.field(QStringLiteral("FileLog")), log);
            jet.SalvaFileDaDatabase(primo.field(QStringLiteral("FileRapportoTrasmissione")), testo);
            CaricaRapporto(*rapporto, testo);
            CaricaFileLog(log, 32000, *lista);
            finestra.show();
        }));
        state.PauseTiming();
        if (lista->model()->rowCount() != kEventi)
            state.SkipWithError("il log del primo record non è quello atteso");
        griglia->setModel(nullptr);
        righe.reset();
        state.ResumeTiming();
    }
}

// The grid alone, to its first screen: the window's query of the named columns and of the rows of its first
// screen, and the peer's "SELECT *".
void MisuraGriglia(benchmark::State& state, const QString& sql, const QVariantList& valori = {})
{
    QTableView griglia;
    griglia.resize(1000, 350);
    for (auto _ : state) {
        std::unique_ptr<Griglia> righe;
        state.SetIterationTime(Cronometra([&] {
            righe = std::make_unique<Griglia>(griglia, sql, valori);
            griglia.show();
        }));
        state.PauseTiming();
        if (righe->modello->rowCount() == 0)
            state.SkipWithError("nessuna riga");
        griglia.setModel(nullptr);
        righe.reset();
        state.ResumeTiming();
    }
}

void BM_StoricoEmail_Griglia(benchmark::State& state)
{
    Archivio();
    // the query the window itself runs for its first screen
    QString sql;
    QVariantList valori;
    {
        frmStoricoDocumentiEmail finestra;
        finestra.Form_Load();
        const QSqlQuery query = static_cast<const QSqlQueryModel*>(finestra.TDBGrid()->model())->query();
        sql = query.lastQuery();
        valori = query.boundValues();
        finestra.close();
    }
    MisuraGriglia(state, sql, valori);
}

void BM_Pari_GrigliaSelectStar(benchmark::State& state)
{
    Archivio();
    MisuraGriglia(state, QStringLiteral("SELECT * FROM QryDocumentiEmail"));
}

} // namespace

BENCHMARK(BM_StoricoEmail_PrimaSchermata)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StoricoEmail_CambioRecord)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_Pari_StoricoSelectStar)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StoricoEmail_Griglia)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Pari_GrigliaSelectStar)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
