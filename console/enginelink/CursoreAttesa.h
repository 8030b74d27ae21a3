#pragma once

#include <QCursor>
#include <QGuiApplication>

// The hourglass pointer while a routine runs; the pointer before it comes back on every exit.
class CursoreAttesa {
public:
    CursoreAttesa() : m_attivo(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_attivo)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~CursoreAttesa()
    {
        if (m_attivo)
            QGuiApplication::restoreOverrideCursor();
    }
    CursoreAttesa(const CursoreAttesa&) = delete;
    CursoreAttesa& operator=(const CursoreAttesa&) = delete;

private:
    bool m_attivo;
};
