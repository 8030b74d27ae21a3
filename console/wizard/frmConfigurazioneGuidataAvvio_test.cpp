#include "console/wizard/frmConfigurazioneGuidata.h"

#include "components/jet/DatabaseAperto.h"
#include "console/options/EditoriTesto.h"
#include "console/options/ListeImpostazioni.h"
#include "console/wizard/testsupport/ConfigurazioneDiProva.h"
#include "engine/formats/ColFormatiPagine.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/server/ObjVelmora.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using P = ConfigurazioneDiProva;

const QString Uscire = QStringLiteral("Sicuro di voler uscire dalla configurazione guidata di 'Velmora 5' ?");
const QString NonFinita = QStringLiteral("Impossibile avviare 'Velmora 5' se non si temina la configurazione guidata");

// Runs azione on the wizard once the start-up shows it, from inside the start-up's wait.
void QuandoWizard(std::function<void(frmConfigurazioneGuidata&)> azione)
{
    auto* sonda = new QTimer(QCoreApplication::instance());
    sonda->setInterval(10);
    QObject::connect(sonda, &QTimer::timeout, sonda, [sonda, azione] {
        if (auto* w = P::Aperta<frmConfigurazioneGuidata>()) {
            sonda->stop();
            sonda->deleteLater();
            azione(*w);
        }
    });
    sonda->start();
}

bool Avvia(bool ctrl)
{
    return Main({{}, [ctrl] { return ctrl; }, {}, [] { return false; }});
}

} // namespace

// Each way out of the wizard and what the start-up then does: a cancel refused and then confirmed (by Esc),
// the end of the process asked by SIGTERM, and Finish; a wizard the flag asked for must be finished.
TEST(frmConfigurazioneGuidata, GliEsitiEIlProseguimentoDellAvvio)
{
    struct Caso {
        const char* nome;
        bool flag;
        std::function<void(frmConfigurazioneGuidata&)> azione;
        bool finestra;
        QStringList domande;
        QString flagDopo;
    };
    const auto annullaPoiEsc = [](frmConfigurazioneGuidata& w) {
        w.cmdAnnulla->click();   // the first question answered Annulla
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Tag, QString());
        QTest::keyClick(&w, Qt::Key_Escape);
    };
    const Caso casi[] = {
        {"annullata col flag", true, annullaPoiEsc, false, {Uscire, Uscire, NonFinita}, QStringLiteral("1")},
        {"annullata all'avvio col Ctrl", false, annullaPoiEsc, true, {Uscire, Uscire}, QStringLiteral("0")},
        {"SIGTERM", true, [](frmConfigurazioneGuidata&) { std::raise(SIGTERM); }, false, {}, QStringLiteral("1")},
        {"Fine", true,
         [](frmConfigurazioneGuidata& w) {
             ASSERT_TRUE(P::Raggiungi(w, 18));
             w.cmdFine->click();
         },
         true, {}, QStringLiteral("0")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        P prova;
        prova.risposte = {{0, QMessageBox::Cancel}};
        // a stored schedule of its own, which only Finish may replace with the wizard's
        udtSettaggi.FTPOraInizio = QStringLiteral("08.00");
        udtSettaggi.FTPIntervallo = 5;
        udtSettaggi.SiglaCliente = QStringLiteral("AAA;");
        ASSERT_TRUE(SalvaSettaggi());
        SetConfigurationWizardFromRegistry(c.flag ? QStringLiteral("1") : QStringLiteral("0"));
        QString tag;
        QuandoWizard([&](frmConfigurazioneGuidata& w) {
            QObject::connect(&w, &QObject::destroyed, [&] { tag = QStringLiteral("(eliminato)"); });
            c.azione(w);
        });
        EXPECT_EQ(Avvia(!c.flag), c.finestra);
        EXPECT_EQ(tag, QStringLiteral("(eliminato)"));   // the start-up deleted it
        EXPECT_EQ(prova.domande, c.domande);
        EXPECT_EQ(GetConfigurationWizardFromRegistry(), c.flagDopo);
        const Settaggi dopo = udtSettaggi;
        CaricaSettaggi();
        if (std::string(c.nome) == "Fine") {
            EXPECT_EQ(udtSettaggi.FTPOraInizio, QStringLiteral("00.00"));
            EXPECT_EQ(udtSettaggi.FTPIntervallo, 0);
        } else {
            // nothing stored, and the record in memory as stored but for the last ";"
            EXPECT_EQ(udtSettaggi.FTPOraInizio, QStringLiteral("08.00"));
            Settaggi memorizzato = udtSettaggi;
            memorizzato.SiglaCliente = QStringLiteral("AAA");
            EXPECT_TRUE(dopo == memorizzato);
        }
    }
}

