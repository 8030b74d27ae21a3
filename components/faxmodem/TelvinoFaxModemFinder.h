/*
 * Keeps the result of one modem detection, filled by AutoDetect and read through the getters,
 * which give zeros and empty texts before it runs.
 */
#pragma once

#include "components/faxmodem/ObjFaxModemFinder.h"

#include <QString>
#include <QtGlobal>

// Declared only, because TelvinoFaxModem.h includes this header.
class TelvinoFaxModem;

// The detection of the fax modem: the first modem the finder reports, its classes, port and description.
class TelvinoFaxModemFinder final : public ObjFaxModemFinder {
public:
    explicit TelvinoFaxModemFinder(TelvinoFaxModem& faxModem) : m_faxModem(faxModem) {}

    void AutoDetect() override;
    qint16 DeviceCount() const override { return m_deviceCount; }
    qint16 Port() const { return m_port; }
    qint32 Class1() const override { return m_class1; }
    qint32 Class2() const override { return m_class2; }
    qint32 Class20() const override { return m_class20; }
    QString DeviceDesc() const override { return m_deviceDesc; }
    qint32 ClasseSeleziota() const override { return m_classeSeleziota; }
    QString Errore() const override { return m_errore; }

private:
    // Must outlive the finder; the fax modem object holds its finder in a unique_ptr.
    TelvinoFaxModem& m_faxModem;
    qint16 m_deviceCount = 0;
    qint16 m_port = 0;
    qint32 m_class1 = 0;
    qint32 m_class2 = 0;
    qint32 m_class20 = 0;
    QString m_deviceDesc;
    // 0 for none, 1 and 2 for those classes, 3 for class 2.0.
    qint32 m_classeSeleziota = 0;
    QString m_errore;
};
