/*
 * Follows one log window from the refusal before initialisation, through its hidden creation and
 * showing, to its destruction on hiding.
 */
#include "components/ftpclient/ObjFTPClientServer.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

TEST(FinestreTravasio, IlLogSiMostraSoloDaInizializzatoENascondendoloSiRilascia)
{
    CartellaTemporanea cartella;
    ObjFTPClientServer client;
    EXPECT_EQ(client.VisualizzaLog(true, false), nullptr);
    client.InizializzaServer(cartella.path());
    QPointer<QWidget> finestra = client.VisualizzaLog(false, true);
    ASSERT_NE(finestra, nullptr);
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_EQ(client.VisualizzaLog(true, true), finestra);
    EXPECT_TRUE(finestra->isVisible());
    client.NascondiLog(true);
    // QPointer turns null only when the widget is destroyed, so this shows that hiding frees the
    // window.
    EXPECT_TRUE(finestra.isNull());
}
