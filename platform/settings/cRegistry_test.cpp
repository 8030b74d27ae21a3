/*
 * Runs cRegistry and AreaImpostazioni against real files, with both roots redirected to folders of
 * the test through environment variables. Each test builds a RadiciDiProva first, because the
 * roots are looked up when a key is opened. Values are written through one object and read through
 * another, so what is checked comes from the file and not from the writer's memory. The tests
 * cover value types, refused names and rights, read-only opening, and the match between the
 * program's area and the user's root.
 */
#include "platform/settings/cRegistry.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "common/testsupport/NumeroErrore.h"
#include "platform/settings/AreaImpostazioni.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString chiaveProva = QStringLiteral("Software\\Prova\\Setup");

// Both roots in folders of the test.
class RadiciDiProva {
public:
    // The two folder members are built before this body runs, so their paths exist by the time
    // they are exported.
    RadiciDiProva()
    {
        qputenv("VELMORA_IMPOSTAZIONI", utente.path().toUtf8());
        qputenv("VELMORA_REGISTRO_SISTEMA", sistema.path().toUtf8());
    }
    ~RadiciDiProva()
    {
        // The environment belongs to the whole process, so the redirection is removed here to keep
        // it out of the tests that follow.
        qunsetenv("VELMORA_IMPOSTAZIONI");
        qunsetenv("VELMORA_REGISTRO_SISTEMA");
    }
    CartellaTemporanea utente;
    CartellaTemporanea sistema;
};

mode_t Modo(const QString& percorso)
{
    // Zeroed first, so a file that cannot be examined gives mode 0, which matches none of the
    // expected modes. The mask drops the file type bits and keeps the permissions.
    struct stat s {};
    ::stat(QFile::encodeName(percorso).constData(), &s);
    return s.st_mode & 07777;
}

} // namespace

