#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

// Seconds taken by the call and by the event loop's turn after it (layout and paint of the windows it changed).
inline double Cronometra(const std::function<void()>& azione)
{
    QElapsedTimer orologio;
    orologio.start();
    azione();
    QCoreApplication::processEvents();
    return double(orologio.nsecsElapsed()) / 1e9;
}
