/*
 * Runs server cycles on an engine with a fake modem and checks what a fax turn leaves behind: the
 * batch, the modem's recorded actions, the page folders and the file of calls in progress. Each
 * test imports its faxes, fires the timer event by hand and reads the result. The course of a call
 * is scripted through the fake's fields, so a test decides when the device is busy and when the
 * call has ended.
 */
#include "common/Cp1252.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/testsupport/ProvaDocumenti.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/testsupport/FaxModemDiProva.h"
#include "engine/server/cycle/testsupport/EvlFax.h"
#include "engine/server/cycle/testsupport/EvlStampa.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"
#include "platform/fax/CandidatiSeriali.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A started engine whose fax modem is the fake one, with faxes imported from an ".evl".
struct MotoreFaxModem {
    // Members are destroyed in reverse order, so the engine goes before the modem and the folder
    // it works with.
    CartellaTemporanea cartella;
    std::shared_ptr<FaxModemDiProva> modem = std::make_shared<FaxModemDiProva>();
    ObjVelmora engine;
    // Document ids in the order of their selection events, filled by the connection made in the
    // constructor.
    QStringList selezionati;

    MotoreFaxModem()
    {
        // Set before the server starts, so that a search for a modem meets a path that does not
        // exist rather than a serial port of the test machine.
        CandidatiSeriali::Imposta({cartella.file(QStringLiteral("nessun-modem"))});
        engine.InizializzaServer(EvlStampa::PreparaCartella(cartella), QString(), false);
        modem->dispositivi = 1;
        modem->allInvio = [this] { modem->statoDevice = 2; };
        ProvaObjVelmora::setAppFaxModem(engine, modem);
        CProprietaFax& fax = *engine.ProprietaFax();
        fax.setServizioFaxModemAbilitato(true);
        // Makes Turno take the modem path instead of the one that only publishes images.
        fax.setCreaSoloImmagini(false);
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoSelezionato, &engine,
                         [this](ObjDocumento* d, bool&) { selezionati << d->IdDocumento(); });
    }
    ~MotoreFaxModem()
    {
        // The server is stopped while the fake modem and the folder still exist. The serial
        // candidates are set without an object, so they are put back to an empty list for the
        // tests that follow.
        engine.TerminaServer();
        CandidatiSeriali::Imposta({});
    }

    // Joins all the faxes into one ".evl" and imports it in a single step. The requested start and
    // end times are emptied so that the hour of the test run does not hold a fax back. In the
    // engine the ids carry a leading zero: "F1" becomes "0F1". The function returns void because
    // ASSERT_EQ needs it.
    void Importa(const QList<std::pair<QString, QString>>& faxes)
    {
        QByteArray evl;
        for (const auto& [id, numero] : faxes)
            evl += EvlFax::Documento(id, {{QStringLiteral("[NumeroFax]=1234567"), numero},
                                          {QStringLiteral("[OraRichiestaInizioInvioFax]=8:30"), QString()},
                                          {QStringLiteral("[OraRichiestaFineInvioFax]=18.00"), QString()},
                                          {QStringLiteral("[InviaFrontespizioFax]=S"), QStringLiteral("N")},
                                          {QStringLiteral("[StampareCedolinoFax]=S"), QStringLiteral("N")}});
        ASSERT_EQ(engine.ImportaFileEvl(cartella.scrivi(QStringLiteral("fax.evl"), evl)), vleiImportato);
    }
    QString Temporanea(const QString& nome) const { return engine.PercorsoApplicazione() + QStringLiteral("/TmpVelSrv/") + nome; }
};

} // namespace