// Writes one value of each awkward kind, then asks for every name both as a number and as a text.
// The getter of the wrong type has to give its default, which shows that the type was stored along
// with the value.
TEST(cRegistry, ValoriTengonoIlLoroTipo)
{
    RadiciDiProva radici;
    cRegistry chiave;
    ASSERT_TRUE(chiave.CreateKey(chiaveProva, cRegistry::HKEY_LOCAL_MACHINE));
    chiave.SetLong(QStringLiteral("numero"), -5);
    chiave.SetStringValue(QStringLiteral("testo"), QStringLiteral("16"));
    chiave.SetStringValue(QStringLiteral("vuoto"), QString());
    // Stored without an escape, this text would come back as the number 16, and the next one would
    // lose its "sz:" prefix.
    chiave.SetStringValue(QStringLiteral("sembra numero"), QStringLiteral("dword:00000010"));
    chiave.SetStringValue(QStringLiteral("sembra escape"), QStringLiteral("sz:x"));

    cRegistry letta;
    ASSERT_TRUE(letta.OpenKey(chiaveProva, cRegistry::HKEY_LOCAL_MACHINE));
    struct Caso {
        const char* nome;
        qint32 numero;       // GetLong with the default 99
        const char* testo;   // GetStringValue with the default "predefinito"
    };
    // The defaults 99 and "predefinito" differ from every stored value, so a default in the result
    // can only mean a missing value or one of the other type.
    const Caso casi[] = {
        {"numero", -5, "predefinito"},
        {"testo", 99, "16"},
        {"vuoto", 99, ""},   // an empty text is a text, not a missing value
        {"sembra numero", 99, "dword:00000010"},
        {"sembra escape", 99, "sz:x"},
        {"mancante", 99, "predefinito"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(letta.GetLong(QString::fromUtf8(c.nome), 99), c.numero);
        EXPECT_EQ(letta.GetStringValue(QString::fromUtf8(c.nome), QStringLiteral("predefinito")),
                  QString::fromUtf8(c.testo));
    }
}

// Goes through the refusals in turn: a key with no file, names containing "..", and a file without
// write permission. The object has opened nothing at the first getter call, hence error 1777
// rather than the default.
TEST(cRegistry, ChiaveMancanteONonScrivibileNonSiApre)
{
    RadiciDiProva radici;
    cRegistry chiave;
    EXPECT_FALSE(chiave.OpenKey(chiaveProva, cRegistry::HKEY_LOCAL_MACHINE));
    EXPECT_EQ(NumeroErrore([&] { chiave.GetStringValue(QStringLiteral("x"), QString()); }), 1777);
    // Any ".." part is refused, whether or not the resulting path would leave the root; the
    // CreateKey case below would still end inside it.
    EXPECT_FALSE(chiave.OpenKey(QStringLiteral("Software\\..\\..\\fuori"), cRegistry::HKEY_LOCAL_MACHINE));
    EXPECT_FALSE(chiave.CreateKey(QStringLiteral("Software\\..\\fuori"), cRegistry::HKEY_LOCAL_MACHINE));

    ASSERT_TRUE(chiave.CreateKey(chiaveProva, cRegistry::HKEY_LOCAL_MACHINE));
    const QString file = radici.sistema.path() + QStringLiteral("/Software/Prova/Setup.conf");
    EXPECT_EQ(Modo(file), mode_t(0660));
    // Permission bits do not hold root back, so the refusals below could not be observed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes every file";
    ::chmod(QFile::encodeName(file).constData(), 0440);
    // A new object, since the one above still holds the key it created with write rights.
    cRegistry senzaDiritti;
    EXPECT_FALSE(senzaDiritti.OpenKey(chiaveProva, cRegistry::HKEY_LOCAL_MACHINE));
    EXPECT_FALSE(senzaDiritti.CreateKey(chiaveProva, cRegistry::HKEY_LOCAL_MACHINE));
    // reading alone needs only the right to read
    EXPECT_TRUE(senzaDiritti.OpenKey(chiaveProva, cRegistry::HKEY_LOCAL_MACHINE, cRegistry::KEY_READ));
}

// A read-only object returns stored values, while its writes are dropped without an error. The
// third object reopens the key to show that the file kept the old text and gained no new value.
TEST(cRegistry, ApertaInLetturaLeggeENonScrive)
{
    RadiciDiProva radici;
    cRegistry scritta;
    ASSERT_TRUE(scritta.CreateKey(chiaveProva, cRegistry::HKEY_LOCAL_MACHINE));
    scritta.SetStringValue(QStringLiteral("Sorgente"), QStringLiteral("/media/cdrom"));
    cRegistry letta;
    // Asking for reading alone does not create a missing key.
    EXPECT_FALSE(letta.OpenKey(QStringLiteral("Software\\Manca"), cRegistry::HKEY_LOCAL_MACHINE, cRegistry::KEY_READ));
    ASSERT_TRUE(letta.OpenKey(chiaveProva, cRegistry::HKEY_LOCAL_MACHINE, cRegistry::KEY_READ));
    EXPECT_EQ(letta.GetStringValue(QStringLiteral("Sorgente"), QString()), QStringLiteral("/media/cdrom"));
    letta.SetStringValue(QStringLiteral("Sorgente"), QStringLiteral("cambiata"));
    letta.SetLong(QStringLiteral("Nuovo"), 1);
    cRegistry riletta;
    ASSERT_TRUE(riletta.OpenKey(chiaveProva, cRegistry::HKEY_LOCAL_MACHINE));
    EXPECT_EQ(riletta.GetStringValue(QStringLiteral("Sorgente"), QString()), QStringLiteral("/media/cdrom"));
    EXPECT_EQ(riletta.GetLong(QStringLiteral("Nuovo"), 0), 0);
}

// Checks that a section is one file in the user's folder, that reading a missing value creates no
// file, and that separators, quotes and empty texts come back unchanged.
TEST(AreaImpostazioni, UnTestoPerChiaveNelFileDellUtente)
{
    RadiciDiProva radici;
    AreaImpostazioni area(QString(), QStringLiteral("Velmora"));
    EXPECT_EQ(area.Percorso(), radici.utente.path() + QStringLiteral("/Rizazo Orbalis/Velmora.conf"));
    EXPECT_FALSE(area.Leggi(QStringLiteral("SiglaCliente")));
    EXPECT_FALSE(QFileInfo::exists(area.Percorso()));

    ASSERT_TRUE(area.Scrivi({{QStringLiteral("SiglaCliente"), QStringLiteral("A;B")},
                             {QStringLiteral("Con spazi, e virgole"), QStringLiteral("\"x\", y")},
                             {QStringLiteral("Vuoto"), QString()}}));
    // The user's file is for its owner alone, unlike the 0660 of a key in the shared root.
    EXPECT_EQ(Modo(area.Percorso()), mode_t(0600));
    const AreaImpostazioni riletta(QString(), QStringLiteral("Velmora"));
    EXPECT_EQ(riletta.Leggi(QStringLiteral("SiglaCliente")), QStringLiteral("A;B"));
    EXPECT_EQ(riletta.Leggi(QStringLiteral("Con spazi, e virgole")), QStringLiteral("\"x\", y"));
    // An empty stored text is a present value; the missing one above gave no value at all.
    EXPECT_EQ(riletta.Leggi(QStringLiteral("Vuoto")), QString());
    EXPECT_FALSE(AreaImpostazioni(QString(), QStringLiteral("Altro")).Leggi(QStringLiteral("SiglaCliente")));

    // the program's area is the user's key of its section
    cRegistry chiave;
    ASSERT_TRUE(chiave.OpenKey(QStringLiteral("Rizazo Orbalis\\Velmora"), cRegistry::HKEY_CURRENT_USER));
    EXPECT_EQ(chiave.GetStringValue(QStringLiteral("SiglaCliente"), QString()), QStringLiteral("A;B"));
}
