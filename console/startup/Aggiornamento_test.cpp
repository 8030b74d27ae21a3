/*
 * Runs EseguiAggiornamento on real folders below a temporary directory and checks what was moved
 * and which updater really started. Each case builds an Installazione, fills its folders with
 * packages signed by the fixture's key, makes the call, then reads back folder listings and the
 * argument file an updater leaves. The fixture changes an environment variable and the global
 * settings, so cases sharing a process must not run at the same time.
 */
#include "console/startup/Aggiornamento.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "components/webupdate/testsupport/AggiornamentoDiProva.h"
#include "console/startup/Comuni.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A program folder of the test (its name has spaces) with a signing key.
class Installazione {
public:
    Installazione() : P(cartella.path() + QStringLiteral("/Programma con spazi")), chiave(cartella.path())
    {
        QDir().mkpath(P);
        // Set before the call under test, which has to resolve its program folder to P for the
        // paths checked here to match.
        qputenv("VELMORA_HOME", P.toUtf8());
        // Packages have to be made for this same code to verify; the refused cases below include
        // one made for C02.
        udtSettaggi.WebUpdateSiglaCliente = QStringLiteral("C01");
    }
    ~Installazione()
    {
        // Both settings are global to the process, so they are undone here to keep them from
        // reaching the next test.
        qunsetenv("VELMORA_HOME");
        udtSettaggi.WebUpdateSiglaCliente.clear();
    }

