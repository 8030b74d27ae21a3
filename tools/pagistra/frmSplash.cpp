/*
 * Builds a frameless splash window entirely in its constructor: a helper makes three styled
 * labels, a vertical layout stacks them, and the window is sized before it is centred.
 */
#include "tools/pagistra/frmSplash.h"

#include "common/Versione.h"
#include "platform/widgets/CentraForm.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* Etichetta(const QString& testo, int punti, bool grassetto)
{
    // Created without a parent; addWidget() later hands it to the window, which then deletes it.
    auto* etichetta = new QLabel(testo);
    etichetta->setTextFormat(Qt::PlainText);
    etichetta->setAccessibleName(testo);
    QFont carattere(QStringLiteral("Arial"), punti);
    carattere.setBold(grassetto);
    etichetta->setFont(carattere);
    etichetta->setAlignment(Qt::AlignCenter);
    return etichetta;
}

} // namespace

namespace Pagistra {

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Pagistra"));
    lblProductName = Etichetta(QStringLiteral("Pagistra"), 28, true);
    lblPlatform = Etichetta(QStringLiteral("Per Windows 2000/XP/NT/98"), 11, false);
    lblVersion = Etichetta(TestoVersione(Versione::Major, Versione::Minor, Versione::Revision), 11, false);
    // Replaces the accessible name set by Etichetta, so it stays the same whatever the version
    // numbers.
    lblVersion->setAccessibleName(QStringLiteral("Versione"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30);
    layout->addWidget(lblProductName);
    layout->addWidget(lblPlatform);
    layout->addWidget(lblVersion);
    adjustSize();
    CentraForm(this);
}

QString frmSplash::TestoVersione(int major, int minor, int revision)
{
    // Each arg() fills the lowest marker left, so the calls must keep this order.
    return QStringLiteral("Versione %1.%2.%3").arg(major).arg(minor).arg(revision);
}

} // namespace Pagistra
