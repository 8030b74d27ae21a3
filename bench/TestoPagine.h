#pragma once

#include "engine/formats/CreazioniImmaginiArray.h"
#include "engine/formats/ObjFormatoPagina.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

// The text of the page benchmarks: Pagine pages (or as many as a benchmark asks) of Righe rows of 78 characters,
// and the same text as a plain file for the outside pipelines they are measured against.
namespace TestoPagine {

constexpr int Pagine = 200;
constexpr int Righe = 66;

// Made in place: the jobs draw these rows, and forming them is no part of what is measured.
inline QString RigaDiTesto(int pagina, int riga)
{
    constexpr int larghezza = 78;
    static constexpr char riempimento[] = "fattura cliente 0042 importo 1.234,56 ";
    char testo[larghezza + 32];
    int n = std::snprintf(testo, sizeof testo, "Pag %3d riga %2d ", pagina, riga);
    for (int i = 0; n < larghezza; ++n, i = (i + 1) % int(sizeof riempimento - 1))
        testo[n] = riempimento[i];
    return QString::fromLatin1(testo, larghezza);
}

// The page command array of page p (0-based): a row entry and the text runs of each row, passoRiga twips apart;
// into voci, emptied first, as the engine's PDF job fills one list page after page.
inline void VociPagina(QStringList& voci, int pagina, qint32 passoRiga, const ObjFormatoPagina& formato,
                       const CComandiCaratteri& comandi)
{
    // the list reserved as the engine reserves it for a page's rows
    QString testi[Righe];
    qsizetype attese = 0;
    for (int r = 0; r < Righe; ++r) {
        testi[r] = RigaDiTesto(pagina, r);
        attese += CreazioniImmaginiArray::VociDellaRiga(testi[r]);
    }
    voci.clear();
    voci.reserve(attese);
    CreazioniImmaginiArray righe;
    qint32 passoColonna = formato.LarghezzaDecimi();
    for (int r = 0; r < Righe; ++r) {
        CreazioniImmaginiArray::AddComandoArrayX(righe.VoceComando(r * passoRiga, "04", 0), voci);
        righe.AccodaComandoArray(r, std::move(testi[r]), passoRiga, passoColonna, formato, comandi, 0, voci);
    }
}

inline QStringList VociPagina(int pagina, qint32 passoRiga, const ObjFormatoPagina& formato,
                              const CComandiCaratteri& comandi)
{
    QStringList voci;
    VociPagina(voci, pagina, passoRiga, formato, comandi);
    return voci;
}

// One line per row; enscript breaks the pages after Righe rows, a form feed ends each page for the text filters.
inline bool ScriviFile(const QString& percorso, int pagine = Pagine, bool saltoPagina = false)
{
    QFile testo(percorso);
    if (!testo.open(QIODevice::WriteOnly))
        return false;
    for (int p = 0; p < pagine; ++p) {
        if (saltoPagina && p > 0)
            testo.write("\f");
        for (int r = 0; r < Righe; ++r)
            testo.write(RigaDiTesto(p, r).toLatin1() + '\n');
    }
    return true;
}

// The iteration's time, and the mean per page over the iterations so far as the counter "ms_pagina".
class Misura {
public:
    explicit Misura(int pagine = Pagine) : m_pagine(pagine) {}

    void operator()(benchmark::State& state, double millisecondi)
    {
        state.SetIterationTime(millisecondi / 1000.0);
        m_totale += millisecondi;
        ++m_volte;
        state.counters["ms_pagina"] = m_totale / m_volte / m_pagine;
    }

private:
    int m_pagine;
    double m_totale = 0;
    int m_volte = 0;
};

// Runs the shell command once an iteration, timed by Misura; false (the benchmark skipped) when it fails.
inline bool MisuraProcesso(benchmark::State& state, const QString& comando, int pagine = Pagine)
{
    Misura misura(pagine);
    for (auto _ : state) {
        const auto inizio = std::chrono::steady_clock::now();
        QProcess pipeline;
        pipeline.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), comando});
        pipeline.waitForFinished(-1);
        if (pipeline.exitCode() != 0) {
            state.SkipWithError("pipeline fallita");
            return false;
        }
        misura(state, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizio).count());
    }
    return true;
}

} // namespace TestoPagine
