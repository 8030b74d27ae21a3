#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class ObjDocumento;
class QPlainTextEdit;

// A transmission report window: the report file of one document, read once at load, shown as plain text in
// a read-only box that fills the window.
class frmRapportoTrasmissione : public QWidget {
    Q_OBJECT
public:
    // What the two windows differ in: form name, caption and the report's path.
    struct Canale {
        const char* form;
        const char* caption;   // the design caption, then its prefix at load
        QString (*file)(ObjDocumento& documento);
    };

    // The document whose report is shown, set by the opener before Form_Load.
    QPointer<ObjDocumento> mobjDocumento;

    // Loads the report, sets the caption and centres; an unreadable report is said in the box and logged.
    void Form_Load();

    QPlainTextEdit* rtbRapportoTrasmissione() const { return m_rapporto; }

protected:
    explicit frmRapportoTrasmissione(const Canale& canale);

    // Form_Unload
    void closeEvent(QCloseEvent* evento) override;

private:
    const Canale& m_canale;
    QPlainTextEdit* m_rapporto;
};

class frmRapportoTrasmissioneEmail final : public frmRapportoTrasmissione {
    Q_OBJECT
public:
    frmRapportoTrasmissioneEmail();
};

class frmRapportoTrasmissioneFax final : public frmRapportoTrasmissione {
    Q_OBJECT
public:
    frmRapportoTrasmissioneFax();
};
