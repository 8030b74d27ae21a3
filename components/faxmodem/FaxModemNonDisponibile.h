#pragma once

#include "components/faxmodem/ObjAppFaxModem.h"
#include "components/faxmodem/ObjFaxModem.h"
#include "components/faxmodem/ObjFaxModemFinder.h"

// The fax modem component while the fax layer is not built: the search never finds a modem and says why.
class FaxModemNonDisponibile final : public ObjAppFaxModem, private ObjFaxModem, private ObjFaxModemFinder {
public:
    void Reset() override;
    QString Versione() const override;
    ObjFaxModem& FaxModem() override { return *this; }

private:
    ObjFaxModemFinder& FaxModemFinder() override { return *this; }
    void AutoDetect() override;
    QString Errore() const override { return m_errore; }
    QString DeviceDesc() const override { return {}; }

    QString m_errore;
};
