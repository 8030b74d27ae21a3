/*
 * Checks centring with a window larger than the screen: 200 pixels wider and 100 taller puts its
 * corner at (-100, -50), and its size stays.
 */
#include "platform/widgets/CentraForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

TEST(CentraForm, UnaFinestraPiuGrandeDelloSchermoEsceDaOgniLatoDiUgualeMisura)
{
    const QSize schermo = QGuiApplication::primaryScreen()->size();
    QWidget grande;
    grande.resize(schermo.width() + 200, schermo.height() + 100);
    CentraForm(&grande);
    EXPECT_EQ(grande.frameGeometry().topLeft(), QPoint(-100, -50));
    EXPECT_EQ(grande.size(), QSize(schermo.width() + 200, schermo.height() + 100));
}
