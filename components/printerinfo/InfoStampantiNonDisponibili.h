#pragma once

#include "components/printerinfo/ColListaStampanti.h"
#include "components/printerinfo/ObjInfoStampanti.h"

// The printer information while the printer list and the status polling are not built: no printer is known,
// there is no window and no version, and MotivoNonDisponibile says so.
class InfoStampantiNonDisponibili final : public ObjInfoStampanti, private ColListaStampanti {
public:
    QWidget* VisualizzaFinestraStampanti(bool MostraFinestra, bool FinestraSplitter) override;
    void NascondiFinestraStampanti(bool FinestraSplitter) override;
    QString Versione() const override;
    QString VersioneSentrino() const override;
    const ColListaStampanti& ListaStampanti() const override { return *this; }
    void setNextDeviceNameToCheck(const QString& NomeStampante) override;
    QString MotivoNonDisponibile() const override;

private:
    ObjStampante* ItemStampante(const QString& KeyDeviceName) const override;
    ObjStampante* ItemStampante(int Posizione) const override;
};