// F1 is chosen first and F3 joins it because both go to 555; F2, for 777, stays out of the call.
// One timer event is enough to select, import and dial.
TEST(TurnoFaxModem, DueFaxAlloStessoNumeroInUnaChiamata)
{
    MotoreFaxModem m;
    m.Importa({{QStringLiteral("F1"), QStringLiteral("555")}, {QStringLiteral("F2"), QStringLiteral("777")},
               {QStringLiteral("F3"), QStringLiteral("555")}});
    ProvaObjVelmora::TimerServer_TimerEvent(m.engine);
    EXPECT_EQ(m.selezionati, (QStringList{QStringLiteral("0F1"), QStringLiteral("0F3")}));
    ASSERT_EQ(m.modem->azioni.size(), 2);
    const QString importa = m.modem->azioni[0];
    // The recorded action has three parts split by blanks: a verb, the target file and the sources
    // joined by "+". Taking everything from the third part on keeps the source list whole.
    const QString sorgenti = importa.section(QLatin1Char(' '), 2);
    EXPECT_EQ(importa.section(QLatin1Char(' '), 1, 1), m.Temporanea(QStringLiteral("FMJFileFax.fmf")));
    const QStringList immagini = sorgenti.split(QLatin1Char('+'));
    ASSERT_EQ(immagini.size(), 2) << sorgenti.toStdString();
    EXPECT_TRUE(immagini[0].startsWith(m.Temporanea(QStringLiteral("0F1/"))));
    EXPECT_TRUE(immagini[1].startsWith(m.Temporanea(QStringLiteral("0F3/"))));
    EXPECT_EQ(m.modem->azioni[1], QStringLiteral("SendFax"));
    // Only the end is compared, since the dialled string may begin with the line access prefix.
    EXPECT_TRUE(m.modem->faxNumber.endsWith(QStringLiteral("555")));
    EXPECT_EQ(m.engine.ListaFax()->FaxInTrasm()->CountDocumenti(), 2);
    // The page folder goes in the same turn: by then the images have been handed over for import
    // into the ".fmf" file.
    EXPECT_FALSE(QFileInfo::exists(m.Temporanea(QStringLiteral("0F1"))));

    // while the call runs, later turns only say the batch is there
    ProvaObjVelmora::TimerServer_TimerEvent(m.engine);
    EXPECT_EQ(m.modem->azioni.size(), 2);
    EXPECT_EQ(m.selezionati.size(), 2);
}

// The request arrives with the selection event, when the batch is already formed but nothing has
// been dialled. The turn still prepares the images, then skips the call, removes the page folder
// and empties the batch.
TEST(TurnoFaxModem, UnoShutdownRichiestoDuranteIlTurnoNonChiama)
{
    MotoreFaxModem m;
    m.Importa({{QStringLiteral("F1"), QStringLiteral("555")}});
    // the client asks for the stop while the turn runs
    QObject::connect(&m.engine, &ObjVelmora::ObjDocumentoSelezionato, &m.engine,
                     [&m](ObjDocumento*, bool&) { ProvaObjVelmora::setRichiestoShutdown(m.engine, true); });
    ProvaObjVelmora::TimerServer_TimerEvent(m.engine);
    // Withdrawn here so that the fixture ends the server with no request pending.
    ProvaObjVelmora::setRichiestoShutdown(m.engine, false);
    EXPECT_EQ(m.selezionati, QStringList{QStringLiteral("0F1")});
    // Looks for SendFax alone, because the import comes before the shutdown check and may already
    // be among the actions.
    EXPECT_FALSE(m.modem->azioni.contains(QStringLiteral("SendFax")));
    EXPECT_EQ(m.engine.ListaFax()->FaxInTrasm()->CountDocumenti(), 0);
    EXPECT_FALSE(QFileInfo::exists(m.Temporanea(QStringLiteral("0F1"))));
    // Still queued, so a later turn can choose it again.
    EXPECT_EQ(m.engine.ListaFax()->ItemDocumento(QStringLiteral("0F1"))->StatoDocumento(), vlsdInCoda);
}

TEST(TurnoFaxModem, DispositivoOccupatoIlFaxAspetta)
{
    MotoreFaxModem m;
    m.Importa({{QStringLiteral("F1"), QStringLiteral("555")}});
    // A turn accepts only device states 1 and 3. With 4 it stops before the batch is filled, hence
    // no selection event and no action.
    m.modem->statoDevice = 4;
    ProvaObjVelmora::TimerServer_TimerEvent(m.engine);
    EXPECT_TRUE(m.selezionati.isEmpty());
    EXPECT_TRUE(m.modem->azioni.isEmpty());
    EXPECT_EQ(m.engine.ListaFax()->FaxInTrasm()->CountDocumenti(), 0);
}

