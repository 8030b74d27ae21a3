#pragma once

#include <QCursor>
#include <QGuiApplication>

// The pointer of a routine that works: the hourglass until the routine ends, on every way out.
class Clessidra {
public:
    Clessidra() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Clessidra() { QGuiApplication::restoreOverrideCursor(); }
    Clessidra(const Clessidra&) = delete;
    Clessidra& operator=(const Clessidra&) = delete;
};
