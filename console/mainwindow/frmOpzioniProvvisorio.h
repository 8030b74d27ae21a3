#pragma once

#include <QDialog>

// The options dialog until it is built: modal, it says so and changes nothing.
class frmOpzioniProvvisorio : public QDialog {
    Q_OBJECT
public:
    explicit frmOpzioniProvvisorio(QWidget* parent = nullptr);
};
