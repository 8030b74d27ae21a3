#pragma once

#include "components/log/windows/FinestraLog.h"

// The stand-alone log window: a sizable tool window floating over the caller's windows.
class frmVisulizzaLog : public FinestraLog {
    Q_OBJECT
public:
    explicit frmVisulizzaLog(QWidget* parent = nullptr);
};
