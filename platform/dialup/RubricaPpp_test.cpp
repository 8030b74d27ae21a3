/*
 * Runs RubricaPpp on real files in a temporary folder and checks both the returned reasons and the
 * text on disk. Foreign entries are written by hand and our own through Crea, so the tests can
 * show where the two are treated differently. The data checks need no folder: a table of bad
 * values goes straight to DatiVoce::Controlla.
 */
#include "platform/dialup/RubricaPpp.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Device and speed keep the struct's defaults, so a test states just the name and number it is
// about.
DatiVoce Voce(const QString& nome, const QString& numero = QStringLiteral("0212345678"))
{
    DatiVoce dati;
    dati.Nome = nome;
    dati.Numero = numero;
    return dati;
}

} // namespace

TEST(RubricaPpp, LeVociSonoIFileRegolariCheCallPuoPrendere)
{
    // The folder gets two usable entries and four things to leave out: a name like an option, a
    // hidden file, a folder and a symbolic link.
    CartellaTemporanea cartella;
    cartella.scrivi(QStringLiteral("provider"), "user \"mario\"\n/dev/ttyS0\n");
    cartella.scrivi(QStringLiteral("ufficio+2"), "noauth\n");
    cartella.scrivi(QStringLiteral("-opzione"), "noauth\n");
    cartella.scrivi(QStringLiteral(".nascosto"), "noauth\n");
    QDir(cartella.path()).mkdir(QStringLiteral("cartella"));
    QFile::link(cartella.file(QStringLiteral("provider")), cartella.file(QStringLiteral("collegamento")));
    const RubricaPpp rubrica(cartella.path());

    // The order counts too: Elenco sorts by name. The "+" name is listed although Crea would
    // refuse it.
    EXPECT_EQ(rubrica.Elenco(), (QStringList{QStringLiteral("provider"), QStringLiteral("ufficio+2")}));
    EXPECT_TRUE(rubrica.Esiste(QStringLiteral("provider")));
    // The link leads to a valid entry, so it is refused for being a link and not for its target.
    EXPECT_FALSE(rubrica.Esiste(QStringLiteral("collegamento")));
    EXPECT_FALSE(rubrica.Esiste(QStringLiteral("-opzione")));
    // A slash in the name is refused before any path is built, so a name cannot lead out of the
    // folder.
    EXPECT_FALSE(rubrica.Esiste(QStringLiteral("../peers/provider")));
    EXPECT_EQ(rubrica.Utente(QStringLiteral("provider")), QStringLiteral("mario"));
    EXPECT_EQ(rubrica.Utente(QStringLiteral("ufficio+2")), QString());
    // A missing folder is an empty list, not an error.
    EXPECT_TRUE(RubricaPpp(cartella.file(QStringLiteral("manca"))).Elenco().isEmpty());
}

TEST(RubricaPpp, IlModelloScriveLeOpzioniPrivilegiateENessunSegreto)
{
    CartellaTemporanea cartella;
    const RubricaPpp rubrica(cartella.path());
    // The number uses digits, a comma, a star, a hash and a W, to show that dial characters reach
    // the file unchanged.
    ASSERT_EQ(rubrica.Crea(Voce(QStringLiteral("ufficio"), QStringLiteral("0,02*12#W3"))), QString());

    const QByteArray testo = cartella.leggi(QStringLiteral("ufficio"));
    // The line feeds on both sides prove a whole line, not a part of a longer one.
    EXPECT_TRUE(testo.contains("\nlinkname ufficio\n"));
    EXPECT_TRUE(testo.contains("\nplugin passwordfd.so\n"));
    EXPECT_TRUE(testo.contains("\nnoauth\n"));
    EXPECT_TRUE(testo.contains("ATDT0,02*12#W3 CONNECT"));
    EXPECT_FALSE(testo.contains("user"));
    // The blank matters: the plugin's name, passwordfd.so, contains the word itself.
    EXPECT_FALSE(testo.contains("password "));

    // Reading back proves that Leggi accepts what Modello wrote, byte for byte.
    const std::optional<DatiVoce> letta = rubrica.Leggi(QStringLiteral("ufficio"));
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->Numero, QStringLiteral("0,02*12#W3"));
    EXPECT_EQ(letta->Dispositivo, QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(letta->Velocita, QStringLiteral("115200"));
    EXPECT_EQ(rubrica.Crea(Voce(QStringLiteral("ufficio"))), QStringLiteral("The Entry Exists Already"));
}

