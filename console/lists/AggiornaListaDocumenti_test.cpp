// The row refresh: what a row shows of its document, and how the rows follow the engine.
#include "console/lists/DescrittoriListe.h"
#include "console/lists/testsupport/MotoreListe.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/testsupport/ProvaDatiFax.h"
#include "engine/document/CNumeroFax.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/ColListaFax.h"

#include <QSignalSpy>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const VbDate alle140509(QDate(2026, 12, 16), QTime(14, 5, 9));

// What a row shows beyond its texts.
struct Vista {
    int icona;
    QString suggerimento;
};

Vista VistaDi(const frmListaDocumenti& f, const QString& id)
{
    const int riga = f.Modello().RigaDi(id);
    if (riga < 0)
        return {0, QStringLiteral("(nessuna riga)")};
    const QModelIndex cella = f.Modello().index(riga, 0);
    EXPECT_FALSE(cella.data(Qt::DecorationRole).value<QIcon>().isNull()) << id.toStdString();
    return {f.Modello().Riga(riga).icona, f.Modello().Riga(riga).suggerimento};
}

QString Cella(const frmListaDocumenti& f, const QString& id, int colonna)
{
    return f.Modello().index(f.Modello().RigaDi(id), colonna).data().toString();
}

} // namespace

// Icon, tooltip and state column of each state, in the windows of one state and in those of several.
TEST(AggiornaListaDocumenti, StatoDelleRighe)
{
    MotoreListe m;
    m.Importa(MotoreListe::Fax(QStringLiteral("F1"), QStringLiteral("Uno")) + MotoreListe::Fax(QStringLiteral("F2"), QStringLiteral("Due")) +
              MotoreListe::Fax(QStringLiteral("F3"), QStringLiteral("Tre")) + MotoreListe::Fax(QStringLiteral("F4"), QStringLiteral("Quattro")) +
              MotoreListe::Fax(QStringLiteral("F5"), QStringLiteral("Cinque")) + MotoreListe::Stampa(QStringLiteral("S1")) +
              MotoreListe::Stampa(QStringLiteral("S2")) + MotoreListe::Stampa(QStringLiteral("S3")));
    ASSERT_TRUE(ProvaFaxInTrasm::Aggiungi(*m.engine.ListaFax()->FaxInTrasm(), m.Documento(QStringLiteral("F2"))));
    for (const char* id : {"F3", "S2"}) {
        ASSERT_TRUE(m.Documento(QString::fromLatin1(id))->SpostaDocumentoIn(vlsdElaborato));
        ProvaDocumenti::setOraDocumentoElaborato(*m.Documento(QString::fromLatin1(id)), alle140509);
    }
    ASSERT_TRUE(m.Documento(QStringLiteral("F4"))->SpostaDocumentoIn(vlsdRespinto));
    ASSERT_TRUE(m.Documento(QStringLiteral("S3"))->SpostaDocumentoIn(vlsdRespinto));
    ASSERT_TRUE(m.Documento(QStringLiteral("F5"))->SpostaDocumentoIn(vlsdInConferma));

    const struct {
        const DescrittoreLista& descrittore;
        const char* id;
        int icona;
        const char* suggerimento;
        int colonna;          // the state or time column
        const char* testo;
    } casi[] = {
        {DescrittoriListe::FaxCompleta, "0F1", 1, "In coda - Uno", 6, "In coda"},
        {DescrittoriListe::FaxCompleta, "0F2", 2, "In trasmissione - Due", 6, "In trasmissione"},
        {DescrittoriListe::FaxCompleta, "0F3", 3, "Inviato alle 14:05:09 - Tre", 6, "Inviato alle 14:05:09"},
        {DescrittoriListe::FaxCompleta, "0F4", 4, "Respinto - Quattro", 6, "Respinto"},
        {DescrittoriListe::FaxCompleta, "0F5", 5, "In conferma - Cinque", 6, "In conferma"},
        {DescrittoriListe::FaxInCoda, "0F1", 1, "In coda - Uno", 6, "3"},
        {DescrittoriListe::FaxInCoda, "0F2", 2, "In trasmissione - Due", 6, "3"},
        {DescrittoriListe::FaxInviati, "0F3", 3, "Inviato alle 14:05:09 - Tre", 6, "14:05:09"},
        {DescrittoriListe::FaxRespinti, "0F4", 4, "Respinto - Quattro", 7, "Spostato manualmente dall'utente"},
        {DescrittoriListe::FaxInConferma, "0F5", 5, "In conferma - Cinque", 7, "0"},
        {DescrittoriListe::StampeCompleta, "0S1", 1, "In coda - Bolla S1", 6, "In coda"},
        {DescrittoriListe::StampeCompleta, "0S2", 3, "Stampato alle 14:05:09 - Bolla S2", 6, "Stampato alle 14:05:09"},
        {DescrittoriListe::StampeCompleta, "0S3", 4, "Respinto - Bolla S3", 6, "Respinto"},
        {DescrittoriListe::StampeEffettuate, "0S2", 3, "Elaborato alle 14:05:09 - Bolla S2", 6, "14:05:09"},
        {DescrittoriListe::StampeRespinte, "0S3", 4, "Respinto - Bolla S3", 8, "Bolla S3"},
        {DescrittoriListe::StampeInCoda, "0S1", 1, "In coda - Bolla S1", 4, "1"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::string(caso.descrittore.colonne[6].intestazione) + " " + caso.id);
        auto f = m.Finestra(caso.descrittore);
        const Vista vista = VistaDi(*f, QString::fromLatin1(caso.id));
        EXPECT_EQ(vista.icona, caso.icona);
        EXPECT_EQ(vista.suggerimento, QString::fromUtf8(caso.suggerimento));
        EXPECT_EQ(Cella(*f, QString::fromLatin1(caso.id), caso.colonna), QString::fromUtf8(caso.testo));
    }
    // the common columns: date and queue time as written, the number as the engine composes it
    auto f = m.Finestra(DescrittoriListe::FaxInCoda);
    ObjDocumento* fax = m.Documento(QStringLiteral("F1"));
    EXPECT_EQ(Cella(*f, QStringLiteral("0F1"), 1), fax->DataDocumento().date().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(Cella(*f, QStringLiteral("0F1"), 3), fax->DatiFaxModem()->NumeroFax()->NumeroEsteso(true));
    EXPECT_EQ(Cella(*f, QStringLiteral("0F1"), 5), fax->OraDocumentoInCoda().time().toString(QStringLiteral("hh:mm:ss")));
}

// Every row follows its document at every refresh, wherever it stands in the queue: a fax far from the end
// that is sent, taken for transmission or given back to the queue; an error, a priority or the pages sent that
// change in a window of one state; the engine's own area code, which every fax number is composed with.
TEST(AggiornaListaDocumenti, OgniRigaSegueIlSuoDocumento)
{
    MotoreListe m;
    QByteArray evl;
    for (int i = 0; i < 250; ++i)
        evl += MotoreListe::Fax(QStringLiteral("F%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Fax"));
    m.Importa(evl + MotoreListe::Stampa(QStringLiteral("S1")));
    auto inCoda = m.Finestra(DescrittoriListe::FaxInCoda);
    auto completa = m.Finestra(DescrittoriListe::FaxCompleta);
    auto stampe = m.Finestra(DescrittoriListe::StampeInCoda);
    ASSERT_EQ(inCoda->Modello().rowCount(), 250);
    ObjDocumento* primo = m.Documento(QStringLiteral("F000"));
    ObjDocumento* secondo = m.Documento(QStringLiteral("F001"));
    const auto aggiorna = [&] {
        for (frmListaDocumenti* f : {inCoda.get(), completa.get(), stampe.get()})
            f->AggiornaListaDocumenti();
    };

    ASSERT_TRUE(ProvaFaxInTrasm::Aggiungi(*m.engine.ListaFax()->FaxInTrasm(), primo));
    ASSERT_TRUE(secondo->SpostaDocumentoIn(vlsdElaborato));
    ProvaDocumenti::setOraDocumentoElaborato(*secondo, alle140509);
    aggiorna();
    EXPECT_EQ(VistaDi(*inCoda, QStringLiteral("0F000")).icona, 2);
    EXPECT_EQ(VistaDi(*inCoda, QStringLiteral("0F000")).suggerimento, QStringLiteral("In trasmissione - Fax"));
    EXPECT_EQ(VistaDi(*completa, QStringLiteral("0F001")).icona, 3);
    EXPECT_EQ(Cella(*completa, QStringLiteral("0F001"), 6), QStringLiteral("Inviato alle 14:05:09"));
    EXPECT_EQ(inCoda->Modello().RigaDi(QStringLiteral("0F001")), -1);

    ProvaFaxInTrasm::Rimuovi(*m.engine.ListaFax()->FaxInTrasm(), primo->IdDocumento());
    primo->setErroreDocumento(QStringLiteral("Linea occupata"));
    primo->setPrioritaDocumento(7);
    ProvaDatiFax::setPagineInviate(*secondo->DatiFaxModem(), 3);
    m.Documento(QStringLiteral("S1"))->setErroreDocumento(QStringLiteral("Carta esaurita"));
    aggiorna();
    EXPECT_EQ(VistaDi(*inCoda, QStringLiteral("0F000")).icona, 1);
    EXPECT_EQ(VistaDi(*inCoda, QStringLiteral("0F000")).suggerimento, QStringLiteral("In coda - Fax"));
    EXPECT_EQ(Cella(*inCoda, QStringLiteral("0F000"), 6), QStringLiteral("7"));
    EXPECT_EQ(Cella(*inCoda, QStringLiteral("0F000"), 7), QStringLiteral("Linea occupata"));
    EXPECT_EQ(Cella(*completa, QStringLiteral("0F001"), 7), QStringLiteral("3"));
    EXPECT_EQ(Cella(*stampe, QStringLiteral("0S1"), 7), QStringLiteral("Carta esaurita"));

    // the settings change no document, yet every number shown changes with them: the fax's country becomes the
    // engine's own, whose prefix is then not dialled
    const CNumeroFax* numero = primo->DatiFaxModem()->NumeroFax();
    ASSERT_FALSE(numero->PrefissoInternazionale().isEmpty());
    m.engine.ProprietaFax()->setIndicativoPaese(numero->PrefissoInternazionale());
    const QString atteso = numero->NumeroEsteso(true);
    ASSERT_NE(Cella(*inCoda, QStringLiteral("0F000"), 3), atteso);
    aggiorna();
    EXPECT_EQ(Cella(*inCoda, QStringLiteral("0F000"), 3), atteso);
    EXPECT_EQ(Cella(*inCoda, QStringLiteral("0F249"), 3), atteso);
}

// Adds, moves and deletions behind a descending sort: new rows come in one insertion, rows of documents gone
// leave in ranges from the end, the selection and the sort stay, the model is never reset.
TEST(AggiornaListaDocumenti, SequenzaDietroUnOrdinamentoDiscendente)
{
    MotoreListe m;
    m.Importa(MotoreListe::Fax(QStringLiteral("F1")) + MotoreListe::Fax(QStringLiteral("F2")) + MotoreListe::Fax(QStringLiteral("F3")) +
              MotoreListe::Fax(QStringLiteral("F4")) + MotoreListe::Fax(QStringLiteral("F5")));
    auto f = m.Finestra(DescrittoriListe::FaxInCoda);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    ClicIntestazione(*f, 0);
    ASSERT_EQ(Righe(*f), (QStringList{"0F5", "0F4", "0F3", "0F2", "0F1"}));
    Seleziona(*f, {QStringLiteral("0F4"), QStringLiteral("0F2"), QStringLiteral("0F1")});

    const ModelloListaDocumenti& modello = f->Modello();
    QSignalSpy azzerato(&modello, &QAbstractItemModel::modelReset);
    QSignalSpy riordinato(&modello, &QAbstractItemModel::layoutChanged);
    QSignalSpy rimosse(&modello, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy aggiunte(&modello, &QAbstractItemModel::rowsInserted);
    m.Importa(MotoreListe::Fax(QStringLiteral("F6")) + MotoreListe::Fax(QStringLiteral("F7")));
    ASSERT_TRUE(m.Documento(QStringLiteral("F2"))->SpostaDocumentoIn(vlsdRespinto));
    ASSERT_TRUE(m.Documento(QStringLiteral("F3"))->SpostaDocumentoIn(vlsdRespinto));
    m.engine.ListaDocumenti()->RemoveDocumento(QStringLiteral("0F5"));
    f->AggiornaListaDocumenti();

    EXPECT_EQ(Righe(*f), (QStringList{"0F7", "0F6", "0F4", "0F1"}));
    EXPECT_EQ(Selezionati(*f), (QStringList{"0F4", "0F1"}));
    EXPECT_EQ(Testo(*f, "tNumeroDocumentiSelezionati"), QStringLiteral("2 selezionati"));
    EXPECT_EQ(azzerato.count(), 0);
    EXPECT_EQ(riordinato.count(), 0);
    // source rows F1..F5: F5 (4) first, then F2 and F3 (1 to 2)
    ASSERT_EQ(rimosse.count(), 2);
    EXPECT_EQ(rimosse[0].mid(1), (QVariantList{4, 4}));
    EXPECT_EQ(rimosse[1].mid(1), (QVariantList{1, 2}));
    ASSERT_EQ(aggiunte.count(), 1);
    EXPECT_EQ(aggiunte[0].mid(1), (QVariantList{2, 3}));
    for (const QString& id : {QStringLiteral("0F1"), QStringLiteral("0F4"), QStringLiteral("0F6"), QStringLiteral("0F7")})
        EXPECT_EQ(f->Modello().Riga(f->Modello().RigaDi(id)).testi.front(), id);

    // a refresh with nothing changed signals nothing
    QSignalSpy cambiate(&modello, &QAbstractItemModel::dataChanged);
    f->AggiornaListaDocumenti();
    EXPECT_EQ(cambiate.count(), 0);
    EXPECT_EQ(rimosse.count(), 2);
    EXPECT_EQ(aggiunte.count(), 1);
    // an id found again whatever its case
    EXPECT_EQ(f->Modello().RigaDi(QStringLiteral("0f6")), f->Modello().RigaDi(QStringLiteral("0F6")));
}

// A tooltip that looks like markup shows as typed; the cells are plain text.
TEST(AggiornaListaDocumenti, SuggerimentoMostratoComeScritto)
{
    MotoreListe m;
    m.Importa(MotoreListe::Fax(QStringLiteral("F1"), QStringLiteral("<b>x</b> & <i>y")));
    auto f = m.Finestra(DescrittoriListe::FaxInCoda);
    const QModelIndex cella = f->Lista()->model()->index(0, 0);
    QTextDocument mostrato;
    mostrato.setHtml(cella.data(Qt::ToolTipRole).toString());
    EXPECT_EQ(mostrato.toPlainText(), QStringLiteral("In coda - <b>x</b> & <i>y"));
    EXPECT_EQ(f->Lista()->model()->index(0, 8).data().toString(), QStringLiteral("<b>x</b> & <i>y"));
}

namespace {

// Documents made in memory, with an id and a text each, and the model of a two-column window over them.
struct DocumentiInMemoria {
    static constexpr ColonnaLista colonne[] = {{"ID Documento", Qt::AlignLeft, 1440}, {"Testo", Qt::AlignLeft, 1440}};
    CollezioneDocumenti::Documenti documenti;
    QHash<const ObjDocumento*, QString> testi;
    ModelloListaDocumenti modello{colonne, {}};
    int letture = 0;
    QString guasto;   // the id whose reading fails

    void Aggiungi(const QString& id, const QString& testo = QStringLiteral("a"))
    {
        auto d = std::make_shared<ObjDocumento>();
        ProvaDocumenti::setIdDocumento(*d, id);
        testi[d.get()] = testo;
        documenti.push_back(d);
    }
    void Aggiorna()
    {
        modello.Aggiorna({documenti.begin(), documenti.end()},
                         {QString(), [](ObjDocumento& d) { return d.ContatoreModifiche(); },
                          [this](ObjDocumento& d, RigaDocumento& r) {
                              if (d.IdDocumento() == guasto)
                                  throw std::runtime_error("lettura fallita");
                              ++letture;
                              r.testi[0] = d.IdDocumento();
                              r.testi[1] = testi[&d];
                          }});
    }
};

} // namespace

// Past 32,767 documents and rows: every document has its row, rows go from anywhere.
TEST(ModelloListaDocumenti, QuarantamilaDocumenti)
{
    DocumentiInMemoria prova;
    for (int i = 0; i < 40000; ++i)
        prova.Aggiungi(QStringLiteral("D%1").arg(i));
    prova.Aggiorna();
    ASSERT_EQ(prova.modello.rowCount(), 40000);
    EXPECT_EQ(prova.modello.RigaDi(QStringLiteral("D39999")), 39999);

    prova.documenti.erase(prova.documenti.begin() + 35000);
    prova.documenti.erase(prova.documenti.begin() + 100);
    prova.Aggiungi(QStringLiteral("D40000"));
    prova.Aggiorna();
    EXPECT_EQ(prova.modello.rowCount(), 39999);
    EXPECT_EQ(prova.modello.RigaDi(QStringLiteral("D35001")), 35000 - 1);
    EXPECT_EQ(prova.modello.RigaDi(QStringLiteral("D40000")), 39998);
    EXPECT_EQ(prova.modello.RigaDi(QStringLiteral("D100")), -1);
    EXPECT_EQ(prova.modello.Riga(39998).testi.front(), QStringLiteral("D40000"));
}

// A reading that fails ends the refresh with nothing added or removed; the next one completes it.
TEST(ModelloListaDocumenti, UnaLetturaCheFallisceNonTogliENonAggiunge)
{
    DocumentiInMemoria prova;
    for (const char* id : {"A", "B", "C"})
        prova.Aggiungi(QString::fromLatin1(id));
    prova.Aggiorna();
    prova.documenti.erase(prova.documenti.begin());
    prova.Aggiungi(QStringLiteral("D"));
    prova.guasto = QStringLiteral("D");
    EXPECT_THROW(prova.Aggiorna(), std::runtime_error);
    EXPECT_EQ(prova.modello.rowCount(), 3);
    EXPECT_EQ(prova.modello.RigaDi(QStringLiteral("A")), 0);

    prova.guasto.clear();
    prova.letture = 0;
    prova.Aggiorna();
    EXPECT_EQ(prova.letture, 1);   // D alone: B and C did not change
    EXPECT_EQ(prova.modello.rowCount(), 3);
    EXPECT_EQ(prova.modello.RigaDi(QStringLiteral("A")), -1);
    EXPECT_EQ(prova.modello.RigaDi(QStringLiteral("D")), 2);
}
