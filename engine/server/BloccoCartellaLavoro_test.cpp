/*
 * Starts two engines on one working folder and checks that the second is refused while the first
 * runs, that the refusal leaves the folder's files alone, and that the second can start once the
 * first has stopped.
 */
#include "engine/server/ObjVelmora.h"

#include "common/VelmoraError.h"
#include "common/testsupport/CartellaTemporanea.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

TEST(BloccoCartellaLavoro, UnSecondoServerSullaStessaCartellaVieneRifiutatoSenzaToccarla)
{
    CartellaTemporanea cartella;
    // Both settings formats are redirected into the temporary folder, so that the test works apart
    // from the user's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
    const QString lavoro = cartella.file(QStringLiteral("lavoro"));
    QDir().mkpath(lavoro);
    ObjVelmora primo;
    primo.InizializzaServer(lavoro, QString(), false);
    // a file the first engine's import is working on
    const QString inCorso = lavoro + QStringLiteral("/TmpVelSrv/Doc_001.txt");
    // Made after the first engine's start, so only the second start could remove it.
    QDir().mkpath(lavoro + QStringLiteral("/TmpVelSrv"));
    QFile file(inCorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ObjVelmora secondo;
    try {
        secondo.InizializzaServer(lavoro, QString(), false);
        FAIL() << "second start accepted";
    } catch (const VelmoraError& errore) {
        EXPECT_EQ(errore.Number(), 70);
        EXPECT_EQ(errore.Description(),
                  QStringLiteral("La cartella di lavoro '") + lavoro + QStringLiteral("' è già in uso da un altro server"));
    }
    EXPECT_FALSE(secondo.ServerInizializzato());
    EXPECT_TRUE(QFileInfo::exists(inCorso));
    EXPECT_TRUE(primo.ServerInizializzato());

    // The refused object is used again: a failed start must leave it able to start later.
    primo.TerminaServer();
    EXPECT_NO_THROW(secondo.InizializzaServer(lavoro, QString(), false));
    EXPECT_TRUE(secondo.ServerInizializzato());
}

} // namespace
