// The five e-mail list windows: their table, the picture and state text of every state, the e-mail server's
// states reaching the rows, the counters and the commands' skip rule.
#include "console/enginelink/testsupport/EventiDocumenti.h"
#include "console/lists/DescrittoriListe.h"
#include "console/lists/FormatiLista.h"
#include "console/lists/testsupport/MotoreListe.h"
#include "console/mainwindow/ListeConsole.h"
#include "console/startup/Comuni.h"
#include "console/startup/Operatore.h"
#include "console/viewers/frmRapportoTrasmissione.h"
#include "components/email/testsupport/ProvaEmailServer.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/queues/testsupport/ProvaEmailInTrasm.h"
#include "engine/server/cycle/TurnoEmail.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"

#include <QApplication>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

const VbDate alle140509(QDate(2026, 12, 16), QTime(14, 5, 9));

// An engine with e-mails E1 to En imported (ids "0E1" ...).
struct MotoreConEmail : MotoreListe {
    explicit MotoreConEmail(int quante)
    {
        QByteArray evl;
        for (int i = 1; i <= quante; ++i)
            evl += Email(QStringLiteral("E%1").arg(i), QStringLiteral("Email %1").arg(i));
        Importa(evl);
    }
    ObjDocumento* E(int n) { return Documento(QStringLiteral("E%1").arg(n)); }
    ColListaEmail& Lista() { return *engine.ListaEmail(); }
    ObjEmailServer& Server() { return *ProvaObjVelmora::EmailServer(engine); }
    // Outgoing and handed to the e-mail server, which holds it in that state.
    void InTrasmissione(int n, qint32 stato)
    {
        ASSERT_TRUE(E(n)->StatoDocumento() == vlsdInUscita || E(n)->SpostaDocumentoIn(vlsdInUscita));
        ASSERT_TRUE(E(n)->StatoDocumento() != vlsdInUscita || Lista().EmailInTrasm()->ExistsDocumento(E(n)->IdDocumento())
                    || ProvaEmailInTrasm::Aggiungi(*Lista().EmailInTrasm(), E(n)));
        ASSERT_TRUE(ProvaEmailInTrasm::setStatoEmail(Server(), E(n)->IdDocumento(), stato));
    }
};

QStringList Testi(const frmListaDocumenti& f)
{
    QStringList testi;
    for (const QLabel* l : f.findChild<QStatusBar*>(QStringLiteral("tbStato"))->findChildren<QLabel*>())
        testi << l->text();
    return testi;
}

struct Vista {
    int icona;
    QString suggerimento;
    QString settima;
};

Vista VistaDi(const frmListaDocumenti& f, const QString& id)
{
    const int riga = f.Modello().RigaDi(id);
    if (riga < 0)
        return {0, QStringLiteral("(nessuna riga)"), {}};
    EXPECT_FALSE(f.Modello().index(riga, 0).data(Qt::DecorationRole).value<QIcon>().isNull()) << id.toStdString();
    return {f.Modello().Riga(riga).icona, f.Modello().Riga(riga).suggerimento, f.Modello().Riga(riga).testi[6]};
}

} // namespace

