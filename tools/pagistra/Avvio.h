#pragma once

#include <memory>

class IstanzaUnica;
class MDIFrmManager;

// The editor's start: one instance per data folder, the splash while the main window asks its questions and
// starts its engine, then the main window and its page view maximised.
class Avvio {
public:
    Avvio();
    ~Avvio();
    Avvio(const Avvio&) = delete;
    Avvio& operator=(const Avvio&) = delete;

    // False when the program is to end (a second instance, "load all" refused, a failed start).
    bool Main();
    MDIFrmManager* Principale() const { return m_principale.get(); }

private:
    std::unique_ptr<IstanzaUnica> m_istanza;
    std::unique_ptr<MDIFrmManager> m_principale;
};
