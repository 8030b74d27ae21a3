#include "common/testsupport/ApplicazioneDiProva.h"

#include <gtest/gtest.h>

// One application for every test program: the one its library needs (timers need one, painting a Gui one,
// windows a widget one).
int main(int argc, char** argv)
{
    PreparaPiattaformaDiProva();
    ApplicazioneDiProva app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