// The five windows as the main window makes them: form name, caption, list, columns (header, alignment, width
// in twips), bands and counters; the in-confirmation move is not offered, since no e-mail can make it.
TEST(ListeEmail, LeCinqueFinestreDallaTabellaDelleListe)
{
    const auto colonne = [](int oggetto, const char* settima, int larghezza) {
        return QStringLiteral("ID Documento L 1440|Data C 1200|Utente L 1740|Indirizzo email To L 2440|"
                              "Oggetto dell'email L %1|Accodato C 1000|%2 C %3|Errore documento L 2440|"
                              "Descrizione documento L 2440|Indirizzo email ToCc L 1440|Indirizzo email ToBcc L 1440|"
                              "Server SMTP L 1440")
            .arg(oggetto)
            .arg(QString::fromUtf8(settima))
            .arg(larghezza);
    };
    const struct {
        const char* strumento;
        const char* form;
        const char* caption;
        QString colonne;
    } casi[] = {
        {"tEmailInCoda", "frmListaEmailInCoda", "Lista email in coda", colonne(2600, "Inserito", 1000)},
        {"tEmailInUscita", "frmListaEmailInUscita", "Lista email in uscita", colonne(2440, "In uscita", 1000)},
        {"tListaEmailCompleta", "frmListaEmailCompleta", "Lista email completa", colonne(2600, "Stato documento", 1650)},
        {"tEmailRespinte", "frmListaEmailRespinte", "Lista email respinte", colonne(2440, "Respinto", 1000)},
        {"tEmailInviate", "frmListaEmailInviate", "Lista email inviate", colonne(2600, "Inviato", 1000)},
    };
    MotoreListe m;
    m.settaggi.SoloImmagini = true;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.form);
        const ListeConsole::Lista* lista = ListeConsole::DaStrumento(QString::fromLatin1(caso.strumento));
        ASSERT_TRUE(lista && lista->descrittore);
        EXPECT_STREQ(lista->form, caso.form);
        EXPECT_STREQ(lista->caption, caso.caption);
        frmListaDocumenti f(QString::fromLatin1(lista->form), QString::fromUtf8(lista->caption), *lista->descrittore,
                            {m.engine, nullptr, m.settaggi});
        EXPECT_EQ(f.Lista()->objectName(), QStringLiteral("lstvwEmail"));
        EXPECT_EQ(ColonneMostrate(f), ColonneAttese(caso.colonne));
        const QStringList comandi{"tSpostaIn", "-", "tAnteprimaDocumento", "tRapportoTrasmissione", "-", "tElimina"};
        EXPECT_EQ(Nomi(f.findChild<QToolBar*>(QStringLiteral("tbComandiDocumenti"))->actions()), comandi);
        EXPECT_EQ(Nomi(f.Banda(QStringLiteral("tbPopUpListaEmail"))->actions()), comandi);
        EXPECT_EQ(Nomi(f.Banda(QStringLiteral("tbSpostaEmail"))->actions()),
                  (QStringList{"tEmailInCoda", "tEmailInviate", "tEmailRespinte"}));
        EXPECT_EQ(Testi(f), (QStringList{"0 documenti", "0 in coda", "0 in attesa PDF", "0 in uscita", "0 in trasmissione",
                                         "0 inviati", "0 respinti", "0 selezionati"}));
    }
}

