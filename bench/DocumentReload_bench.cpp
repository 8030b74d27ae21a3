// Reloading the stored documents at engine start: 10,000 headers with their bodies on disk.
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/testsupport/FilePrivatoDiProva.h"
#include "engine/document/testsupport/ProvaDocumenti.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int documenti = 10000;

// A working folder holding the documents, made once: a third each of faxes, prints and e-mails.
const QTemporaryDir& CartellaDocumenti()
{
    static QTemporaryDir cartella;
    static bool pronta = false;
    if (pronta)
        return cartella;
    ObjVelmora engine;
    ColListaDocumenti& lista = ProvaDocumenti::Prepara(engine, cartella.path());
    const QString radice = cartella.path() + QStringLiteral("/FileDocumenti/");
    struct Modello {
        QByteArray testata, cdo, cdi;
        QString estensione;
    };
    std::vector<Modello> modelli;
    const auto privato = [&](const FilePrivatoDiProva& file) {
        const QString nome = cartella.path() + QStringLiteral("/Prv_modello");
        QFile f(nome);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(file.bytes());
        return nome;
    };
    const auto leggi = [](const QString& nome) {
        QFile f(nome);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    ObjDocumento* fatti[] = {
        ProvaDocumenti::ImportaFax(lista, privato(FilePrivatoDiProva::Fax(QStringLiteral("M")))),
        ProvaDocumenti::ImportaStampa(lista, privato(FilePrivatoDiProva::Stampa(QStringLiteral("N")))),
        ProvaDocumenti::ImportaEmail(lista, privato(FilePrivatoDiProva::Email(QStringLiteral("P")))),
    };
    for (ObjDocumento* d : fatti) {
        modelli.push_back({leggi(d->FileDocumento()), leggi(d->FileCorpoOriginale()), leggi(d->FileCorpoImmagine()),
                           d->NomeFileDocumento().right(4)});
        QFile::remove(d->FileDocumento());
        QFile::remove(d->FileCorpoOriginale());
        QFile::remove(d->FileCorpoImmagine());
    }
    for (int i = 0; i < documenti; ++i) {
        const Modello& m = modelli[static_cast<size_t>(i % 3)];
        const QString id = QStringLiteral("0B%1").arg(i, 5, 10, QLatin1Char('0'));
        QByteArray testata = m.testata;
        const QByteArray vecchio = testata.mid(testata.indexOf("\"ID documento\","));
        testata.replace(testata.indexOf("\"ID documento\","), vecchio.indexOf("\r\n"),
                        "\"ID documento\",\"" + id.toLatin1() + "\"");
        const auto scrivi = [](const QString& nome, const QByteArray& contenuto) {
            QFile f(nome);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(contenuto);
        };
        scrivi(radice + id + m.estensione, testata);
        scrivi(radice + QStringLiteral("FileCorpiOriginali/") + id + QStringLiteral(".cdo"), m.cdo);
        scrivi(radice + QStringLiteral("FileCorpiImmagini/") + id + QStringLiteral(".cdi"), m.cdi);
    }
    pronta = true;
    return cartella;
}

void BM_RicaricaDocumenti(benchmark::State& state)
{
    const QString percorso = CartellaDocumenti().path();
    for (auto _ : state) {
        ObjVelmora engine;
        ColListaDocumenti& lista = ProvaDocumenti::Prepara(engine, percorso);
        ProvaDocumenti::ControllaCaricaDocumenti(lista);
        if (lista.CountDocumenti() != documenti) {
            state.SkipWithError("documenti non ricaricati");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * documenti);
}

BENCHMARK(BM_RicaricaDocumenti)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The floor of the reload: the same header files opened, read whole and closed.
void BM_LetturaTestateRicarica(benchmark::State& state)
{
    const QString radice = CartellaDocumenti().path() + QStringLiteral("/FileDocumenti/");
    const QStringList testate = QDir(radice).entryList({QStringLiteral("*.h??")}, QDir::Files);
    for (auto _ : state) {
        qsizetype byte = 0;
        for (const QString& nome : testate) {
            QFile f(radice + nome);
            if (f.open(QIODevice::ReadOnly))
                byte += f.readAll().size();
        }
        benchmark::DoNotOptimize(byte);
    }
    state.SetItemsProcessed(state.iterations() * documenti);
}

BENCHMARK(BM_LetturaTestateRicarica)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
