/*
 * Gives the shared window its menu captions, a foreground entry, a close button and its starting
 * size.
 */
#include "components/log/windows/frmVisulizzaLog.h"

frmVisulizzaLog::frmVisulizzaLog(QWidget* parent)
    : FinestraLog({QStringLiteral("Tipi Eventi"), QStringLiteral("Avvisi e Errori"), true}, parent)
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(465, 220);   // 6975 by 3300 twips
}
