// "Lista fax completa" over 10,000 faxes and "Lista email completa" over 10,000 e-mails of a started engine,
// offscreen, sorted descending on "Data" with 200 rows selected: the window's refresh with nothing changed,
// after 100 moves, 50 imports and 50 deletions, and its first fill; the peer in the same run reloads the same
// rows into a QStandardItemModel behind the same view and sort. Each measure is the call and the event loop's
// turn after it (layout and paint).
#include "bench/TurnoInterfaccia.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "console/lists/DescrittoriListe.h"
#include "console/lists/ModelloListaDocumenti.h"
#include "console/lists/VistaListaDocumenti.h"
#include "console/lists/frmListaDocumenti.h"
#include "console/startup/Settaggi.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/testsupport/EvlEmail.h"
#include "engine/server/cycle/testsupport/EvlFax.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>

namespace {

constexpr int kDocumenti = 10000;
constexpr int kSelezionati = 200;
constexpr int kColonnaData = 1;

// A date of its own for each document, so that the sort on "Data" has work to do.
QString Data(int n)
{
    return QStringLiteral("%1/%2/20%3").arg(1 + n % 28, 2, 10, QLatin1Char('0')).arg(1 + n / 28 % 12, 2, 10, QLatin1Char('0')).arg(20 + n % 7);
}

// A fax of the sample with its own id and date.
QByteArray Fax(int n)
{
    return EvlFax::Documento(QStringLiteral("B%1").arg(n, 6, 10, QLatin1Char('0')),
                             {{QStringLiteral("[DataDocumento]=16/12/2026"), Data(n)},
                              {QStringLiteral("[InviaFrontespizioFax]=S"), QStringLiteral("N")},
                              {QStringLiteral("[NomeStampanteCedolinoFax]=Cedolini"), QString()}});
}

// An e-mail of the sample with its own id and date, through a loopback server nobody answers on.
QByteArray Email(int n)
{
    return EvlEmail::Documento(QStringLiteral("B%1").arg(n, 6, 10, QLatin1Char('0')), QStringLiteral("127.0.0.1:9"))
        .replace("[DataDocumento]=16/12/2026", "[DataDocumento]=" + Data(n).toLatin1());
}

// A list window measured and the documents it shows.
struct Lista {
    const char* form;
    const char* caption;
    const DescrittoreLista& descrittore;
    QByteArray (*documento)(int n);
};

const Lista kFaxCompleta{"frmListaFaxCompleta", "Lista fax completa", DescrittoriListe::FaxCompleta, Fax};
const Lista kEmailCompleta{"frmListaEmailCompleta", "Lista email completa", DescrittoriListe::EmailCompleta, Email};

// The engine with the documents of one list, made once for every benchmark of the run; imports and deletions
// keep 10,000.
struct Banco {
    const Lista& lista;
    CartellaTemporanea cartella;
    Settaggi settaggi;
    ObjVelmora engine;
    int prossimo = 0;
    std::deque<QString> importati;

    explicit Banco(const Lista& l) : lista(l)
    {
        engine.InizializzaServer(EvlStampa::PreparaCartella(cartella), QString(), false);
        Importa(kDocumenti);
    }

    void Importa(int quanti)
    {
        QByteArray evl;
        for (int i = 0; i < quanti; ++i) {
            importati.push_back(QStringLiteral("0B%1").arg(prossimo, 6, 10, QLatin1Char('0')));
            evl += lista.documento(prossimo++);
        }
        engine.ImportaFileEvl(cartella.scrivi(QStringLiteral("arrivo.evl"), evl));
    }