// The first start of a fresh installation: the wizard through its 18 steps, two of three customers kept, a
// transaction added; Finish stores the settings, the transaction list, the image folders and the customised
// formats database, the flag goes down, and the engine started next loads the kept customers' formats only.
TEST(frmConfigurazioneGuidata, IlPrimoAvvioDiUnaNuovaInstallazione)
{
    ConsolePrincipale prova({}, false);
    prova.risposte.clear();
    QDir().mkpath(prova.dati.file(QStringLiteral("FileSetup")));
    prova.dati.scrivi(QStringLiteral("FileSetup/Velmora.pst"), "pst");
    {
        QDir().mkpath(prova.dati.file(QStringLiteral("Immagini Documenti")));
        DatabaseFormatiProva db(prova.dati.file(QStringLiteral("Immagini Documenti/Formati.mdb")));
        for (const char* sigla : {"000", "AAA", "BBB", "CCC"})
            for (const char* tabella : {"Formati", "FormatiRetro"})
                db.Aggiungi(QLatin1String(tabella),
                            DatabaseFormatiProva::Record(QLatin1String(sigla).left(2), QLatin1String(sigla)));
    }
    SetConfigurationWizardFromRegistry(QStringLiteral("1"));
    QStringList passi;
    QuandoWizard([&](frmConfigurazioneGuidata& w) {
        const auto avanti = [&] {
            ConsolePrincipale::Scorri(300);
            passi << w.Transition->currentWidget()->objectName();
            EXPECT_TRUE(w.cmdAvanti->isEnabled()) << w.lblInfo->text().toStdString();
            QTest::keyClick(&w, Qt::Key_Return);
        };
        w.txtSiglaCliente->setText(QStringLiteral("AAA;BBB;CCC"));
        avanti();
        // the ticks came from the settings as loaded: only "000"
        for (int i = 0; i < w.lstvwClientiExport->count(); ++i)
            if (w.lstvwClientiExport->item(i)->text() != QLatin1String("CCC"))
                w.lstvwClientiExport->item(i)->setCheckState(Qt::Checked);
        ConsolePrincipale::Schermata(&w, "wizard_primo_avvio_formati");
        w.cmdCreaFormatiPersonalizzato->click();
        for (int passo = 2; passo <= 5; ++passo)
            avanti();
        w.txtFTPServerPassword->setText(QStringLiteral("nuova"));
        avanti();   // 6
        avanti();   // 7: no host, no FTP client
        w.cmbFTPVerso->setCurrentIndex(0);
        w.txtFTPFileHost->setText(QStringLiteral("/uscita/*.prt"));
        w.txtFTPFilePc->setText(QStringLiteral("<PATH>/Arrivo/"));
        w.cmdFtpAggiungi->click();
        ConsolePrincipale::Schermata(&w, "wizard_primo_avvio_transazioni");
        for (int passo = 8; passo <= 12; ++passo)
            avanti();
        w.txtPrefissoLocale->setText(QStringLiteral("02"));
        avanti();   // 13
        w.txtIndirizzoServerEmail->setText(QStringLiteral("127.0.0.1"));
        w.cmbStampanteAcrobat->setCurrentIndex(w.cmbStampanteAcrobat->findText(ListeImpostazioni::StampantePdfPredefinita));
        for (int passo = 14; passo <= 17; ++passo)
            avanti();
        ConsolePrincipale::Scorri(300);
        passi << w.Transition->currentWidget()->objectName();
        ConsolePrincipale::Schermata(&w, "wizard_primo_avvio_fine");
        w.cmdFine->click();
        if (w.Tag.isEmpty()) {
            ADD_FAILURE() << "Finish did not end the wizard: " << w.lblInfo->text().toStdString();
            w.Tag = QStringLiteral("Cancel");
        }
    });
    ASSERT_TRUE(prova.Avvia());
    EXPECT_EQ(passi.size(), 18);
    EXPECT_EQ(passi.value(17), QStringLiteral("picFineConfigurazione"));
    EXPECT_TRUE(prova.domande.isEmpty()) << prova.domande.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(GetConfigurationWizardFromRegistry(), QStringLiteral("0"));

    EXPECT_TRUE(QFileInfo::exists(prova.dati.file(QStringLiteral("Velmora.ini"))));
    EXPECT_EQ(udtSettaggi.SiglaCliente, QStringLiteral("AAA;BBB;CCC"));
    EXPECT_EQ(udtSettaggi.FTPServerPasswordUtente, QStringLiteral("nuova"));
    EXPECT_EQ(prova.dati.leggi(QStringLiteral("ListFtp.txt")),
              QByteArray("\"Versione:\",\"01.00.00\"\r\n0,\"Dall'Host al Pc\",\"/uscita/*.prt\",\"<PATH>/Arrivo/\"\r\n"));
    EXPECT_EQ(prova.dati.leggi(QStringLiteral("PathImg.txt")), QByteArray("\"Versione:\",\"01.00.00\"\r\n"));
    // the engine's key of a format: side, identifier (two characters), customer code, then the rest
    QStringList caricati;
    for (const auto& formato : *mobjVelmora->FormatiPagine())
        if (!formato->IDFormato().startsWith(QLatin1Char('[')))
            caricati << formato->IDFormato().mid(3, 3);
    caricati.sort();
    caricati.removeDuplicates();
    EXPECT_EQ(caricati, (QStringList{"000", "AAA", "BBB"}));
}
