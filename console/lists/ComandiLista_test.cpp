// The commands of the list windows: moves, deletion, preview, with the refresh that the engine's events bring
// run inside each engine call, as the main window runs it.
#include "console/enginelink/ArchiviazioneDocumenti.h"
#include "console/enginelink/ArchivioDocumenti.h"
#include "console/enginelink/testsupport/EventiDocumenti.h"
#include "console/enginelink/testsupport/NotificatoreDiProva.h"
#include "console/lists/DescrittoriListe.h"
#include "console/lists/testsupport/MotoreListe.h"
#include "console/startup/Comuni.h"
#include "console/startup/Operatore.h"
#include "console/viewers/frmDocumento.h"
#include "components/jet/CJet351.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/ColListaStampe.h"

#include <QApplication>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// A window on the engine whose document events refresh it at once, the engine's events in order and the
// questions asked, answered as the test says.
struct Comandi {
    MotoreListe m;
    std::unique_ptr<EventiDocumenti> eventi;
    std::unique_ptr<frmListaDocumenti> f;
    QStringList domande;
    QMessageBox::StandardButton risposta = QMessageBox::Yes;

    Comandi(const DescrittoreLista& descrittore, const QByteArray& evl)
    {
        m.Importa(evl);
        eventi = std::make_unique<EventiDocumenti>(m.engine);
        f = m.Finestra(descrittore);
        frmListaDocumenti* finestra = f.get();
        QObject::connect(&m.engine, &ObjVelmora::ObjDocumentoNuovoStato, finestra, [finestra] { finestra->AggiornaListaDocumenti(); });
        QObject::connect(&m.engine, &ObjVelmora::ObjDocumentoEliminato, finestra, [finestra] { finestra->AggiornaListaDocumenti(); });
        Operatore::setRisponditore([this](const Operatore::Domanda& d) {
            domande << d.titolo + QStringLiteral(" | ") + d.testo;
            return risposta;
        });
    }
    ~Comandi() { Operatore::setRisponditore({}); }

    void Clic(const char* strumento) { f->actbarForm_ToolClick(f->Strumento(QString::fromLatin1(strumento))); }
    QString Eventi() const { return eventi->Testo(); }
    QStringList Avvisi() const { return m.console.righe.filter(QStringLiteral("actbarForm_ToolClick>")); }
};

QByteArray Fax(std::initializer_list<const char*> ids)
{
    QByteArray evl;
    for (const char* id : ids)
        evl += MotoreListe::Fax(QString::fromLatin1(id));
    return evl;
}

QByteArray Stampe(std::initializer_list<const char*> ids)
{
    QByteArray evl;
    for (const char* id : ids)
        evl += MotoreListe::Stampa(QString::fromLatin1(id));
    return evl;
}

const QString kDomanda = QStringLiteral("Velmora 5 | Eliminare i documenti correntemente selezionati ?");

} // namespace

