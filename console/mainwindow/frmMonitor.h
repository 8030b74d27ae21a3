#pragma once

#include <QLabel>
#include <QWidget>

namespace Velmora {

// The console's service monitor panel, as far as the start-up uses it: the FTP status line. The service
// panels come with the main window. (The FTP server has a monitor window of the same name: the console's
// lives in the console's namespace.)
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

} // namespace Velmora
