/*
 * Switches a window between staying on top and normal stacking, and leaves it visible without
 * taking the focus.
 */
#include "components/greeting/windows/Comuni.h"

#include <QWidget>

namespace Entrello::Comuni {

void ImpostaPrimoPiano(QWidget* finestra, bool primoPiano)
{
    // Read first, because changing a window flag hides the window; the final show brings it back.
    const QPoint origine = finestra->mapToGlobal(QPoint(0, 0));
    finestra->setAttribute(Qt::WA_ShowWithoutActivating);
    finestra->setWindowFlag(Qt::WindowStaysOnTopHint, primoPiano);
    finestra->move(origine);
    finestra->show();
}

} // namespace Entrello::Comuni
