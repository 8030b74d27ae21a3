#pragma once

#include <QString>
#include <memory>

class ObjFaxModem;

// The fax modem component's entry: Reset gives a fresh fax-modem object with its host window and detection.
class ObjAppFaxModem {
public:
    ObjAppFaxModem();
    ~ObjAppFaxModem();
    ObjAppFaxModem(const ObjAppFaxModem&) = delete;
    ObjAppFaxModem& operator=(const ObjAppFaxModem&) = delete;

    static std::unique_ptr<ObjAppFaxModem> Crea();

    QString Versione() const;
    // The current fax-modem object; null before the first Reset.
    ObjFaxModem* FaxModem() const { return m_faxModem.get(); }
    void Reset();

private:
    std::unique_ptr<ObjFaxModem> m_faxModem;
};
