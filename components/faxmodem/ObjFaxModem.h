#pragma once

class ObjFaxModemFinder;

// The fax modem device.
class ObjFaxModem {
public:
    virtual ~ObjFaxModem() = default;

    virtual ObjFaxModemFinder& FaxModemFinder() = 0;
};
