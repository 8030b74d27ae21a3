/*
 * Gives the shared window its menu captions, no foreground entry, and its flags and starting size.
 */
#include "components/log/windows/frmSplitterLog.h"

frmSplitterLog::frmSplitterLog(QWidget* parent)
    : FinestraLog({QStringLiteral("Tipi eventi"), QStringLiteral("Avvisi e errori"), false}, parent)
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(465, 256);   // 6975 by 3840 twips
}
