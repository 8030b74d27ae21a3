#pragma once

#include <QString>
#include <memory>

class QWidget;
class ColListaStampanti;

// Printer information: the printer list with each printer's status and waiting jobs, and the printer window.
class ObjInfoStampanti {
public:
    virtual ~ObjInfoStampanti() = default;

    // The component as this build has it.
    static std::unique_ptr<ObjInfoStampanti> Crea();

    // Shows (or, with MostraFinestra False, only loads) one of the two printer windows; nullptr without one.
    virtual QWidget* VisualizzaFinestraStampanti(bool MostraFinestra, bool FinestraSplitter) = 0;
    virtual void NascondiFinestraStampanti(bool FinestraSplitter) = 0;
    virtual QString Versione() const = 0;
    virtual QString VersioneSentrino() const = 0;
    virtual const ColListaStampanti& ListaStampanti() const = 0;
    // Names the printer the status poller reads at its next tick.
    virtual void setNextDeviceNameToCheck(const QString& NomeStampante) = 0;

    // "" when the component works; otherwise why it cannot, for its owner's log.
    virtual QString MotivoNonDisponibile() const = 0;
};
