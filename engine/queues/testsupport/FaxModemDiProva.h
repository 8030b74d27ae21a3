#pragma once

#include "components/faxmodem/ObjAppFaxModem.h"
#include "components/faxmodem/ObjFaxModem.h"
#include "components/faxmodem/ObjFaxModemFinder.h"

// A fax-modem component whose device values the test sets, for the routines that only read them.
class FaxModemDiProva final : public ObjAppFaxModem, public ObjFaxModem, public ObjFaxModemFinder {
public:
    qint32 classe = 0, class1 = 0, class2 = 0, class20 = 0;
    qint16 dispositivi = 0, pagine = 0, pagineInviate = 0;

    void Reset() override {}
    QString Versione() const override { return QStringLiteral("01.00.00"); }
    ObjFaxModem& FaxModem() override { return *this; }

    ObjFaxModemFinder& FaxModemFinder() override { return *this; }
    qint32 DeviceState() const override { return 1; }
    qint32 CurrentStatus() const override { return 0; }
    QString CurrentStatusDesc() const override { return {}; }
    qint32 ErrorCode() const override { return 0; }
    QString ErrorDesc() const override { return {}; }
    qint32 ConnectSpeed() const override { return 0; }
    qint16 Pages() const override { return pagine; }
    qint16 PagesCompleted() const override { return pagineInviate; }

    void AutoDetect() override {}
    QString Errore() const override { return {}; }
    QString DeviceDesc() const override { return {}; }
    qint32 ClasseSeleziota() const override { return classe; }
    qint32 Class1() const override { return class1; }
    qint32 Class2() const override { return class2; }
    qint32 Class20() const override { return class20; }
    qint16 DeviceCount() const override { return dispositivi; }
};
