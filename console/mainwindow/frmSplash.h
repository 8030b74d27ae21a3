#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

// The start-up window.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QLabel* lblCaricamento;
    QProgressBar* prgbarCaricamento;
};
