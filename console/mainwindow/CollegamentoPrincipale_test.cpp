#include "console/mainwindow/frmPrincipale.h"

#include "components/jet/CJet351.h"
#include "components/printerinfo/testsupport/ProvaInfoStampanti.h"
#include "console/enginelink/testsupport/EventiDocumenti.h"
#include "console/enginelink/testsupport/ProvaArchivio.h"
#include "console/mainwindow/frmMonitor.h"
#include "console/mainwindow/testsupport/ConsolePrincipale.h"
#include "console/startup/ApplicaSettaggiAlServer.h"
#include "console/startup/Comuni.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/cycle/testsupport/ClienteFaxInternet.h"
#include "engine/server/cycle/testsupport/EvlEmail.h"
#include "engine/server/cycle/testsupport/EvlFax.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/mail/testsupport/SinkSmtp.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The console started on folders of the test, its documents' events kept: ".evl" files are dropped into its
// arrival folder "Root/Pubblica" as a client drops them, and its engine's cycle runs every second.
class CollegamentoPrincipale : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (StampanteDiProva::Coda().isEmpty())
            GTEST_SKIP() << "no test printer (scripts/start-test-printer)";
        ASSERT_TRUE(console.ok);
        registro.emplace(*mobjVelmora);
        arrivo = console.dati.file(QStringLiteral("Root/Pubblica"));
        ASSERT_TRUE(QDir().mkpath(arrivo));
        // a periodic restart check at the turn of an hour would skip a tick's arrival scan
        udtSettaggi.IntervalloRivvioWindows = 0;
    }
    void TearDown() override
    {
        if (mobjVelmora) {
            mobjVelmora->setServerInPausa(true);
            ConsolePrincipale::Attendi([] { return !mobjVelmora->ServerOccupatoPerCicloInterno(); });
        }
        VbDate::setScostamentoOrologio(0);
    }

    // Written aside and renamed into the arrival folder.
    void Deponi(const QString& nome, const QByteArray& evl)
    {
        QFile scritto(arrivo + QStringLiteral("/") + nome + QStringLiteral(".tmp"));
        ASSERT_TRUE(scritto.open(QIODevice::WriteOnly));
        scritto.write(evl);
        scritto.close();
        ASSERT_TRUE(QFile::rename(scritto.fileName(), arrivo + u'/' + nome));
    }

    void AvviaMotore()
    {
        // other tests share the test printer: its queue as the engine last read it must not hold the print back
        CampiStampante campi;
        campi.PrinterName = StampanteDiProva::Coda();
        ProvaInfoStampanti::StampanteControllata(*ProvaObjVelmora::PrinterInfo(*mobjVelmora), campi);
        mobjVelmora->setIntervalloServer(1);
        mobjVelmora->setServerInPausa(false);
    }

    QString Conteggio(const char* strumento) const { return console.Strumento(strumento)->text(); }

    ConsolePrincipale console;
    std::optional<EventiDocumenti> registro;
    QString arrivo;
};

} // namespace

TEST_F(CollegamentoPrincipale, UnaStampaPostaNellArrivoEImportataDalTickEStampata)
{
    const QString descrizione = StampanteDiProva::NomeUnico(QStringLiteral("Bolla"));
    Deponi(QStringLiteral("bolla.evl"), EvlStampa::Documento(QStringLiteral("ARR"), descrizione, StampanteDiProva::Coda(),
                                                             false, "Riga della bolla\r\n"));
    AvviaMotore();

    ColListaStampe* stampe = mobjVelmora->ListaStampe();
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] {
        return !QFile::exists(arrivo + QStringLiteral("/bolla.evl")) && stampe->StampeEffettuate()->CountDocumenti() == 1;
    })) << console.Log().toStdString();
    const auto arrivato = StampanteDiProva::AttendiArrivo("mario " + descrizione);
    ASSERT_TRUE(arrivato);
    EXPECT_EQ(StampanteDiProva::PaginePdf(arrivato->documento), 1);

    // the link followed the engine: the tick logged, nothing put in quarantine, the counts
    // the counts are refreshed once control is back in the event loop
    EXPECT_TRUE(ConsolePrincipale::Attendi([&] { return Conteggio("tStampeEffettuate") == QStringLiteral("Stampe effettuate (1)"); }))
        << Conteggio("tStampeEffettuate").toStdString();
    EXPECT_FALSE(QDir(arrivo + QStringLiteral("/Quarantena")).exists());
    EXPECT_TRUE(console.Log().contains("mobjctVelmora_ObjVelmoraLibero> Entra. "));
}

