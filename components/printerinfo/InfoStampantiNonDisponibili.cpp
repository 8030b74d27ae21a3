/*
 * Answers every request with an empty result: null for windows and printers, empty text for
 * versions, and a fixed reason.
 */
#include "components/printerinfo/InfoStampantiNonDisponibili.h"

QWidget* InfoStampantiNonDisponibili::VisualizzaFinestraStampanti(bool /*MostraFinestra*/, bool /*FinestraSplitter*/)
{
    return nullptr;
}

void InfoStampantiNonDisponibili::NascondiFinestraStampanti(bool /*FinestraSplitter*/) {}

QString InfoStampantiNonDisponibili::Versione() const
{
    return {};
}

QString InfoStampantiNonDisponibili::VersioneSentrino() const
{
    return {};
}

void InfoStampantiNonDisponibili::setNextDeviceNameToCheck(const QString& /*NomeStampante*/) {}

QString InfoStampantiNonDisponibili::MotivoNonDisponibile() const
{
    // A text that is not empty marks the component as unavailable; ObjInfoStampanti leaves it
    // empty when the printers could be read.
    return QStringLiteral("Componente informazioni stampanti non disponibile");
}

ObjStampante* InfoStampantiNonDisponibili::ItemStampante(const QString& /*KeyDeviceName*/) const
{
    return nullptr;
}

ObjStampante* InfoStampantiNonDisponibili::ItemStampante(int /*Posizione*/) const
{
    return nullptr;
}
