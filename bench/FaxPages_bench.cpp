// 200 fax pages of 66 text rows (1728 pixels wide, 1 bit, G3 TIFF): the engine's drawing against
// `enscript -B | gs -sDEVICE=tiffg3 -r204x196` on the same text.
#include "engine/formats/CComandiCaratteri.h"
#include "engine/formats/CreazioniImmaginiArray.h"
#include "engine/formats/DisegnoPagina.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/formats/frmNeed.h"
#include "platform/imaging/ControlloImmagine.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int Pagine = 200;
constexpr int Righe = 66;

QString RigaDiTesto(int pagina, int riga)
{
    QString testo = QStringLiteral("Pag %1 riga %2 ").arg(pagina, 3).arg(riga, 2);
    while (testo.size() < 78)
        testo += QStringLiteral("fattura cliente 0042 importo 1.234,56 ");
    return testo.left(78);
}

// The iteration's time, and the mean per page over the iterations so far.
void Misura(benchmark::State& state, double millisecondi, double& totale, int& volte)
{
    state.SetIterationTime(millisecondi / 1000.0);
    totale += millisecondi;
    ++volte;
    state.counters["ms_pagina"] = totale / volte / Pagine;
}

void BM_PagineFaxVelmora(benchmark::State& state)
{
    ObjFormatoPagina formato;
    formato.setFontDecimi(QFont(QStringLiteral("Courier New"), 27));
    formato.setLarghezzaDecimi(324);        // 78 columns over 1728 pixels
    formato.setMargineSinistro(0);
    formato.setMargineSuperiore(0);
    const int passoRiga = 480;              // 66 rows over 2156 pixels
    CComandiCaratteri comandi;
    DisegnoPagina::Contesto contesto;
    contesto.formato = &formato;
    contesto.comandi = &comandi;
    QTemporaryDir cartella;
    frmNeed& form = frmNeed::Istanza();
    ControlloImmagine& lead = form.LeadMain();
    double totale = 0;
    int volte = 0;

    for (auto _ : state) {
        const auto inizio = std::chrono::steady_clock::now();
        for (int p = 0; p < Pagine; ++p) {
            QStringList voci;
            CreazioniImmaginiArray righe;
            qint32 passoColonna = formato.LarghezzaDecimi();
            for (int r = 0; r < Righe; ++r) {
                CreazioniImmaginiArray::AddComandoArrayX(righe.VoceComando(r * passoRiga, "04", 0), voci);
                righe.AccodaComandoArray(r, RigaDiTesto(p, r), passoRiga, passoColonna, formato, comandi, 0, voci);
            }
            lead.CreaBitmap(1728, 2156, 1);
            contesto.numeroPagina = p + 1;
            DisegnoPagina::DisegnaPaginaDocumentoAggressivo(lead, form, contesto, voci);
            lead.setRisoluzione(204, 196);
            lead.Salva(cartella.filePath(QStringLiteral("Pag_%1.tif").arg(p + 1, 3, 10, QLatin1Char('0'))),
                       FormatoFile::CcittG31D);
        }
        lead.Libera();
        Misura(state, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizio).count(),
               totale, volte);
    }
}

void BM_PagineFaxEnscriptGs(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("enscript")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty()) {
        state.SkipWithError("enscript o gs non installati");
        return;
    }
    QTemporaryDir cartella;
    QFile testo(cartella.filePath(QStringLiteral("pagine.txt")));
    testo.open(QIODevice::WriteOnly);
    // enscript breaks the pages after 66 rows
    for (int p = 0; p < Pagine; ++p)
        for (int r = 0; r < Righe; ++r)
            testo.write(RigaDiTesto(p, r).toLatin1() + '\n');
    testo.close();
    const QString comando = QStringLiteral("enscript -B -q -L ") + QString::number(Righe) + QStringLiteral(" -p - '")
        + testo.fileName()
        + QStringLiteral("' | gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=tiffg3 -r204x196 -sOutputFile='")
        + cartella.path() + QStringLiteral("/Pag_%03d.tif' -");
    double totale = 0;
    int volte = 0;
    for (auto _ : state) {
        const auto inizio = std::chrono::steady_clock::now();
        QProcess pipeline;
        pipeline.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), comando});
        pipeline.waitForFinished(-1);
        if (pipeline.exitCode() != 0) {
            state.SkipWithError("pipeline fallita");
            return;
        }
        Misura(state, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizio).count(),
               totale, volte);
    }
}

} // namespace

BENCHMARK(BM_PagineFaxVelmora)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PagineFaxEnscriptGs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