// A file with a refused document: its good one is printed, the file is kept in the arrival folder's quarantine,
// and one line naming it and its counts reaches the console's log (written in Latin-1) and the monitor.
TEST_F(CollegamentoPrincipale, UnFileConUnDocumentoRifiutatoRestaInQuarantenaConLaSuaRiga)
{
    if (!console.Strumento("tMonitor")->isChecked())
        console.Clic("tMonitor");
    const QString descrizione = StampanteDiProva::NomeUnico(QStringLiteral("Bolla"));
    QByteArray rifiutato = EvlStampa::Documento(QStringLiteral("RIF"), QStringLiteral("Rifiutata"),
                                                StampanteDiProva::Coda(), false, "Riga\r\n");
    ASSERT_TRUE(rifiutato.contains("[FormatoDocumento]=2"));
    rifiutato.replace("[FormatoDocumento]=2", "[FormatoDocumento]=7");
    const QByteArray file = rifiutato + EvlStampa::Documento(QStringLiteral("BUO"), descrizione, StampanteDiProva::Coda(),
                                                             false, "Riga della bolla\r\n");
    Deponi(QStringLiteral("rifiutati.evl"), file);
    AvviaMotore();

    const QString quarantena = arrivo + QStringLiteral("/Quarantena/rifiutati.evl");
    ASSERT_TRUE(ConsolePrincipale::Attendi([&] { return QFile::exists(quarantena); })) << console.Log().toStdString();
    EXPECT_FALSE(QFile::exists(arrivo + QStringLiteral("/rifiutati.evl")));
    QFile tenuto(quarantena);
    ASSERT_TRUE(tenuto.open(QIODevice::ReadOnly));
    EXPECT_EQ(tenuto.readAll(), file);
    const QString riga = QStringLiteral("Il file 'rifiutati.evl' non è stato importato per intero (documenti accodati: 1, "
                                        "rifiutati: 1) ed è stato spostato in '%1'")
                             .arg(quarantena);
    EXPECT_EQ(console.Log().count(riga.toLatin1()), 1) << console.Log().toStdString();
    EXPECT_EQ(console.principale->Monitor()->lblInfoFTP->text(), riga);
    EXPECT_TRUE(StampanteDiProva::AttendiArrivo("mario " + descrizione));
}

