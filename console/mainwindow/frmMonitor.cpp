#include "console/mainwindow/frmMonitor.h"

#include <QVBoxLayout>

namespace Velmora {

frmMonitor::frmMonitor(QWidget* parent) : QWidget(parent), lblInfoFTP(new QLabel(this))
{
    setObjectName(QStringLiteral("frmMonitor"));
    lblInfoFTP->setObjectName(QStringLiteral("lblInfoFTP"));
    lblInfoFTP->setTextFormat(Qt::PlainText);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(lblInfoFTP);
}

} // namespace Velmora