// Picture, tooltip and seventh column of every state, in the complete window and in the window of its queue;
// the e-mail server's states 0 to 6 and one outside them, each row worked out on its own.
TEST(ListeEmail, ImmagineETestoDiOgniStato)
{
    MotoreConEmail m(13);
    ASSERT_TRUE(ProvaEmailInTrasm::Aggiungi(*m.Lista().EmailInAttesaPdf(), m.E(2)));
    ASSERT_TRUE(m.E(3)->SpostaDocumentoIn(vlsdInUscita));
    const qint32 statiServer[] = {0, 1, 2, 3, 4, 5, 6, 9};
    for (int i = 0; i < 8; ++i)
        m.InTrasmissione(4 + i, statiServer[i]);
    ASSERT_TRUE(m.E(12)->SpostaDocumentoIn(vlsdElaborato));
    ProvaDocumenti::setOraDocumentoElaborato(*m.E(12), alle140509);
    ASSERT_TRUE(m.E(13)->SpostaDocumentoIn(vlsdRespinto));
    ProvaDocumenti::setOraDocumentoElaborato(*m.E(13), alle140509);
    const QString inUscitaE3 = FormatiLista::Ora(m.E(3)->OraDocumentoInUscita());
    const QString inseritoE1 = FormatiLista::Ora(m.E(1)->OraDocumentoInserito());

    const struct {
        int email;
        int icona;
        const char* stato;
        const DescrittoreLista& propria;
        QString settima;   // in the window of its queue
    } casi[] = {
        {1, 1, "In coda", DescrittoriListe::EmailInCoda, inseritoE1},
        {2, 2, "In attesa del PDF", DescrittoriListe::EmailInCoda, FormatiLista::Ora(m.E(2)->OraDocumentoInserito())},
        {3, 3, "In uscita", DescrittoriListe::EmailInUscita, inUscitaE3},
        {4, 4, "Selezionato per la trasmissione", DescrittoriListe::EmailInUscita, FormatiLista::Ora(m.E(4)->OraDocumentoInUscita())},
        {5, 4, "Selezionato per la trasmissione", DescrittoriListe::EmailInUscita, FormatiLista::Ora(m.E(5)->OraDocumentoInUscita())},
        {6, 11, "Da notificare", DescrittoriListe::EmailInUscita, FormatiLista::Ora(m.E(6)->OraDocumentoInUscita())},
        {7, 12, "Notifica in trasmissione", DescrittoriListe::EmailInUscita, FormatiLista::Ora(m.E(7)->OraDocumentoInUscita())},
        {8, 6, "Inviato", DescrittoriListe::EmailInUscita, FormatiLista::Ora(m.E(8)->OraDocumentoInUscita())},
        {9, 7, "Respinto", DescrittoriListe::EmailInUscita, FormatiLista::Ora(m.E(9)->OraDocumentoInUscita())},
        // no longer held by the server, or a state it does not have: not the picture of the e-mail before
        {10, 3, "In uscita", DescrittoriListe::EmailInUscita, FormatiLista::Ora(m.E(10)->OraDocumentoInUscita())},
        {11, 3, "In uscita", DescrittoriListe::EmailInUscita, FormatiLista::Ora(m.E(11)->OraDocumentoInUscita())},
        {12, 9, "Inviato alle 14:05:09", DescrittoriListe::EmailInviate, QStringLiteral("14:05:09")},
        {13, 10, "Respinto", DescrittoriListe::EmailRespinte, QStringLiteral("14:05:09")},
    };
    auto completa = m.Finestra(DescrittoriListe::EmailCompleta);
    for (const auto& caso : casi) {
        const QString id = m.E(caso.email)->IdDocumento();
        SCOPED_TRACE(id.toStdString());
        const QString stato = QString::fromUtf8(caso.stato);
        const QString suggerimento = stato + QStringLiteral(" - Email %1").arg(caso.email);
        const Vista tutte = VistaDi(*completa, id);
        EXPECT_EQ(tutte.icona, caso.icona);
        EXPECT_EQ(tutte.suggerimento, suggerimento);
        EXPECT_EQ(tutte.settima, stato);
        auto propria = m.Finestra(caso.propria);
        const Vista vista = VistaDi(*propria, id);
        EXPECT_EQ(vista.icona, caso.icona);
        EXPECT_EQ(vista.suggerimento, suggerimento);
        EXPECT_EQ(vista.settima, caso.settima);
    }
    // the columns an e-mail adds to the common ones
    const RigaDocumento& riga = completa->Modello().Riga(completa->Modello().RigaDi(QStringLiteral("0E1")));
    EXPECT_EQ(riga.testi[3], QStringLiteral("luigi@esempio.it"));
    EXPECT_EQ(riga.testi[4], QStringLiteral("Fattura"));
    EXPECT_EQ(riga.testi[5], FormatiLista::Ora(m.E(1)->OraDocumentoInCoda()));
    EXPECT_EQ(riga.testi[9], QStringLiteral("cc@esempio.it"));
    EXPECT_EQ(riga.testi[10], QStringLiteral("ccn@esempio.it"));
    EXPECT_EQ(riga.testi[11], QStringLiteral("127.0.0.1:9"));
}

// The e-mail server moves an e-mail's state on its own: the engine's watch before each turn makes it a change
// of the document, so that the row follows at the next refresh, wherever it stands.
TEST(ListeEmail, StatoSulServerSegueLaRiga)
{
    MotoreConEmail m(250);
    for (int n = 1; n <= 250; ++n)
        ASSERT_TRUE(m.E(n)->SpostaDocumentoIn(vlsdInUscita));
    m.InTrasmissione(1, 0);
    auto f = m.Finestra(DescrittoriListe::EmailInUscita);
    ASSERT_EQ(f->Modello().rowCount(), 250);
    EXPECT_EQ(VistaDi(*f, QStringLiteral("0E1")).icona, 4);

    ProvaEmailServer::setStatoServer(m.Server(), esssInvioEmail);
    auto turno = TurnoEmail::Crea(ProvaObjVelmora::Email(m.engine), ProvaObjVelmora::DatiCiclo(m.engine));
    for (const auto& [stato, icona] : {std::pair{1, 4}, {4, 6}, {2, 11}, {3, 12}, {5, 7}}) {
        SCOPED_TRACE(stato);
        ASSERT_TRUE(ProvaEmailInTrasm::setStatoEmail(m.Server(), QStringLiteral("0E1"), stato));
        turno->SorveglianzaEmail();
        f->AggiornaListaDocumenti();
        EXPECT_EQ(VistaDi(*f, QStringLiteral("0E1")).icona, icona);
    }
    ProvaEmailServer::setStatoServer(m.Server(), esssPronto);
}

