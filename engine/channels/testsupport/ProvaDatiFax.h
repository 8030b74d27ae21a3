/*
 * Forwards test calls to setters and getters of CDatiFaxModem and puts a test's own function in
 * its wait hook, so that a test can arrange a fax's state without running a send.
 */
#pragma once

#include "engine/channels/CDatiFaxModem.h"

#include <functional>

// Test access to the fax data's engine-internal members.
class ProvaDatiFax {
public:
    static void setProssimoTentativoInvio(CDatiFaxModem& f, const VbDate& v) { f.setProssimoTentativoInvio(v); }
    // The three marks are written together: one passed as false is cleared, not left as it was.
    // With (true, false, false) a print mark set earlier is gone and just the receipt mark stands.
    static void setMarcati(CDatiFaxModem& f, bool cedolino, bool stampa, bool periodico)
    {
        f.setMarcatoPerCedolino(cedolino);
        f.setMarcatoPerStampa(stampa);
        f.setMarcatoPerCedolinoPeriodico(periodico);
    }
    static bool MarcatoPerCedolino(const CDatiFaxModem& f) { return f.MarcatoPerCedolino(); }
    static bool MarcatoPerStampa(const CDatiFaxModem& f) { return f.MarcatoPerStampa(); }
    static bool MarcatoPerCedolinoPeriodico(const CDatiFaxModem& f) { return f.MarcatoPerCedolinoPeriodico(); }
    static void setStampareCedolino(CDatiFaxModem& f, bool v) { f.setStampareCedolino(v); }
    static void setPagineInviate(CDatiFaxModem& f, qint32 v) { f.setPagineInviate(v); }
    static void setNomeStampanteCedolino(CDatiFaxModem& f, const QString& v) { f.setNomeStampanteCedolino(v); }
    static void setNotaFrontespizio(CDatiFaxModem& f, qint16 i, const QString& v) { f.setNotaFrontespizio(i, v); }
    // The blocking send's pause between polls: the test's own clock.
    static void setAttesa(CDatiFaxModem& f, std::function<void(qint32)> v) { f.m_attesa = std::move(v); }
};
