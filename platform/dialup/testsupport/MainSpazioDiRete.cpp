#include "platform/dialup/testsupport/SpazioDiRete.h"

#include "common/testsupport/ApplicazioneDiProva.h"

#include <gtest/gtest.h>

// The namespaces are made before Qt starts any thread, so that every thread of the program is inside them.
int main(int argc, char** argv)
{
    SpazioDiRete::Prepara();
    PreparaPiattaformaDiProva();
    int esito = 0;
    {
        ApplicazioneDiProva app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        esito = RUN_ALL_TESTS();
    }
    SpazioDiRete::Pulisci();
    return esito;
}
