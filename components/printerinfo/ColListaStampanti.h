#pragma once

#include <QString>

class ObjStampante;

// The printers known to the printer information, keyed by device name.
class ColListaStampanti {
public:
    virtual ~ColListaStampanti() = default;

    // nullptr when no printer has that device name; never an error.
    virtual ObjStampante* ItemStampante(const QString& KeyDeviceName) const = 0;
};