    // 100 documents to the other queue, 50 imported, the 50 oldest deleted.
    void Modifica()
    {
        int spostati = 0;
        for (const auto& documento : lista.descrittore.documenti(engine)) {
            if (spostati == 100)
                break;
            if (documento->IdDocumento() == importati.front())
                continue;
            documento->SpostaDocumentoIn(documento->StatoDocumento() == vlsdRespinto ? vlsdInCoda : vlsdRespinto);
            ++spostati;
        }
        Importa(50);
        for (int i = 0; i < 50; ++i) {
            engine.ListaDocumenti()->RemoveDocumento(importati.front());
            importati.pop_front();
        }
    }
};

// Made at the first use, gone with the application (its windows' pictures need it to the end).
Banco* banchi[2] = {};

Banco& Motore(const Lista& lista)
{
    Banco*& banco = banchi[&lista == &kFaxCompleta ? 0 : 1];
    if (!banco) {
        banco = new Banco(lista);
        qAddPostRoutine([] {
            for (Banco*& b : banchi) {
                delete b;
                b = nullptr;
            }
        });
    }
    return *banco;
}

// The window shown, sorted descending on "Data" (two clicks on its header), 200 rows selected.
std::unique_ptr<frmListaDocumenti> Finestra(Banco& banco)
{
    auto finestra = std::make_unique<frmListaDocumenti>(QLatin1String(banco.lista.form), QLatin1String(banco.lista.caption),
                                                        banco.lista.descrittore,
                                                        frmListaDocumenti::Contesto{banco.engine, nullptr, banco.settaggi});
    finestra->resize(1000, 600);
    finestra->show();
    QHeaderView* intestazioni = finestra->Lista()->header();
    emit intestazioni->sectionClicked(kColonnaData);
    emit intestazioni->sectionClicked(kColonnaData);
    QItemSelectionModel* selezione = finestra->Lista()->selectionModel();
    const QAbstractItemModel* righe = finestra->Lista()->model();
    for (int r = 0; r < kSelezionati; ++r)
        selezione->select(righe->index(r * 37, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selezione->setCurrentIndex(righe->index(0, 0), QItemSelectionModel::NoUpdate);
    QCoreApplication::processEvents();
    return finestra;
}

void NienteCambiato(benchmark::State& state, const Lista& lista)
{
    Banco& banco = Motore(lista);
    auto finestra = Finestra(banco);
    for (auto _ : state)
        state.SetIterationTime(Cronometra([&] { finestra->AggiornaListaDocumenti(); }));
    if (finestra->Lista()->model()->rowCount() != kDocumenti || finestra->Lista()->selectionModel()->selectedRows().size() != kSelezionati)
        state.SkipWithError("le righe o la selezione non sono quelle attese");
}

void DopoModifiche(benchmark::State& state, const Lista& lista)
{
    Banco& banco = Motore(lista);
    auto finestra = Finestra(banco);
    for (auto _ : state) {
        banco.Modifica();
        state.SetIterationTime(Cronometra([&] { finestra->AggiornaListaDocumenti(); }));
    }
    if (finestra->Lista()->model()->rowCount() != kDocumenti)
        state.SkipWithError("le righe non seguono il motore");
}

void PrimoRiempimento(benchmark::State& state, const Lista& lista)
{
    Banco& banco = Motore(lista);
    for (auto _ : state) {
        std::unique_ptr<frmListaDocumenti> finestra;
        state.SetIterationTime(Cronometra([&] { finestra = Finestra(banco); }));
        state.PauseTiming();
        finestra.reset();
        state.ResumeTiming();
    }
}

// The peer: every row read again from the engine into a QStandardItemModel, behind the same proxy and view.
void RicaricaStandardItemModel(benchmark::State& state, const Lista& lista)
{
    Banco& banco = Motore(lista);
    const DescrittoreLista& descrittore = lista.descrittore;
    const QList<QIcon> icone = descrittore.famiglia.icone();
    QStandardItemModel modello(0, int(descrittore.colonne.size()));
    QSortFilterProxyModel ordinamento;
    ordinamento.setSourceModel(&modello);
    ordinamento.setSortCaseSensitivity(Qt::CaseInsensitive);
    ordinamento.setDynamicSortFilter(true);
    ordinamento.sort(kColonnaData, Qt::DescendingOrder);
    VistaListaDocumenti vista;
    vista.setModel(&ordinamento);
    vista.resize(1000, 600);
    vista.show();
    const auto ricarica = [&] {
        modello.removeRows(0, modello.rowCount());
        RigaDocumento riga;
        for (const auto& documento : descrittore.documenti(banco.engine)) {
            riga.testi.resize(descrittore.colonne.size());
            descrittore.riga(banco.engine, *documento, riga);
            QList<QStandardItem*> celle;
            for (const QString& testo : riga.testi)
                celle << new QStandardItem(testo);
            celle.front()->setIcon(icone.value(riga.icona - 1));
            celle.front()->setToolTip(riga.suggerimento);
            modello.appendRow(celle);
        }
    };
    ricarica();
    QCoreApplication::processEvents();
    for (auto _ : state)
        state.SetIterationTime(Cronometra(ricarica));
    if (modello.rowCount() != kDocumenti)
        state.SkipWithError("le righe non sono quelle attese");
}

void BM_ListaFaxCompleta_NienteCambiato(benchmark::State& state)
{
    NienteCambiato(state, kFaxCompleta);
}
void BM_ListaFaxCompleta_DopoModifiche(benchmark::State& state)
{
    DopoModifiche(state, kFaxCompleta);
}
void BM_ListaFaxCompleta_PrimoRiempimento(benchmark::State& state)
{
    PrimoRiempimento(state, kFaxCompleta);
}
void BM_Pari_RicaricaStandardItemModel(benchmark::State& state)
{
    RicaricaStandardItemModel(state, kFaxCompleta);
}
void BM_ListaEmailCompleta_NienteCambiato(benchmark::State& state)
{
    NienteCambiato(state, kEmailCompleta);
}
void BM_ListaEmailCompleta_DopoModifiche(benchmark::State& state)
{
    DopoModifiche(state, kEmailCompleta);
}
void BM_ListaEmailCompleta_PrimoRiempimento(benchmark::State& state)
{
    PrimoRiempimento(state, kEmailCompleta);
}
void BM_Pari_RicaricaStandardItemModelEmail(benchmark::State& state)
{
    RicaricaStandardItemModel(state, kEmailCompleta);
}

} // namespace

BENCHMARK(BM_ListaFaxCompleta_NienteCambiato)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ListaFaxCompleta_DopoModifiche)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ListaFaxCompleta_PrimoRiempimento)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Pari_RicaricaStandardItemModel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ListaEmailCompleta_NienteCambiato)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ListaEmailCompleta_DopoModifiche)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ListaEmailCompleta_PrimoRiempimento)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Pari_RicaricaStandardItemModelEmail)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
