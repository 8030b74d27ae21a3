#pragma once

#include <QAction>
#include <QPointer>
#include <QWidget>

// A history window until the history windows are built: its load pauses the engine and the FTP client when
// the engine runs (marking the pause tool and logging "Server in pausa"); its close clears its tool's mark.
// It never resumes the engine.
class frmStoricoProvvisorio : public QWidget {
    Q_OBJECT
public:
    frmStoricoProvvisorio(const QString& nomeForm, const QString& caption, QAction* strumento);
    ~frmStoricoProvvisorio() override;

private:
    QPointer<QAction> m_strumento;
};
