#pragma once

#include "components/faxmodem/ObjAppFaxModem.h"
#include "components/faxmodem/TelvinoFaxModem.h"

#include <QString>
#include <memory>

// The fax modem component's entry: Reset gives a fresh fax-modem object with its host window and detection.
class TelvinoAppFaxModem final : public ObjAppFaxModem {
public:
    TelvinoAppFaxModem();
    ~TelvinoAppFaxModem() override;
    TelvinoAppFaxModem(const TelvinoAppFaxModem&) = delete;
    TelvinoAppFaxModem& operator=(const TelvinoAppFaxModem&) = delete;

    QString Versione() const override;
    // The current fax-modem object; null before the first Reset.
    TelvinoFaxModem* FaxModem() override { return m_faxModem.get(); }
    void Reset() override;

private:
    std::unique_ptr<TelvinoFaxModem> m_faxModem;
};
