#include "console/mainwindow/frmSplash.h"

#include <QVBoxLayout>

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent), lblCaricamento(new QLabel(QStringLiteral("Caricamento in corso..."), this)),
      prgbarCaricamento(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Velmora 5"));
    auto* disposizione = new QVBoxLayout(this);
    auto* titolo = new QLabel(QStringLiteral("Velmora 5"), this);
    disposizione->addWidget(titolo);
    disposizione->addWidget(lblCaricamento);
    disposizione->addWidget(prgbarCaricamento);
}