// A print, an images-only fax and an e-mail from the arrival folder: the print reaches the test printer, the
// fax is published and answered by the internet-fax service, the e-mail reaches the SMTP sink with its PDF;
// the monitor and the counts follow; past their retentions the fax and the e-mail are archived with their
// logs, the print goes unrecorded.
TEST_F(CollegamentoPrincipale, StampaFaxEdEmailDallArrivoAllArchivio)
{
    SinkSmtp sink;
    const QString pubblicazione = console.dati.file(QStringLiteral("Immagini"));
    ASSERT_TRUE(QDir().mkpath(pubblicazione));
    udtSettaggi.SoloImmagini = true;
    udtSettaggi.DestinazioneImmagini = pubblicazione;
    udtSettaggi.NomeStampanteAcrobat = QStringLiteral("Velmora PDF");
    udtSettaggi.SMTPMailDomain = QStringLiteral("velmora.localhost");
    udtSettaggi.ConnessioneLan = true;
    udtSettaggi.TempoEliminazioneStampeElaborate = 1;
    udtSettaggi.TempoEliminazioneFaxInviati = 1;
    udtSettaggi.TempoEliminazioneEmailInviate = 1;
    ApplicaSettaggiAlServer();

    const QString base = QString::number(QRandomGenerator::global()->bounded(100000, 999999));
    const QString descrizione = StampanteDiProva::NomeUnico(QStringLiteral("Bolla"));
    Deponi(QStringLiteral("stampa.evl"), EvlStampa::Documento(base + u'P', descrizione, StampanteDiProva::Coda(), false,
                                                              "Riga della bolla\r\n"));
    Deponi(QStringLiteral("fax.evl"), EvlFax::Documento(base + u'F', QStringLiteral("555123")));
    Deponi(QStringLiteral("email.evl"), EvlEmail::Documento(base + u'E', sink.Server()));
    AvviaMotore();

    // the texts the monitor showed while the documents went through
    QMap<QString, QSet<QString>> monitor;
    const auto guarda = [&] {
        for (const char* nome : {"lblInfoStampa", "lblInfoFax", "lblInfoEmail", "lblInfoEmailMessaggio"})
            monitor[QString::fromLatin1(nome)] << console.principale->Etichetta(QString::fromLatin1(nome));
    };
    ServizioFaxInternet servizio;
    bool oltreAttesaPdf = false;
    const bool consegnati = ConsolePrincipale::Attendi(
        [&] {
            guarda();
            const QString p = registro->ids.value(vltdStampa), f = registro->ids.value(vltdFax),
                          e = registro->ids.value(vltdEmail);
            servizio.Rispondi(pubblicazione, {{f, {true, QString()}}});
            // the e-mail leaves 30 s after its PDF was made
            if (!oltreAttesaPdf && !e.isEmpty() && registro->Stato(e, 1)) {
                VbDate::setScostamentoOrologio(40);
                oltreAttesaPdf = true;
            }
            return !p.isEmpty() && registro->Stato(p, 3) && registro->Stato(f, 3) && registro->Stato(e, 3);
        },
        120000);
    ASSERT_TRUE(consegnati) << registro->Testo().toStdString() << "\n" << console.Log().toStdString();
    const QString p = registro->ids.value(vltdStampa), f = registro->ids.value(vltdFax), e = registro->ids.value(vltdEmail);
    EXPECT_TRUE(QDir(arrivo).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QDir(arrivo + QStringLiteral("/Quarantena")).exists());

    // the print at the printer, the e-mail at the sink with its PDF, the fax's summary published
    const auto arrivato = StampanteDiProva::AttendiArrivo("mario " + descrizione);
    ASSERT_TRUE(arrivato);
    EXPECT_EQ(StampanteDiProva::PaginePdf(arrivato->documento), 1);
    const QList<QJsonObject> messaggi = sink.Attendi(1);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(SinkSmtp::Destinatari(messaggi[0]), QStringList{QStringLiteral("luigi@esempio.it")});
    const QJsonArray allegati = messaggi[0].value(QStringLiteral("attachments")).toArray();
    ASSERT_EQ(allegati.size(), 1);
    EXPECT_EQ(allegati.at(0)[QStringLiteral("filename")].toString(), e + QStringLiteral(".pdf"));
    EXPECT_TRUE(QByteArray::fromBase64(allegati.at(0)[QStringLiteral("data")].toString().toLatin1()).startsWith("%PDF"));
    EXPECT_TRUE(QFileInfo::exists(udtSettaggi.DirectoryPubblicazioneRiepilogo + QStringLiteral("/Riepilogo.txt")));

    // the counts and the monitor followed
    EXPECT_TRUE(ConsolePrincipale::Attendi([&] {
        return Conteggio("tStampeEffettuate") == QStringLiteral("Stampe effettuate (1)") &&
               Conteggio("tFaxInviati") == QStringLiteral("Fax inviati (1)") &&
               Conteggio("tEmailInviate") == QStringLiteral("Email inviate (1)");
    })) << Conteggio("tStampeEffettuate").toStdString() << " " << Conteggio("tFaxInviati").toStdString() << " "
        << Conteggio("tEmailInviate").toStdString();
    const auto mostrato = [&](const char* etichetta, const QString& id) {
        for (const QString& testo : monitor.value(QString::fromLatin1(etichetta)))
            if (testo.contains(id))
                return true;
        return false;
    };
    EXPECT_TRUE(mostrato("lblInfoStampa", p)) << QStringList(monitor.value("lblInfoStampa").values()).join(u'\n').toStdString();
    EXPECT_TRUE(mostrato("lblInfoEmailMessaggio", e) || mostrato("lblInfoEmail", e))
        << QStringList(monitor.value("lblInfoEmail").values()).join(u'\n').toStdString();
    EXPECT_TRUE(mostrato("lblInfoFax", f)) << QStringList(monitor.value("lblInfoFax").values()).join(u'\n').toStdString();

    // Past the retentions the next passes delete them: the fax and the e-mail archived first, the print unrecorded.
    VbDate::setScostamentoOrologio(3 * 86400);
    ASSERT_TRUE(ConsolePrincipale::Attendi(
        [&] { return registro->Eliminato(p) && registro->Eliminato(f) && registro->Eliminato(e); }, 60000))
        << registro->Testo().toStdString();

    // each document's events in order
    struct Caso {
        QString id;
        QStringList ordine;
    };
    for (const Caso& c : {Caso{p, {"accodato " + p, "stato " + p + " 3", "eliminazione " + p}},
                          Caso{f, {"accodato " + f, "stato " + f + " 2", "stato " + f + " 3", "eliminazione " + f}},
                          Caso{e, {"accodato " + e, "stato " + e + " 1", "stato " + e + " 3", "eliminazione " + e}}}) {
        SCOPED_TRACE(c.id.toStdString());
        qsizetype prima = -1;
        for (const QString& evento : c.ordine) {
            const qsizetype dove = registro->eventi.indexOf(evento);
            EXPECT_GT(dove, prima) << evento.toStdString() << "\n" << registro->Testo().toStdString();
            prima = dove;
        }
    }

    const auto aperto = console.principale->mobjctDb97->ApriDatabase();
    ASSERT_TRUE(aperto);
    const QSqlDatabase db = aperto->Database();
    EXPECT_EQ(Righe(db, QStringLiteral("SELECT IDDocumento, StatoDocumento, NumeroFax FROM DocumentiFax")),
              QStringList{f + QStringLiteral("|3|555123")});
    EXPECT_EQ(Righe(db, QStringLiteral("SELECT IDDocumento, StatoDocumento FROM DocumentiEmail")), QStringList{e + QStringLiteral("|3")});
    for (const auto& [tabella, id] : {std::pair{"DocumentiFax", f}, std::pair{"DocumentiEmail", e}}) {
        SCOPED_TRACE(tabella);
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT FileLog FROM %1").arg(QString::fromLatin1(tabella))) && query.next());
        EXPECT_FALSE(registro->logEliminati.value(id).isEmpty());
        EXPECT_EQ(query.value(0).toByteArray(), registro->logEliminati.value(id));
    }
    EXPECT_TRUE(console.domande.isEmpty()) << console.domande.join(u'\n').toStdString();
}
