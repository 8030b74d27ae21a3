#include "console/wizard/EstrazioneFormati.h"
#include "engine/formats/testsupport/DatabaseFormatiProva.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

// The wizard's extraction of the customer formats from a master of 2,000 formats (1,000 fronts and 1,000 backs,
// 100 kB images each, five customer codes) keeping two, against the sqlite3 shell doing the same: the master
// copied by cp, the same DELETEs in one transaction under the settings ours uses for its throwaway copy (no
// journal on disk, no syncs), VACUUM INTO a new file that the shell syncs. Beside it the shell with its default
// settings (the deletes journalled and synced), and the shell doing also what ours does after the compaction
// (the file checked, renamed over the old result, the copy removed). All on the disk of the temporary folder;
// rounds alternate which goes first; the figures are the medians, each with its phases (copy, deletes,
// compaction; ours then checks the compacted file, syncs it and renames it over the old result).
namespace {

const QStringList sigle{QStringLiteral("AAA"), QStringLiteral("BBB"), QStringLiteral("CCC"), QStringLiteral("DDD"),
                        QStringLiteral("EEE")};
const QStringList daEliminare{QStringLiteral("CCC"), QStringLiteral("DDD"), QStringLiteral("EEE")};

double Mediana(std::vector<double> valori)
{
    std::sort(valori.begin(), valori.end());
    return valori[valori.size() / 2];
}

void CreaMaster(const QString& file)
{
    DatabaseFormatiProva db(file);
    db.Esegui(QStringLiteral("BEGIN"));
    QByteArray immagine(100 * 1024, Qt::Uninitialized);
    for (int i = 0; i < 1000; ++i) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(immagine.data()), immagine.size() / 4);
        for (const char* tabella : {"Formati", "FormatiRetro"}) {
            QVariantMap record = DatabaseFormatiProva::Record(QStringLiteral("%1").arg(i, 2, 36, QLatin1Char('0')),
                                                              sigle[i % sigle.size()]);
            record[QStringLiteral("Immagine")] = immagine;
            db.Aggiungi(QLatin1String(tabella), record);
        }
    }
    db.Esegui(QStringLiteral("COMMIT"));
}

bool Esegui(const QString& programma, const QStringList& argomenti, QByteArray* uscita = nullptr)
{
    QProcess p;
    p.start(programma, argomenti);
    const bool riuscito = p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (uscita)
        *uscita = p.readAllStandardOutput().trimmed();
    return riuscito;
}

// The formats per code left in both tables of a result, as the shell lists them.
QByteArray Rimasti(const QString& file)
{
    QByteArray uscita;
    Esegui(QStringLiteral("sqlite3"),
           {file, QStringLiteral("SELECT 'F', SiglaCliente, count(*) FROM Formati GROUP BY SiglaCliente; "
                                 "SELECT 'R', SiglaCliente, count(*) FROM FormatiRetro GROUP BY SiglaCliente;")},
           &uscita);
    return uscita;
}