TEST(RubricaPpp, DatiCheCambierebberoIComandiDellaVoceSonoRifiutati)
{
    struct Caso {
        const char* nome;
        const char* dispositivo;
        const char* velocita;
        const char* numero;
        const char* motivo;
    };
    // The first row is good; the others have one bad field, so the expected reason can come from
    // that field alone. Several values would add to the entry if written: the quote in "02';
    // reboot; '" would end chat's argument, and the blank in "/dev/ttyS0 record /tmp/x" would
    // start a second option.
    const Caso casi[] = {
        {"ufficio", "/dev/ttyS0", "115200", "0212345678", ""},
        {"ufficio", "/dev/ttyS0", "115200", "02 1234", "Phone Number Not Valid"},
        {"ufficio", "/dev/ttyS0", "115200", "02'; reboot; '", "Phone Number Not Valid"},
        {"ufficio", "/dev/ttyS0", "115200", "02\nconnect x", "Phone Number Not Valid"},
        {"ufficio", "/dev/ttyS0", "115200", "", "Phone Number Not Valid"},
        {"ufficio", "/dev/../etc/shadow", "115200", "02", "Device Not Valid"},
        {"ufficio", "/dev/ttyS0 record /tmp/x", "115200", "02", "Device Not Valid"},
        {"ufficio", "/dev/ttyS0", "115200 debug", "02", "Speed Not Valid"},
        {"-ufficio", "/dev/ttyS0", "115200", "02", "Entry Name Not Valid"},
        {"uff ici", "/dev/ttyS0", "115200", "02", "Entry Name Not Valid"},
        {"uff/ici", "/dev/ttyS0", "115200", "02", "Entry Name Not Valid"},
        {"uff+ici", "/dev/ttyS0", "115200", "02", "Entry Name Not Valid"},
        {"", "/dev/ttyS0", "115200", "02", "Entry Name Not Valid"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.numero);
        DatiVoce dati;
        dati.Nome = QString::fromLatin1(caso.nome);
        dati.Dispositivo = QString::fromLatin1(caso.dispositivo);
        dati.Velocita = QString::fromLatin1(caso.velocita);
        dati.Numero = QString::fromLatin1(caso.numero);
        EXPECT_EQ(dati.Controlla(), QString::fromLatin1(caso.motivo));
    }
}

TEST(RubricaPpp, ModificaRinominaEliminaLavoranoSulleVociGiuste)
{
    CartellaTemporanea cartella;
    const RubricaPpp rubrica(cartella.path());
    // This text lacks our header line, so Leggi returns nothing for it and the entry counts as
    // foreign.
    cartella.scrivi(QStringLiteral("provider"), "/dev/modem\nconnect \"/usr/sbin/chat -f /etc/chatscripts/x\"\n");
    ASSERT_EQ(rubrica.Crea(Voce(QStringLiteral("ufficio"))), QString());

    // The data are valid, so the refusal comes from the file's content.
    EXPECT_EQ(rubrica.Modifica(Voce(QStringLiteral("provider"))), QStringLiteral("Not An Entry Of This Program"));
    EXPECT_EQ(rubrica.Modifica(Voce(QStringLiteral("ufficio"), QStringLiteral("0399"))), QString());
    EXPECT_EQ(rubrica.Leggi(QStringLiteral("ufficio"))->Numero, QStringLiteral("0399"));

    // Both names exist, and the target must not be overwritten even though it is foreign.
    EXPECT_EQ(rubrica.Rinomina(QStringLiteral("ufficio"), QStringLiteral("provider")),
              QStringLiteral("The Entry Exists Already"));
    EXPECT_EQ(rubrica.Rinomina(QStringLiteral("ufficio"), QString()), QStringLiteral("Entry Name Not Valid"));
    ASSERT_EQ(rubrica.Rinomina(QStringLiteral("ufficio"), QStringLiteral("sede")), QString());
    // The link name has followed the file name, which a plain move would not have done.
    EXPECT_TRUE(cartella.leggi(QStringLiteral("sede")).contains("\nlinkname sede\n"));
    EXPECT_EQ(rubrica.Elenco(), (QStringList{QStringLiteral("provider"), QStringLiteral("sede")}));
    ASSERT_EQ(rubrica.Rinomina(QStringLiteral("provider"), QStringLiteral("vecchio")), QString());
    // The foreign entry keeps its own first line: it was moved, not rewritten from the template.
    EXPECT_TRUE(cartella.leggi(QStringLiteral("vecchio")).startsWith("/dev/modem\n"));

    EXPECT_EQ(rubrica.Elimina(QStringLiteral("manca")), QStringLiteral("The Entry Does Not Exist"));
    EXPECT_EQ(rubrica.Elimina(QStringLiteral("sede")), QString());
    // After the rename and the removal one file is left, so neither step left an old copy behind.
    EXPECT_EQ(rubrica.Elenco(), QStringList{QStringLiteral("vecchio")});
}