// The faxes of a call are written down as it starts and forgotten with its outcome: a crash during the call
// (the working folder as it then stands) leaves a line in their logs at the next start, as they may have gone.
TEST(TurnoFaxModem, UnaChiamataInterrottaLasciaLaRigaDelForseRecapitato)
{
    // Declared outside the block so that the copy outlives the first engine.
    CartellaTemporanea copia;
    {
        MotoreFaxModem m;
        m.Importa({{QStringLiteral("F1"), QStringLiteral("555")}, {QStringLiteral("F2"), QStringLiteral("777")}});
        ProvaObjVelmora::TimerServer_TimerEvent(m.engine);
        // value(1) gives an empty string when there are fewer than two actions, so the test fails
        // here instead of reading past the end of the list.
        ASSERT_EQ(m.modem->azioni.value(1), QStringLiteral("SendFax"));
        const QString lavoro = m.engine.PercorsoApplicazione();
        const QString elenco = lavoro + QStringLiteral("/ConsegneFaxInCorso.txt");
        ASSERT_TRUE(QFileInfo::exists(elenco));
        // The copy has to be taken now, with the call open: the outcome recorded further down
        // deletes ConsegneFaxInCorso.txt. Hidden files and subfolders are included to get the
        // folder as a crash would leave it.
        QDirIterator voci(lavoro, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (voci.hasNext()) {
            const QString file = voci.next();
            // The relative path keeps the same layout under the copy. QFile::copy does not create
            // folders, so the parent is made first.
            const QString dentro = copia.file(QDir(lavoro).relativeFilePath(file));
            QDir().mkpath(QFileInfo(dentro).path());
            ASSERT_TRUE(QFile::copy(file, dentro)) << file.toStdString();
        }
        // the modem leaves the call with its page sent: the outcome is recorded and the list goes
        m.modem->statoDevice = 3;
        m.modem->stato = 12;
        m.modem->pagineInviate = 1;
        ProvaObjVelmora::TimerServer_TimerEvent(m.engine);
        EXPECT_EQ(m.engine.ListaFax()->FaxInTrasm()->CountDocumenti(), 0);
        EXPECT_FALSE(QFileInfo::exists(elenco));
    }

    ObjVelmora engine;
    // Listening starts before InizializzaServer, because the expected line is logged during the
    // start itself.
    const auto righe = ProvaDocumenti::Registra(ProvaObjVelmora::objLog(engine));
    engine.InizializzaServer(copia.path(), QString(), false);
    ASSERT_TRUE(engine.ServerInizializzato());
    // Exactly one line is expected: 0F2 has another number and was not part of the interrupted
    // call.
    EXPECT_EQ(righe->filter(QStringLiteral("era in corso quando il server si è fermato")),
              QStringList{QStringLiteral("InizializzaServer> La consegna del documento '0F1' era in corso quando il "
                                         "server si è fermato: potrebbe essere già stato recapitato")});
    const QString logF1 = engine.ListaFax()->ItemDocumento(QStringLiteral("0F1"))->FileLog();
    const QString logF2 = engine.ListaFax()->ItemDocumento(QStringLiteral("0F2"))->FileLog();
    // The interrupted fax stays in the queue with only a warning. The list file is removed, so the
    // next start does not repeat that warning.
    EXPECT_EQ(engine.ListaFax()->ItemDocumento(QStringLiteral("0F1"))->StatoDocumento(), vlsdInCoda);
    EXPECT_FALSE(QFileInfo::exists(copia.file(QStringLiteral("ConsegneFaxInCorso.txt"))));
    engine.TerminaServer();
    // The logs are decoded as Windows-1252, where the "à" of "già" is a single byte; read as UTF-8
    // the comparison would fail.
    const auto leggi = [](const QString& file) {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return Cp1252::decode(f.readAll());
    };
    EXPECT_TRUE(leggi(logF1).contains(QStringLiteral("il documento potrebbe essere già stato recapitato")));
    EXPECT_FALSE(leggi(logF2).contains(QStringLiteral("recapitato")));
}
