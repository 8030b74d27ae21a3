// The editor's preview refresh ("Aggiorna immagine") on a formats database of 200 formats with 200 kB
// backgrounds, as it runs again and again on unchanged formats and with every background written anew, against
// its peer in the same run: the sqlite3 shell writing the same images to files (writefile) plus the engine's bare
// draw of the same page.
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/formats/ColFormatiPagine.h"
#include "engine/formats/testsupport/DatabaseFormatiProva.h"
#include "engine/server/MotoreEditorFormati.h"
#include "tools/pagistra/Avvio.h"
#include "tools/pagistra/Comuni.h"
#include "tools/pagistra/MDIFrmManager.h"
#include "tools/pagistra/testsupport/AmbientePagistra.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <benchmark/benchmark.h>


namespace {

constexpr int formati = 200;

// A background of about 200 kB: an uncompressed 1-bit TIFF of 1600 x 1000 pixels, scattered marks on it.
QByteArray Sfondo()
{
    QImage sfondo(1600, 1000, QImage::Format_Mono);
    sfondo.fill(1);
    QRandomGenerator caso(36);
    for (int k = 0; k < 4000; ++k)
        sfondo.setPixel(caso.bounded(1600), caso.bounded(1000), 0);
    QByteArray byte;
    QBuffer buffer(&byte);
    buffer.open(QIODevice::WriteOnly);
    sfondo.save(&buffer, "TIFF");
    return byte;
}

// The editor started on a data folder of its own with the 200 formats and a one-page document chosen; the
// folder, the settings and the operator are in force while it lives, so the other benchmarks of the run see the
// machine as it was.
class Banco {
public:
    Banco()
    {
        {
            DatabaseFormatiProva db(Pagistra::Comuni::DatabaseFormati());
            const QByteArray sfondo = Sfondo();
            db.Esegui(QStringLiteral("BEGIN"));
            for (int k = 0; k < formati; ++k) {
                // "01" is the format the document asks for; the others differ by their ID
                const QString id = k == 0 ? QStringLiteral("01") : QStringLiteral("%1").arg(k + 100, 2, 36).toUpper();
                QVariantMap record = DatabaseFormatiProva::Record(id, QStringLiteral("AB"), QStringLiteral("X"));
                record[QStringLiteral("Immagine")] = sfondo;
                record[QStringLiteral("LarghezzaImmagine")] = 1600;
                record[QStringLiteral("AltezzaImmagine")] = 1000;
                db.Aggiungi(QStringLiteral("Formati"), record);
            }
            db.Esegui(QStringLiteral("COMMIT"));
        }
        m_ambiente.operatore.risposte = {QStringLiteral("AB")};
        if (!m_avvio.Main()) {
            m_errore = QStringLiteral("pagistra non avviato: ") + m_ambiente.operatore.domande.join(QLatin1Char('\n'));
            return;
        }
        m_ambiente.operatore.file = {m_ambiente.dati.scrivi(QStringLiteral("fattura.evl"),
                                                            AmbientePagistra::Documento(QStringLiteral("0000000001")))};
        Principale()->ApriFileEsterno();
        Principale()->tDocumento()->setCurrentIndex(0);
        if (!Pagina())
            m_errore = QStringLiteral("nessuna pagina del documento");
    }
    Banco(const Banco&) = delete;
    Banco& operator=(const Banco&) = delete;

    // False, the benchmark skipped with the reason, when the editor did not come up.
    bool Pronto(benchmark::State& state) const
    {
        if (!m_errore.isEmpty())
            state.SkipWithError(m_errore.toStdString().c_str());
        return m_errore.isEmpty();
    }

    MDIFrmManager* Principale() const { return m_avvio.Principale(); }
    ObjPaginaDocumento* Pagina() const
    {
        ObjDocumento* documento = Principale() ? Principale()->mobjDocumento() : nullptr;
        return documento ? documento->Pagine()->ItemPagina(0) : nullptr;
    }
    QString Cartella() const { return m_ambiente.dati.path(); }

private:
    AmbientePagistra m_ambiente;
    Avvio m_avvio;   // after the surroundings: the editor ends before its folders
    QString m_errore;
};

void BM_PreviewRefresh_AggiornaImmagine(benchmark::State& state)
{
    const Banco banco;
    if (!banco.Pronto(state))
        return;
    for (auto _ : state)
        banco.Principale()->AggiornaImmagine();
    // the 200 formats and the engine's default one
    if (!banco.Pagina() || banco.Principale()->objctVelmora()->FormatiPagine()->CountFormati() != formati + 1)
        state.SkipWithError("i formati non sono stati caricati");
}

// The same with every background written again: the engine's image files are gone before each refresh, as after
// a change of every image.
void BM_PreviewRefresh_AggiornaImmagineSfondiNuovi(benchmark::State& state)
{
    const Banco banco;
    if (!banco.Pronto(state))
        return;
    QDir immagini(Pagistra::Comuni::CartellaLavoro() + QStringLiteral("/ImmaginiFormati"));
    for (auto _ : state) {
        state.PauseTiming();
        for (const QString& file : immagini.entryList({QStringLiteral("F*")}, QDir::Files))
            immagini.remove(file);
        state.ResumeTiming();
        banco.Principale()->AggiornaImmagine();
    }
    if (immagini.entryList({QStringLiteral("F*")}, QDir::Files).size() != formati)
        state.SkipWithError("le immagini non sono state scritte");
}

// The peer: the shell writes the 200 images to files, then the engine draws the same page on its loaded formats.
void BM_PreviewRefresh_ShellWritefileEDisegno(benchmark::State& state)
{
    const Banco banco;
    if (!banco.Pronto(state))
        return;
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        state.SkipWithError("sqlite3 non installato");
        return;
    }
    const QString cartella = banco.Cartella() + QStringLiteral("/shell");
    QDir().mkpath(cartella);
    const QString sql = QStringLiteral("SELECT writefile('%1/F' || IDFormato || SiglaCliente || CodiceDitta || "
                                       "CodiceSuddivisione || Lingua || TipoDocumento, Immagine) FROM Formati;")
                            .arg(cartella);
    for (auto _ : state) {
        QProcess sqlite;
        sqlite.start(shell, {QStringLiteral("-readonly"), Pagistra::Comuni::DatabaseFormati(), sql});
        if (!sqlite.waitForFinished(60000) || sqlite.exitCode() != 0) {
            state.SkipWithError(sqlite.readAllStandardError().constData());
            return;
        }
        if (!banco.Pagina()->CreaImmaginePagina(vlifAutoImageFormat, vlbpAutoBit, vlplAutoPalette, vldhAutoDither,
                                                false, false, true, true, true)) {
            state.SkipWithError("la pagina non è stata disegnata");
            return;
        }
    }
    if (QDir(cartella).entryList(QDir::Files).size() != formati)
        state.SkipWithError("il shell non ha scritto le immagini");
}

} // namespace

BENCHMARK(BM_PreviewRefresh_AggiornaImmagine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PreviewRefresh_AggiornaImmagineSfondiNuovi)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PreviewRefresh_ShellWritefileEDisegno)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
