#pragma once

#include "components/faxmodem/ObjAppFaxModem.h"
#include "components/faxmodem/ObjFaxModem.h"
#include "components/faxmodem/ObjFaxModemFinder.h"

// The fax modem component while the fax layer is not built: the search never finds a modem and says why; the
// device reads as idle with no fax, no class and no modem.
class FaxModemNonDisponibile final : public ObjAppFaxModem, private ObjFaxModem, private ObjFaxModemFinder {
public:
    void Reset() override;
    QString Versione() const override;
    ObjFaxModem& FaxModem() override { return *this; }

private:
    ObjFaxModemFinder& FaxModemFinder() override { return *this; }
    qint32 DeviceState() const override { return 0; }
    qint32 CurrentStatus() const override { return 0; }
    QString CurrentStatusDesc() const override { return {}; }
    qint32 ErrorCode() const override { return 0; }
    QString ErrorDesc() const override { return {}; }
    qint32 ConnectSpeed() const override { return 0; }
    qint16 Pages() const override { return 0; }
    qint16 PagesCompleted() const override { return 0; }

    void AutoDetect() override;
    QString Errore() const override { return m_errore; }
    QString DeviceDesc() const override { return {}; }
    qint32 ClasseSeleziota() const override { return 0; }
    qint32 Class1() const override { return 0; }
    qint32 Class2() const override { return 0; }
    qint32 Class20() const override { return 0; }
    qint16 DeviceCount() const override { return 0; }

    QString m_errore;
};
