#pragma once

#include <QString>

class ObjStampante;

// The printers known to the printer information, keyed by device name.
class ColListaStampanti {
public:
    virtual ~ColListaStampanti() = default;

    // nullptr when no printer has that device name; never an error. A text key is always a device name.
    virtual ObjStampante* ItemStampante(const QString& KeyDeviceName) const = 0;
    // By position (0 the first); nullptr outside the list.
    virtual ObjStampante* ItemStampante(int Posizione) const = 0;
};
