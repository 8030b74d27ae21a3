#pragma once

#include "components/log/windows/FinestraLog.h"

// The log window that a caller places inside one of its own windows: no title-bar buttons.
class frmSplitterLog : public FinestraLog {
    Q_OBJECT
public:
    explicit frmSplitterLog(QWidget* parent = nullptr);
};
