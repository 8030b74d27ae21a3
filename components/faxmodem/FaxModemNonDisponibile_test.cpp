/*
 * Checks the component without a fax layer: after Reset the finder has no error, AutoDetect leaves
 * the reason in Errore(), and the modem description and the version stay empty.
 */
#include "components/faxmodem/ObjAppFaxModem.h"
#include "components/faxmodem/ObjFaxModem.h"
#include "components/faxmodem/ObjFaxModemFinder.h"

#include <gtest/gtest.h>

TEST(FaxModemNonDisponibile, LaRicercaNonTrovaModemEDiceIlPerche)
{
    const auto app = ObjAppFaxModem::Crea();
    app->Reset();
    ObjFaxModemFinder& finder = app->FaxModem().FaxModemFinder();
    EXPECT_TRUE(finder.Errore().isEmpty());
    finder.AutoDetect();
    EXPECT_EQ(finder.Errore(), QStringLiteral("Componente fax modem non disponibile"));
    EXPECT_TRUE(finder.DeviceDesc().isEmpty());
    EXPECT_TRUE(app->Versione().isEmpty());
}
