#pragma once

#include "console/mainwindow/SfondoProdotto.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

// The About window: the product over its picture and the versions of the input formats, of the components
// and of the history database. Shown modal; "Chiudi" ends it.
class frmInformazioni : public QDialog {
    Q_OBJECT
public:
    explicit frmInformazioni(QWidget* parent = nullptr);

    // A version line: the name filled to 20 characters (a blank, then underscores), " Versione: ", the version.
    static QString RigaVersione(const QString& nome, const QString& versione);
    // The text of txtVersioniDll, lines ended by CR LF but the last.
    static QString VersioniDll();

    SfondoProdotto* sfondo;
    QPlainTextEdit* txtVersioniDll;
    QPushButton* cmdOk;
};