    QString Cartella(const char* nome) const { return P + QStringLiteral("/Novarel/") + QLatin1String(nome); }
    QStringList Contenuto(const char* nome) const
    {
        // Sorting by name lets the tests compare against literal lists; subfolders are left out.
        return QDir(Cartella(nome)).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The recorded arguments (and working folder) of the updater of that name; empty when it did not run.
    QStringList Argomenti(const char* nome) const
    {
        const QString file = P + QStringLiteral("/Novarel/") + QLatin1String(nome) + QStringLiteral(".args");
        // The updater runs detached and may write its file after EseguiAggiornamento has returned,
        // so this polls every 20 ms for up to 10 seconds. An updater that never ran therefore
        // costs the whole wait.
        for (QDeadlineTimer scadenza(10000); !scadenza.hasExpired() && !QFileInfo::exists(file);)
            QThread::msleep(20);
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Skipping empty parts drops the item a final newline would add.
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Declaration order matters: P and chiave are both initialised from cartella.path(), so
    // cartella must stay first.
    CartellaTemporanea cartella;
    QString P;
    AggiornamentoDiProva chiave;
};

const QByteArray formati = "PK formati";

} // namespace

TEST(EseguiAggiornamento, PrimoAvvioCreaLAlberoESenzaManifestoNonFaNulla)
{
    Installazione i;
    // The first call starts from a bare program folder and has to create the tree, still answering
    // false.
    EXPECT_FALSE(EseguiAggiornamento());
    for (const char* nome : {"Corrente", "Download", "Nuovo", "Vecchio"})
        EXPECT_TRUE(QFileInfo(i.Cartella(nome)).isDir()) << nome;
    // A package file without a manifest is not yet an update, so the second call must leave it in
    // Nuovo.
    AggiornamentoDiProva::ScriviFile(i.Cartella("Nuovo") + QStringLiteral("/Formati.zip"), formati);
    EXPECT_FALSE(EseguiAggiornamento());
    EXPECT_EQ(i.Contenuto("Nuovo"), QStringList{QStringLiteral("Formati.zip")});
}

TEST(EseguiAggiornamento, RuotaLeCartelleEAvviaLAggiornatoreVerificato)
{
    Installazione i;
    // The letter tells the updaters apart after the rotation: B starts in Vecchio, A in Corrente
    // and C in Nuovo.
    i.chiave.Scrivi(i.Cartella("Vecchio"), {{QStringLiteral("Novarel.exe"), AggiornamentoDiProva::Aggiornatore("B")}});
    i.chiave.Scrivi(i.Cartella("Corrente"), {{QStringLiteral("Novarel.exe"), AggiornamentoDiProva::Aggiornatore("A")}});
    i.chiave.Scrivi(i.Cartella("Nuovo"), {{QStringLiteral("Novarel.exe"), AggiornamentoDiProva::Aggiornatore("C")},
                                          {QStringLiteral("Formati.zip"), formati}});
    ASSERT_TRUE(EseguiAggiornamento());
    // C ran, not A, so the launch came after the rotation. The last recorded item is the working
    // folder, which must be the program folder.
    EXPECT_EQ(i.Argomenti("C"), (QStringList{QStringLiteral("\\Novendo"), QStringLiteral("InstallPath=[") + i.P + "]", i.P}));
    EXPECT_EQ(i.Contenuto("Corrente"), (QStringList{"Formati.zip", "Novarel.exe", "Novarel.ini", "Novarel.ini.sig"}));
    EXPECT_TRUE(i.Contenuto("Nuovo").isEmpty());
    QFile vecchio(i.Cartella("Vecchio") + QStringLiteral("/Novarel.exe"));
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    // A has moved from Corrente to Vecchio, and B is gone.
    EXPECT_EQ(vecchio.readAll(), AggiornamentoDiProva::Aggiornatore("A"));
    // the next start finds nothing waiting
    EXPECT_FALSE(EseguiAggiornamento());
}

TEST(EseguiAggiornamento, AggiornatoreRipresoDallAggiornamentoPrecedente)
{
    Installazione i;
    const QByteArray aggiornatore = AggiornamentoDiProva::Aggiornatore("A");
    // This digest lets a manifest list an updater that its package does not carry, so the copy
    // taken from the previous package can still be verified.
    const QByteArray impronta = QCryptographicHash::hash(aggiornatore, QCryptographicHash::Sha256).toHex();
    i.chiave.Scrivi(i.Cartella("Corrente"), {{QStringLiteral("Novarel.exe"), aggiornatore}});
    i.chiave.Scrivi(i.Cartella("Nuovo"), {{QStringLiteral("Formati.zip"), formati}}, QStringLiteral("C01"),
                    {{QStringLiteral("Novarel.exe"), impronta}});
    ASSERT_TRUE(EseguiAggiornamento());
    // Updater A ran although the new package held only Formati.zip: it was copied back from
    // Vecchio.
    EXPECT_EQ(i.Argomenti("A").value(1), QStringLiteral("InstallPath=[") + i.P + "]");
    EXPECT_TRUE(i.Contenuto("Corrente").contains(QStringLiteral("Novarel.exe")));

    // neither update has one: rotated, and the console starts
    Installazione senza;
    // Constructing senza has pointed VELMORA_HOME at its own folder, so the next call works there
    // and not on i, which is still alive.
    senza.chiave.Scrivi(senza.Cartella("Nuovo"), {{QStringLiteral("Formati.zip"), formati}}, QStringLiteral("C01"),
                        {{QStringLiteral("Novarel.exe"), impronta}});
    EXPECT_FALSE(EseguiAggiornamento());
    // False does not mean untouched here: the package was rotated into Corrente, only without an
    // updater to start.
    EXPECT_EQ(senza.Contenuto("Corrente"), (QStringList{"Formati.zip", "Novarel.ini", "Novarel.ini.sig"}));
}

// Each case starts from a valid package, spoils it in one way and expects a false result, no
// rotation and no updater run.
TEST(EseguiAggiornamento, AggiornamentoNonVerificatoNonRuotaNeParte)
{
    struct Caso {
        const char* nome;
        std::function<void(const Installazione&)> guasta;
    };
    const QString nuovo = QStringLiteral("/Novarel/Nuovo/");
    const Caso casi[] = {
        {"firma di un'altra chiave",
         [](const Installazione& i) {
             QFile manifesto(i.Cartella("Nuovo") + "/Novarel.ini");
             manifesto.open(QIODevice::ReadOnly);
             CartellaTemporanea altrove;
             // The replacement signature is computed over the unchanged manifest, so only the key
             // differs.
             const AggiornamentoDiProva altra(altrove.path());
             AggiornamentoDiProva::ScriviFile(i.Cartella("Nuovo") + "/Novarel.ini.sig", altra.Firma(manifesto.readAll()));
         }},
        {"firma mancante", [](const Installazione& i) { QFile::remove(i.Cartella("Nuovo") + "/Novarel.ini.sig"); }},
        {"manifesto cambiato",
         [](const Installazione& i) {
             // The line is appended after signing, so the existing signature no longer covers the
             // manifest's content.
             QFile m(i.Cartella("Nuovo") + "/Novarel.ini");
             m.open(QIODevice::Append);
             m.write("Altro.exe=00\r\n");
         }},
        {"file cambiato",
         [](const Installazione& i) { AggiornamentoDiProva::ScriviFile(i.Cartella("Nuovo") + "/Formati.zip", "PK altro"); }},
        {"file non elencato",
         [](const Installazione& i) { AggiornamentoDiProva::ScriviFile(i.Cartella("Nuovo") + "/extra.sh", "#!/bin/sh\n"); }},
        {"aggiornatore collegato",
         [](const Installazione& i) {
             // The updater's bytes stay the same; only its place is taken by a link to a file
             // outside the package.
             const QString aggiornatore = i.Cartella("Nuovo") + "/Novarel.exe";
             QFile::rename(aggiornatore, i.P + "/altrove.exe");
             QFile::link(i.P + "/altrove.exe", aggiornatore);
         }},
        {"chiave pubblica mancante", [](const Installazione&) { qputenv("VELMORA_CHIAVE_AGGIORNAMENTO", "/nessuna/chiave.pem"); }},
        {"pacchetto di un altro cliente",
         [](const Installazione& i) {
             // The package is rewritten whole with the fixture's own key, so the customer code C02
             // against the expected C01 is the only mismatch.
             i.chiave.Scrivi(i.Cartella("Nuovo"), {{QStringLiteral("Novarel.exe"), AggiornamentoDiProva::Aggiornatore("C")},
                                                   {QStringLiteral("Formati.zip"), formati}},
                             QStringLiteral("C02"));
         }},
        {"pacchetto per nessun cliente",
         [](const Installazione& i) {
             i.chiave.Scrivi(i.Cartella("Nuovo"), {{QStringLiteral("Novarel.exe"), AggiornamentoDiProva::Aggiornatore("C")},
                                                   {QStringLiteral("Formati.zip"), formati}},
                             QString());
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new installation for each case keeps one case's damage out of the next.
        Installazione i;
        i.chiave.Scrivi(i.Cartella("Corrente"), {{QStringLiteral("Novarel.exe"), AggiornamentoDiProva::Aggiornatore("A")}});
        i.chiave.Scrivi(i.Cartella("Nuovo"), {{QStringLiteral("Novarel.exe"), AggiornamentoDiProva::Aggiornatore("C")},
                                              {QStringLiteral("Formati.zip"), formati}});
        c.guasta(i);
        // Taken after the damage, since some cases add or remove files: the comparison must show
        // what the call did, not what guasta did.
        const QStringList prima = i.Contenuto("Nuovo");
        EXPECT_FALSE(EseguiAggiornamento());
        EXPECT_EQ(i.Contenuto("Nuovo"), prima);
        // No Formati.zip here, so nothing came over from Nuovo.
        EXPECT_EQ(i.Contenuto("Corrente"), (QStringList{"Novarel.exe", "Novarel.ini", "Novarel.ini.sig"}));
        // Checked directly, because Argomenti would wait its full ten seconds in every case where
        // no updater runs.
        EXPECT_FALSE(QFileInfo::exists(i.P + "/Novarel/C.args"));
    }
}