// Every window counts the whole e-mail list and each queue, whatever it lists.
TEST(ListeEmail, ContatoriUgualiInOgniFinestra)
{
    MotoreConEmail m(7);
    ASSERT_TRUE(ProvaEmailInTrasm::Aggiungi(*m.Lista().EmailInAttesaPdf(), m.E(1)));
    ASSERT_TRUE(m.E(2)->SpostaDocumentoIn(vlsdInUscita));
    m.InTrasmissione(3, 1);
    ASSERT_TRUE(m.E(4)->SpostaDocumentoIn(vlsdElaborato));
    ASSERT_TRUE(m.E(5)->SpostaDocumentoIn(vlsdRespinto));
    ASSERT_TRUE(m.E(6)->SpostaDocumentoIn(vlsdRespinto));
    for (const DescrittoreLista* d : {&DescrittoriListe::EmailInCoda, &DescrittoriListe::EmailInUscita,
                                      &DescrittoriListe::EmailCompleta, &DescrittoriListe::EmailRespinte,
                                      &DescrittoriListe::EmailInviate}) {
        auto f = m.Finestra(*d);
        EXPECT_EQ(Testi(*f), (QStringList{"7 documenti", "2 in coda", "1 in attesa PDF", "2 in uscita", "1 in trasmissione",
                                          "1 inviati", "2 respinti", "0 selezionati"}))
            << d->colonne[6].intestazione;
    }
}

// Moves and deletions pass over an e-mail waiting for its PDF or handed to the e-mail server, without a word;
// preview and report open any e-mail, the report in its own window.
TEST(ListeEmail, SpostamentiEdEliminazioniSaltanoLeEmailInLavorazione)
{
    for (const char* strumento : {"tEmailInviate", "tElimina"}) {
        SCOPED_TRACE(strumento);
        MotoreConEmail m(4);
        mobjVelmora = &m.engine;
        ASSERT_TRUE(ProvaEmailInTrasm::Aggiungi(*m.Lista().EmailInAttesaPdf(), m.E(1)));
        m.InTrasmissione(2, 1);
        EventiDocumenti eventi(m.engine);
        Operatore::setRisponditore([](const Operatore::Domanda&) { return QMessageBox::Yes; });
        auto f = m.Finestra(DescrittoriListe::EmailCompleta);
        Seleziona(*f, {QStringLiteral("0E1"), QStringLiteral("0E2"), QStringLiteral("0E3")});
        f->actbarForm_ToolClick(f->Strumento(QString::fromLatin1(strumento)));
        EXPECT_EQ(eventi.Testo(), QString::fromLatin1(strumento) == QStringLiteral("tElimina")
                                      ? QStringLiteral("eliminazione 0E3")
                                      : QStringLiteral("stato 0E3 3"));
        EXPECT_TRUE(m.console.righe.filter(QStringLiteral("actbarForm_ToolClick>")).isEmpty());

        // the current row is the e-mail waiting for its PDF: its report opens all the same
        f->actbarForm_ToolClick(f->Strumento(QStringLiteral("tRapportoTrasmissione")));
        int rapporti = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<frmRapportoTrasmissioneEmail*>(w)) {
                ++rapporti;
                EXPECT_EQ(r->mobjDocumento->IdDocumento(), QStringLiteral("0E1"));
                delete r;
            }
        EXPECT_EQ(rapporti, 1);
        Operatore::setRisponditore({});
        mobjVelmora = nullptr;
    }
}
