#pragma once

#include "console/mainwindow/SfondoProdotto.h"

#include <QLabel>
#include <QProgressBar>

// The start-up window: the product's picture, a loading message and a progress bar that the start writes.
class frmSplash : public SfondoProdotto {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QLabel* lblCaricamento;
    QProgressBar* prgbarCaricamento;
};