// Moves and deletions on the selected rows, the last row first; the guards of the current row, of the queue
// shown, of the fax being sent and of the answer No.
TEST(ComandiLista, SpostamentiEdEliminazioni)
{
    const struct {
        const char* nome;
        const DescrittoreLista& descrittore;
        QByteArray evl;
        QStringList selezionati;   // the first current; none: no current row either
        bool soloCorrente;         // the current row kept, the selection cleared
        const char* trasmissione;  // the fax being sent
        const char* strumento;
        QMessageBox::StandardButton risposta;
        QStringList domande;
        const char* eventi;
        QStringList righe;
    } casi[] = {
        {"sposta le stampe", DescrittoriListe::StampeInCoda, Stampe({"S1", "S2", "S3"}), {"0S1", "0S3"}, false, nullptr,
         "tStampeRespinte", QMessageBox::Yes, {}, "stato 0S3 4\nstato 0S1 4", {"0S2"}},
        {"nessuna riga corrente", DescrittoriListe::StampeInCoda, Stampe({"S1", "S2"}), {}, false, nullptr, "tElimina",
         QMessageBox::Yes, {}, "", {"0S1", "0S2"}},
        {"corrente senza selezione: sposta nulla", DescrittoriListe::StampeInCoda, Stampe({"S1", "S2"}), {"0S1"}, true,
         nullptr, "tStampeEffettuate", QMessageBox::Yes, {}, "", {"0S1", "0S2"}},
        {"corrente senza selezione: chiede ed elimina nulla", DescrittoriListe::StampeInCoda, Stampe({"S1", "S2"}), {"0S1"},
         true, nullptr, "tElimina", QMessageBox::Yes, {kDomanda}, "", {"0S1", "0S2"}},
        {"verso la coda mostrata", DescrittoriListe::FaxInCoda, Fax({"F1", "F2"}), {"0F1", "0F2"}, false, nullptr,
         "tFaxInCoda", QMessageBox::Yes, {}, "", {"0F1", "0F2"}},
        {"risposta No", DescrittoriListe::StampeInCoda, Stampe({"S1", "S2"}), {"0S1", "0S2"}, false, nullptr, "tElimina",
         QMessageBox::No, {kDomanda}, "", {"0S1", "0S2"}},
        {"elimina le stampe", DescrittoriListe::StampeCompleta, Stampe({"S1", "S2", "S3"}), {"0S2", "0S3"}, false, nullptr,
         "tElimina", QMessageBox::Yes, {kDomanda}, "eliminazione 0S3\neliminazione 0S2", {"0S1"}},
        {"fax in trasmissione non spostato", DescrittoriListe::FaxInCoda, Fax({"F1", "F2", "F3"}), {"0F1", "0F2", "0F3"},
         false, "F2", "tFaxRespinti", QMessageBox::Yes, {}, "stato 0F3 4\nstato 0F1 4", {"0F2"}},
        {"fax in trasmissione non eliminato", DescrittoriListe::FaxInCoda, Fax({"F1", "F2", "F3"}), {"0F1", "0F2", "0F3"},
         false, "F2", "tElimina", QMessageBox::Yes, {kDomanda}, "eliminazione 0F3\neliminazione 0F1", {"0F2"}},
        {"lo stesso nella lista completa", DescrittoriListe::FaxCompleta, Fax({"F1", "F2", "F3"}), {"0F1", "0F2", "0F3"},
         false, "F2", "tFaxRespinti", QMessageBox::Yes, {}, "stato 0F3 4\nstato 0F1 4", {"0F1", "0F2", "0F3"}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Comandi prova(caso.descrittore, caso.evl);
        if (caso.trasmissione) {
            ASSERT_TRUE(ProvaFaxInTrasm::Aggiungi(*prova.m.engine.ListaFax()->FaxInTrasm(),
                                                  prova.m.Documento(QString::fromLatin1(caso.trasmissione))));
        }
        if (!caso.selezionati.isEmpty())
            Seleziona(*prova.f, caso.selezionati);
        if (caso.soloCorrente)
            prova.f->Lista()->selectionModel()->clearSelection();
        prova.risposta = caso.risposta;
        prova.Clic(caso.strumento);
        EXPECT_EQ(prova.domande, caso.domande);
        EXPECT_EQ(prova.Eventi(), QString::fromLatin1(caso.eventi));
        EXPECT_EQ(Righe(*prova.f), caso.righe);
        EXPECT_EQ(prova.Avvisi(), QStringList());
    }
}

// Behind a sort on the state, each move's refresh reorders the rows: the ids were taken first, so each
// selected fax moves once and no other.
TEST(ComandiLista, IdPresiPrimaDeiRiordinamenti)
{
    Comandi prova(DescrittoriListe::FaxCompleta, Fax({"F1", "F2", "F3", "F4", "F5"}));
    prova.m.Documento(QStringLiteral("F1"))->SpostaDocumentoIn(vlsdRespinto);
    prova.m.Documento(QStringLiteral("F4"))->SpostaDocumentoIn(vlsdRespinto);
    prova.f->AggiornaListaDocumenti();
    prova.eventi->eventi.clear();
    prova.f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(prova.f.get()));
    ClicIntestazione(*prova.f, 6);   // "In coda" rows first, then "Respinto"
    ASSERT_EQ(Righe(*prova.f), (QStringList{"0F2", "0F3", "0F5", "0F1", "0F4"}));
    Seleziona(*prova.f, {QStringLiteral("0F2"), QStringLiteral("0F5")});

    prova.Clic("tFaxRespinti");
    EXPECT_EQ(prova.Eventi(), QStringLiteral("stato 0F5 4\nstato 0F2 4"));
    EXPECT_EQ(Righe(*prova.f, 6), (QStringList{"In coda", "Respinto", "Respinto", "Respinto", "Respinto"}));
    QStringList selezionati = Selezionati(*prova.f);
    selezionati.sort();
    EXPECT_EQ(selezionati, (QStringList{"0F2", "0F5"}));
}

