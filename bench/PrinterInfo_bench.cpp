// Creating the printer information over 20 CUPS queues of the test server, 10 of them with an address in their
// comment whose host never answers (a loopback port that drops every connection, the TCP way of the probe),
// against a shell loop that asks the same of each queue: `lpstat -l -p NAME` and a TCP probe with bash's
// /dev/tcp under `timeout 0.5`. Needs the test server of scripts/start-test-printer (its env file sourced).
#include "components/printerinfo/ObjInfoStampanti.h"
#include "components/printerstatus/testsupport/ProvaStatusStampante.h"
#include "platform/print/testsupport/CodaDiProva.h"
#include "platform/system/testsupport/HostMuto.h"

#include <QProcess>
#include <QTcpServer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int Code = 20;

// The 20 queues: even ones on a port that answers, odd ones on the muted host, named in their comment.
struct CodeDaLeggere {
    HostMuto muto;
    QTcpServer inAscolto;
    std::vector<std::unique_ptr<CodaDiProva>> code;
    QStringList porte;
    QString errore;

    CodeDaLeggere()
    {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
            errore = QStringLiteral("CUPS_SERVER non impostato: avviare scripts/start-test-printer");
            return;
        }
        if (!inAscolto.listen(QHostAddress::LocalHost) || muto.Porta() == 0) {
            errore = QStringLiteral("porte di prova non aperte");
            return;
        }
        for (int i = 0; i < Code; ++i) {
            const bool muta = i % 2;
            const quint16 porta = muta ? muto.Porta() : inAscolto.serverPort();
            code.push_back(std::make_unique<CodaDiProva>(
                CodaDiProva::NomeUnico(QStringLiteral("Bench")), QStringLiteral("socket://127.0.0.1:%1").arg(porta),
                muta ? QStringLiteral("127.0.0.1 Muta") : QString()));
            porte << QString::number(porta);
            if (!code.back()->Pronta()) {
                errore = code.back()->Errore();
                return;
            }
        }
    }
};

CodeDaLeggere& Fissa()
{
    static CodeDaLeggere code;
    return code;
}

template <typename Lavoro>
void Misura(benchmark::State& state, Lavoro lavoro)
{
    if (!Fissa().errore.isEmpty()) {
        state.SkipWithError(Fissa().errore.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        const auto inizio = std::chrono::steady_clock::now();
        if (!lavoro()) {
            state.SkipWithError("lettura fallita");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count());
    }
}

void BM_CreaInfoStampanti(benchmark::State& state)
{
    Misura(state, [] {
        const ObjInfoStampanti info(ProvaStatusStampante::Contesto(true));
        return info.MotivoNonDisponibile().isEmpty() && info.ListaStampanti().CountStampanti() >= Code;
    });
}

void BM_LpstatETcpInShell(benchmark::State& state)
{
    QString ciclo;
    for (int i = 0; i < Code; ++i)
        ciclo += QStringLiteral("lpstat -l -p '%1' >/dev/null; timeout 0.5 bash -c 'exec 3<>/dev/tcp/127.0.0.1/%2' "
                                "2>/dev/null; ")
                     .arg(Fissa().code.empty() ? QString() : Fissa().code[size_t(i)]->Nome(), Fissa().porte.value(i));
    Misura(state, [&] {
        QProcess shell;
        shell.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), ciclo + QStringLiteral("true")});
        return shell.waitForFinished(-1) && shell.exitCode() == 0;
    });
}

} // namespace

BENCHMARK(BM_CreaInfoStampanti)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LpstatETcpInShell)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
