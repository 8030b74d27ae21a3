#pragma once

#include "platform/system/SondaHost.h"

// Test access: a probe that goes the TCP way, as where no ICMP socket can be opened.
class ProvaSondaHost {
public:
    static SondaHost SenzaIcmp()
    {
        SondaHost sonda;
        sonda.m_senzaIcmp = true;
        return sonda;
    }
};