// A transmission that takes a selected fax while the command runs keeps that fax: the test is made per fax,
// just before it is moved.
TEST(ComandiLista, TrasmissioneIniziataDuranteIlComando)
{
    Comandi prova(DescrittoriListe::FaxInCoda, Fax({"F1", "F2", "F3"}));
    Seleziona(*prova.f, {QStringLiteral("0F1"), QStringLiteral("0F2"), QStringLiteral("0F3")});
    ColFaxInTrasm& trasmissione = *prova.m.engine.ListaFax()->FaxInTrasm();
    ObjDocumento* f1 = prova.m.Documento(QStringLiteral("F1"));
    QObject::connect(&prova.m.engine, &ObjVelmora::ObjDocumentoNuovoStato, &prova.m.engine, [&](ObjDocumento* d) {
        if (d->IdDocumento() == QStringLiteral("0F3"))
            ProvaFaxInTrasm::Aggiungi(trasmissione, f1);
    });
    prova.Clic("tFaxRespinti");
    EXPECT_EQ(prova.Eventi(), QStringLiteral("stato 0F3 4\nstato 0F2 4"));
    EXPECT_EQ(Righe(*prova.f), QStringList{"0F1"});
}

// A busy engine refuses every move and deletion: documents and rows stay, the command can be given again.
TEST(ComandiLista, MotoreOccupatoLasciaTutto)
{
    Comandi prova(DescrittoriListe::FaxInCoda, Fax({"F1", "F2"}));
    Seleziona(*prova.f, {QStringLiteral("0F1"), QStringLiteral("0F2")});
    ProvaObjVelmora::setServerOccupato(prova.m.engine, true);
    prova.Clic("tFaxRespinti");
    prova.Clic("tElimina");
    EXPECT_EQ(prova.Eventi(), QString());
    EXPECT_EQ(Righe(*prova.f), (QStringList{"0F1", "0F2"}));
    EXPECT_EQ(prova.m.engine.ListaFax()->FaxInCoda()->CountDocumenti(), 2);

    ProvaObjVelmora::setServerOccupato(prova.m.engine, false);
    prova.Clic("tFaxRespinti");
    EXPECT_EQ(Righe(*prova.f), QStringList());
    EXPECT_EQ(prova.m.engine.ListaFax()->FaxRespinti()->CountDocumenti(), 2);
}

// A row whose document went before the click, its refresh still to come: a warning in the console log, and the
// others are still moved.
TEST(ComandiLista, DocumentoSparitoPrimaDelClic)
{
    Comandi prova(DescrittoriListe::StampeInCoda, Stampe({"S1", "S2", "S3"}));
    Seleziona(*prova.f, {QStringLiteral("0S1"), QStringLiteral("0S2"), QStringLiteral("0S3")});
    {
        const QSignalBlocker senzaEventi(prova.m.engine);
        prova.m.engine.ListaDocumenti()->RemoveDocumento(QStringLiteral("0S2"));
    }
    ASSERT_EQ(prova.m.Documento(QStringLiteral("S2")), nullptr);
    prova.eventi->eventi.clear();
    prova.Clic("tStampeRespinte");
    EXPECT_EQ(prova.Eventi(), QStringLiteral("stato 0S3 4\nstato 0S1 4"));
    EXPECT_EQ(prova.Avvisi(), QStringList{QStringLiteral("2 actbarForm_ToolClick> Il documento '0S2' non è più nella lista "
                                                         "dei documenti: comando non eseguito per questo documento")});
    EXPECT_EQ(Righe(*prova.f), QStringList());
}

