/*
 * Builds the start-up window over the product picture: a bold label and a thin bar go to fixed
 * places, and the window is centred as the last step.
 */
#include "console/mainwindow/frmSplash.h"

#include "platform/widgets/CentraForm.h"

frmSplash::frmSplash(QWidget* parent)
    : SfondoProdotto(parent, Qt::SplashScreen),
      lblCaricamento(Etichetta("lblCaricamento", QStringLiteral("Caricamento in corso..."), "Arial", 8.25, true, false,
                               QRect(30, 300, 580, 20))),
      prgbarCaricamento(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Velmora 5"));
    prgbarCaricamento->setObjectName(QStringLiteral("prgbarCaricamento"));
    prgbarCaricamento->setRange(0, 100);
    prgbarCaricamento->setTextVisible(false);
    prgbarCaricamento->setGeometry(30, 325, 577, 12);
    // The bar borrows its colours: its groove takes the window's background and its filled part
    // the text colour of the label, read once here.
    QPalette tavolozza = prgbarCaricamento->palette();
    tavolozza.setColor(QPalette::Base, palette().color(QPalette::Window));
    tavolozza.setColor(QPalette::Highlight, lblCaricamento->palette().color(QPalette::WindowText));
    prgbarCaricamento->setPalette(tavolozza);
    CentraForm(this);
}
