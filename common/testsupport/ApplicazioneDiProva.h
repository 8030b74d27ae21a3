#pragma once

// The application of a test program, as its build names it (VELMORA_TEST_APP): 0 a QCoreApplication for the
// objects, 1 a QGuiApplication for what draws text and pictures, 2 a QApplication for windows. The last two run
// on the offscreen platform unless another is set.
#if VELMORA_TEST_APP == 0
#include <QCoreApplication>
using ApplicazioneDiProva = QCoreApplication;
#elif VELMORA_TEST_APP == 1
#include <QGuiApplication>
using ApplicazioneDiProva = QGuiApplication;
#elif VELMORA_TEST_APP == 2
#include <QApplication>
using ApplicazioneDiProva = QApplication;
#else
#error "VELMORA_TEST_APP names the test application: 0, 1 or 2"
#endif

#include <QtGlobal>

inline void PreparaPiattaformaDiProva()
{
    if (VELMORA_TEST_APP > 0 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