// A fax whose record cannot be written keeps its place and its row; the other selected faxes are archived and go.
TEST(ComandiLista, ArchivioCheFallisceTieneIlSuoFax)
{
    Comandi prova(DescrittoriListe::FaxRespinti, Fax({"F1", "F2", "F3"}));
    for (const char* id : {"F1", "F2", "F3"})
        prova.m.Documento(QString::fromLatin1(id))->SpostaDocumentoIn(vlsdRespinto);
    CartellaTemporanea cartella;
    CJet351 jet;
    jet.setPercorsoDatabase(cartella.path());
    jet.setNomeDatabase(QStringLiteral("Archivio Documenti.mdb"));
    ArchivioDocumenti archivio(jet, prova.m.console.log, ImpostazioniArchivio(cartella.file(QStringLiteral("impostazioni"))));
    archivio.ManutenzioneArchivio([](const QString&) {});
    {
        const auto aperto = jet.ApriDatabase();
        ASSERT_TRUE(aperto);
        QSqlQuery sql(aperto->Database());
        ASSERT_TRUE(sql.exec(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON DocumentiFax WHEN NEW.IDDocumento = '0F2' "
                                            "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END")));
    }
    NotificatoreDiProva notificatore;
    ArchiviazioneDocumenti archiviazione(jet, prova.m.console.log, notificatore);
    QObject::connect(&prova.m.engine, &ObjVelmora::ObjDocumentoEliminazione, &prova.m.engine,
                     [&](ObjDocumento* d, bool& annulla) { archiviazione.mobjctVelmora_ObjDocumentoEliminazione(d, annulla); });
    prova.f->AggiornaListaDocumenti();
    Seleziona(*prova.f, {QStringLiteral("0F1"), QStringLiteral("0F2"), QStringLiteral("0F3")});
    prova.eventi->eventi.clear();

    prova.Clic("tElimina");
    EXPECT_EQ(prova.domande, QStringList{kDomanda});
    EXPECT_TRUE(prova.eventi->Eliminato(QStringLiteral("0F1")));
    EXPECT_TRUE(prova.eventi->Eliminato(QStringLiteral("0F3")));
    EXPECT_EQ(Righe(*prova.f), QStringList{"0F2"});
    EXPECT_NE(prova.m.Documento(QStringLiteral("F2")), nullptr);
    EXPECT_EQ(notificatore.messaggi.size(), 1);
    const auto aperto = jet.ApriDatabase();
    QSqlQuery archiviati(QStringLiteral("SELECT IDDocumento FROM DocumentiFax ORDER BY IDDocumento"), aperto->Database());
    QStringList ids;
    while (archiviati.next())
        ids << archiviati.value(0).toString();
    EXPECT_EQ(ids, (QStringList{"0F1", "0F3"}));
}

// Preview and report open one window, for the current row, whatever the selection; with no current row nothing.
TEST(ComandiLista, AnteprimaSoloDellaRigaCorrente)
{
    Comandi prova(DescrittoriListe::FaxInCoda, Fax({"F1", "F2", "F3"}));
    mobjVelmora = &prova.m.engine;
    const auto documenti = [] {
        QStringList ids;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmDocumento*>(w); d && d->isVisible())
                ids << d->mobjDocumento->IdDocumento();
        return ids;
    };
    prova.f->AggiornaListaDocumenti();
    prova.Clic("tAnteprimaDocumento");
    EXPECT_EQ(documenti(), QStringList());

    Seleziona(*prova.f, {QStringLiteral("0F2"), QStringLiteral("0F1"), QStringLiteral("0F3")});
    prova.Clic("tAnteprimaDocumento");
    EXPECT_EQ(documenti(), QStringList{"0F2"});
    EXPECT_TRUE(prova.m.engine.ServerInPausa());
    // closed as the operator closes them: a window deleted here would take its own pop-ups out of the list
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmDocumento*>(w))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mobjVelmora = nullptr;
}
