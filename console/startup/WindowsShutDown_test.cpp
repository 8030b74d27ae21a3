/*
 * Checks which power command WinExitDefault() runs for each stored "Shutdown Setting". The
 * commands are replaced by a script that appends its arguments to a file, and the test compares
 * that file's content with the expected word.
 */
#include "console/startup/WindowsShutDown.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "console/startup/testsupport/ComandiRegistrati.h"
#include "platform/settings/AreaImpostazioni.h"
#include "platform/settings/cRegistry.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The console's section in a folder of the test, each power command a script that records its arguments.
class ComandiRegistrati {
public:
    ComandiRegistrati()
    {
        // The variable must be set first: RegistraComandi() writes the commands to the settings
        // area in use, which has to be the test's folder by then.
        qputenv("VELMORA_IMPOSTAZIONI", impostazioni.path().toUtf8());
        RegistraComandi(cartella);
    }
    ~ComandiRegistrati() { qunsetenv("VELMORA_IMPOSTAZIONI"); }

    QByteArray Eseguiti() const { return cartella.leggi(QStringLiteral("eseguiti")); }

    CartellaTemporanea impostazioni;
    CartellaTemporanea cartella;
};

} // namespace

TEST(WindowsShutDown, WinExitDefaultSecondoShutdownSetting)
{
    struct Caso {
        const char* nome;
        // nullopt leaves the value unwritten, so the default applies.
        std::optional<qint32> impostazione;
        bool testo;   // stored as a text, not a number
        const char* eseguito;
    };
    // The expected text is the whole record: "spegni\n" means one command ran once, as a second
    // would add a line, and "" means none ran. The 0 case stands for numbers without a case of
    // their own, and the text "16" must not be read as the number 16.
    const Caso casi[] = {
        {"mancante", std::nullopt, false, "spegni\n"},
        {"4 riavvia", 4, false, "riavvia\n"},
        {"1 disconnette", 1, false, "esci\n"},
        {"16 niente", 16, false, ""},
        {"0 spegne", 0, false, "spegni\n"},
        {"testo 16: il predefinito", 16, true, "spegni\n"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // New folders for each case, so neither a stored setting nor a recorded command carries
        // over to the next.
        ComandiRegistrati comandi;
        if (c.impostazione) {
            cRegistry chiave;
            // This must be the same key that WinExitDefault() opens, or the value written here
            // would not be found.
            ASSERT_TRUE(chiave.OpenKey(QStringLiteral("Rizazo Orbalis\\") + AreaImpostazioni::SezioneProgramma(),
                                       cRegistry::HKEY_CURRENT_USER));
            if (c.testo)
                chiave.SetStringValue(QStringLiteral("Shutdown Setting"), QString::number(*c.impostazione));
            else
                chiave.SetLong(QStringLiteral("Shutdown Setting"), *c.impostazione);
        }
        WinExitDefault();
        EXPECT_EQ(comandi.Eseguiti(), QByteArray(c.eseguito));
    }
}
