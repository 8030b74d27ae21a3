#pragma once

#include <QWidget>

class QLabel;

namespace Pagistra {

// The start-up window (the console has its own): the product name, the platform and "Versione " with the version's numbers.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // "Versione 5.3.47" for 5.03.0047: each number without leading zeros.
    static QString TestoVersione(int major, int minor, int revision);

    QLabel* lblProductName;
    QLabel* lblPlatform;
    QLabel* lblVersion;
};

} // namespace Pagistra