void EstrazioneFormati_DueClientiSuCinque(benchmark::State& stato)
{
    QTemporaryDir cartella(QDir::tempPath() + QStringLiteral("/velbench-XXXXXX"));
    const QString programma = cartella.path() + QStringLiteral("/programma");
    QDir().mkpath(programma + QStringLiteral("/Immagini Documenti"));
    const QString master = EstrazioneFormati::FileMaster(programma);
    CreaMaster(master);
    const QString copiaShell = cartella.path() + QStringLiteral("/copia.mdb");
    const QString risultatoShell = cartella.path() + QStringLiteral("/risultato.mdb");
    QStringList elenco;
    for (const QString& s : daEliminare)
        elenco << QLatin1Char('\'') + s + QLatin1Char('\'');
    const QString cancella = QStringLiteral("BEGIN; DELETE FROM Formati WHERE SiglaCliente IN (%1); "
                                            "DELETE FROM FormatiRetro WHERE SiglaCliente IN (%1); COMMIT;")
                                 .arg(elenco.join(QLatin1Char(',')));
    const QString tmpShell = cartella.path() + QStringLiteral("/tmp.mdb");

    std::vector<double> nostri, nostraCopia, nostreEliminazioni, nostraCoda;
    std::vector<double> shellTotali, shellCopia, shellEliminazioni, shellCompattazione, shellPredefinito,
        shellSostituzione;
    bool riuscito = true;
    int giro = 0;
    for (auto _ : stato) {
        const auto nostro = [&] {
            QElapsedTimer t;
            std::vector<qint64> istanti;
            t.start();
            const QString errore = EstrazioneFormati::Estrai(programma, daEliminare, [&](const QString&) {
                istanti.push_back(t.nsecsElapsed());
            });
            const qint64 fine = t.nsecsElapsed();
            riuscito = riuscito && errore.isEmpty() && istanti.size() == 3;
            if (istanti.size() == 3) {
                nostri.push_back(double(fine) / 1e9);
                nostraCopia.push_back(double(istanti[1] - istanti[0]) / 1e9);
                nostreEliminazioni.push_back(double(istanti[2] - istanti[1]) / 1e9);
                nostraCoda.push_back(double(fine - istanti[2]) / 1e9);
            }
        };
        // The shell's run: the deletes under impostazioni (the compaction, a process of its own, syncs its
        // file); sostituisce: then, as ours, the compacted file checked and renamed over the result of the
        // round before, and the copy removed.
        const auto shell = [&](const QString& impostazioni, bool sostituisce, std::vector<double>& totali,
                               std::vector<double>* copie, std::vector<double>* eliminazioni,
                               std::vector<double>* compattazioni) {
            QFile::remove(copiaShell);
            if (!sostituisce)
                QFile::remove(risultatoShell);
            QElapsedTimer t;
            t.start();
            riuscito = Esegui(QStringLiteral("cp"), {master, copiaShell}) && riuscito;
            const qint64 copiato = t.nsecsElapsed();
            riuscito = Esegui(QStringLiteral("sqlite3"), {copiaShell, impostazioni + cancella}) && riuscito;
            const qint64 cancellato = t.nsecsElapsed();
            const QString compattato = sostituisce ? tmpShell : risultatoShell;
            riuscito = Esegui(QStringLiteral("sqlite3"), {copiaShell, QStringLiteral("VACUUM INTO '%1';").arg(compattato)})
                       && riuscito;
            const qint64 fine = t.nsecsElapsed();
            if (sostituisce) {
                riuscito = Esegui(QStringLiteral("sqlite3"), {tmpShell, QStringLiteral("PRAGMA quick_check;")})
                           && Esegui(QStringLiteral("mv"), {tmpShell, risultatoShell})
                           && Esegui(QStringLiteral("rm"), {copiaShell}) && riuscito;
            }
            totali.push_back(double(t.nsecsElapsed()) / 1e9);
            if (copie) {
                copie->push_back(double(copiato) / 1e9);
                eliminazioni->push_back(double(cancellato - copiato) / 1e9);
                compattazioni->push_back(double(fine - cancellato) / 1e9);
            }
        };
        const QString comeIlNostro = QStringLiteral("PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF; ");
        const auto pari = [&] {
            shell(comeIlNostro, false, shellTotali, &shellCopia, &shellEliminazioni, &shellCompattazione);
            shell(QString(), false, shellPredefinito, nullptr, nullptr, nullptr);
            shell(comeIlNostro, true, shellSostituzione, nullptr, nullptr, nullptr);
        };
        if (giro++ % 2 == 0) {
            nostro();
            pari();
        } else {
            pari();
            nostro();
        }
    }
    if (!riuscito || nostri.empty()) {
        stato.SkipWithError("an extraction failed");
        return;
    }
    const QByteArray attesi = "F|AAA|200\nF|BBB|200\nR|AAA|200\nR|BBB|200";
    if (Rimasti(EstrazioneFormati::FileRisultato(programma)) != attesi || Rimasti(risultatoShell) != attesi) {
        stato.SkipWithError("a result holds other formats than those of the two codes kept");
        return;
    }
    stato.counters["nostro_s"] = Mediana(nostri);
    stato.counters["nostro_copia_s"] = Mediana(nostraCopia);
    stato.counters["nostro_delete_s"] = Mediana(nostreEliminazioni);
    stato.counters["nostro_vacuum_verifica_sync_s"] = Mediana(nostraCoda);
    stato.counters["shell_s"] = Mediana(shellTotali);
    stato.counters["shell_cp_s"] = Mediana(shellCopia);
    stato.counters["shell_delete_s"] = Mediana(shellEliminazioni);
    stato.counters["shell_vacuum_s"] = Mediana(shellCompattazione);
    stato.counters["shell_predefinito_s"] = Mediana(shellPredefinito);
    stato.counters["shell_con_sostituzione_s"] = Mediana(shellSostituzione);
    stato.counters["rapporto"] = Mediana(nostri) / Mediana(shellTotali);
    stato.counters["rapporto_con_sostituzione"] = Mediana(nostri) / Mediana(shellSostituzione);
}
BENCHMARK(EstrazioneFormati_DueClientiSuCinque)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
