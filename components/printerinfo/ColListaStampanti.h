#pragma once

#include "components/printerinfo/ObjStampante.h"

#include <QString>
#include <memory>
#include <vector>

struct ContestoLettura;

// The installed printers, one entry each in the system's order at the time the list was made, keyed by device
// name regardless of case. The list is made once and never changes its entries.
class ColListaStampanti {
public:
    using Voci = std::vector<std::unique_ptr<ObjStampante>>;

    // nullptr when no printer has that device name; never an error. A text key is always a device name, even
    // one made of digits.
    ObjStampante* ItemStampante(const QString& KeyDeviceName) const;
    // By position (0 the first); nullptr outside the list.
    ObjStampante* ItemStampante(int Posizione) const;
    bool ExistsStampante(const QString& KeyDeviceName) const { return ItemStampante(KeyDeviceName) != nullptr; }
    qint32 CountStampanti() const { return qint32(m_stampanti.size()); }

    Voci::const_iterator begin() const { return m_stampanti.begin(); }
    Voci::const_iterator end() const { return m_stampanti.end(); }

private:
    friend class ObjInfoStampanti;
    friend class ProvaInfoStampanti;

    ColListaStampanti() = default;
    // Reads every installed printer, all at once on worker threads, and adds them in order; false when the
    // print server could not give its queues.
    bool CaricaStampanti(const ContestoLettura& contesto);
    void AggiungiStampante(CampiStampante campi);

    Voci m_stampanti;
};
