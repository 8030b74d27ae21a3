#pragma once

#include "platform/fax/ChiamataFax.h"

// A Class 2 or Class 2.0 call: the modem runs T.30 itself; the host dials, hands each page with +FDT and ends it
// with +FET (Class 2) or a DLE post-page code (Class 2.0), and reads the page results (+FPTS/+FPS) and the
// hang-up cause (+FHNG/+FHS).
class ChiamataClasse2 final : public ChiamataFax {
public:
    using ChiamataFax::ChiamataFax;

    // The error of a hang-up cause (T.32 table; Class 2 gives it in decimal, Class 2.0 in hex).
    static int ErroreDaCausa(int causa);

private:
    int trasmetti() override;
    int inviaPagina(int numero, bool ultima);
    // Reads up to the result code, noting the negotiation, page results and hang-up cause.
    CanaleAt::Risposta attendi(std::chrono::milliseconds limite);
    bool classe20() const { return m_parametri.classe == 3; }

    bool m_dueD = true;
    int m_esitoPagina = 0;
    int m_causa = -1;
};
