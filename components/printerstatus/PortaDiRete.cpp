#include "components/printerstatus/PortaDiRete.h"

#include <QUrl>

std::optional<PortaDiRete> PortaDiRete::DaPortName(const QString& PortName)
{
    static const QStringList schemi = {QStringLiteral("ipp"),    QStringLiteral("ipps"),   QStringLiteral("http"),
                                       QStringLiteral("https"),  QStringLiteral("socket"), QStringLiteral("lpd"),
                                       QStringLiteral("smb")};
    const QUrl uri(PortName, QUrl::StrictMode);
    if (!uri.isValid() || !schemi.contains(uri.scheme().toLower()) || uri.host().isEmpty())
        return std::nullopt;
    // A URI without a port gives 0, not the scheme's usual port, and the caller chooses its own
    // default.
    const int porta = uri.port(0);
    return PortaDiRete{uri.host(), quint16(porta > 0 && porta <= 65535 ? porta : 0)};
}
