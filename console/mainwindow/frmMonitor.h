#pragma once

#include <QLabel>
#include <QWidget>

// The service monitor panel, as far as the start-up uses it: the FTP status line. The service panels come
// with the main window.
class frmMonitor : public QWidget {
    Q_OBJECT
public:
    explicit frmMonitor(QWidget* parent = nullptr);

    QLabel* lblInfoFTP;
    // Lays the service panels out again; counts how often, as there are no panels yet.
    void ConfiguraMonitor() { ++m_configurazioni; }
    int Configurazioni() const { return m_configurazioni; }

private:
    int m_configurazioni = 0;
};
