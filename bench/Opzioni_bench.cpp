#include "console/mainwindow/testsupport/ConsolePrincipale.h"
#include "console/options/ProvaConnessioneFtp.h"
#include "console/options/frmOpzioni.h"
#include "platform/ftp/ClientFtp.h"
#include "platform/ftp/testsupport/PeerPyftpdlib.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

// The options dialog's FTP test over 10,000 "*.prt" files on pyftpdlib over loopback (log-in, one listing with
// sizes and dates, the rows of the list), against the peer: a log-in and the names-only listing of the same
// folder. Beside them the log-in and the listing with facts alone: what the server's listing costs, which no
// client of it avoids. Rounds alternate; the figures are the medians. Then the opening of the dialog with 1,000
// transactions.
namespace {

double Mediana(std::vector<double> valori)
{
    std::sort(valori.begin(), valori.end());
    return valori[valori.size() / 2];
}

void Opzioni_ProvaConnessioneFtp(benchmark::State& stato)
{
    QTemporaryDir radice(QStringLiteral("/dev/shm/velbench-XXXXXX"));
    for (int i = 0; i < 10000; ++i) {
        QFile f(radice.path() + QStringLiteral("/stampa%1.prt").arg(i, 5, 10, QLatin1Char('0')));
        f.open(QIODevice::WriteOnly);
        f.write("x");
    }
    PeerPyftpdlib peer(radice.path(), QStringLiteral("bench"), QStringLiteral("bench-segreta"));
    QTreeWidget lista;
    lista.setColumnCount(3);
    std::vector<double> nostri, pari, dettagli;
    size_t righe = 0;
    for (auto _ : stato) {
        QElapsedTimer t;
        t.start();
        const auto esito = ProvaConnessioneFtp::Prova(peer.Host(), QStringLiteral("bench"), QStringLiteral("bench-segreta"));
        ProvaConnessioneFtp::RiempiElencoFile(&lista, esito.file, Qt::CaseSensitive);
        nostri.push_back(double(t.nsecsElapsed()) / 1e9);
        righe = size_t(lista.topLevelItemCount());

        t.restart();
        ClientFtp c;
        c.setTimeout(10000);
        c.Login(peer.Host(), QStringLiteral("bench"), QStringLiteral("bench-segreta"));
        const EsitoFtp nomi = c.Elenca(QString());
        c.Logout();
        pari.push_back(double(t.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(nomi);

        t.restart();
        ClientFtp d;
        d.setTimeout(10000);
        d.Login(peer.Host(), QStringLiteral("bench"), QStringLiteral("bench-segreta"));
        const EsitoFtp fatti = d.ElencaDettagli(QString());
        d.Logout();
        dettagli.push_back(double(t.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(fatti);
    }
    if (righe != 10000)
        stato.SkipWithError("the test did not list the 10,000 files");
    stato.counters["nostro_s"] = Mediana(nostri);
    stato.counters["peer_s"] = Mediana(pari);
    stato.counters["elenco_con_fatti_s"] = Mediana(dettagli);
    stato.counters["rapporto"] = Mediana(nostri) / Mediana(pari);
}
BENCHMARK(Opzioni_ProvaConnessioneFtp)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

void Opzioni_Apertura1000Transazioni(benchmark::State& stato)
{
    ConsolePrincipale console;
    QByteArray lista = "\"Versione:\",\"01.00.00\"\r\n";
    for (int i = 0; i < 1000; ++i)
        lista += "0,\"Dall'Host al Pc\",\"/uscita/f" + QByteArray::number(i) + ".evl\",\"<PATH>/Arrivi/\"\r\n";
    console.dati.scrivi(QStringLiteral("ListFtp.txt"), lista);
    std::vector<double> tempi;
    for (auto _ : stato) {
        QElapsedTimer t;
        t.start();
        frmOpzioni f;
        f.show();
        QApplication::processEvents();
        tempi.push_back(double(t.nsecsElapsed()) / 1e6);
        if (f.lvwFTPFile->topLevelItemCount() != 1000)
            stato.SkipWithError("not all transactions loaded");
    }
    stato.counters["mediana_ms"] = Mediana(tempi);
}
BENCHMARK(Opzioni_Apertura1000Transazioni)->Iterations(9)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
