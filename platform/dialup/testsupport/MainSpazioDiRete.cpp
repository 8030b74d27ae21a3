#include "platform/dialup/testsupport/SpazioDiRete.h"

#include <QApplication>
#include <gtest/gtest.h>

// The namespaces are made before Qt starts any thread, so that every thread of the program is inside them.
int main(int argc, char** argv)
{
    SpazioDiRete::Prepara();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int esito = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        esito = RUN_ALL_TESTS();
    }
    SpazioDiRete::Pulisci();
    return esito;
}
