#pragma once

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>
#include <array>

namespace Velmora {

// The console's service monitor (the FTP server has a window of the same name: the console's lives in the
// console's namespace): a header and five panels, FTP, print, fax, e-mail and notification, with their state
// texts, progress bars and queue counters. Laid out in twips (15 to a pixel). The window takes no input;
// other routines write into its labels and bars.
class frmMonitor : public QWidget {
    Q_OBJECT
public:
    explicit frmMonitor(QWidget* parent = nullptr);

    static constexpr int twipsPerPixel = 15;

    // Stacks the panels, colours the bars and writes the first texts and counters from the engine.
    void ConfiguraMonitor();

    QLabel* lblTitolo;
    QLabel* imgIconaForm;
    QLabel* imgIconaApplicazione;
    QFrame* picFtp;
    QFrame* picStampa;
    QFrame* picFax;
    QFrame* picEmail;
    QFrame* picNotifica;
    QProgressBar* prgbarFTP;
    QProgressBar* prgbarStampa;
    QProgressBar* prgbarFaxPagina;
    QProgressBar* prgbarFaxDocumento;
    QProgressBar* prgbarFax;
    QProgressBar* prgbarEmailMessaggio;
    QProgressBar* prgbarEmail;
    QLabel* lblInfoFTP;
    QLabel* lblInfoStampa;
    QLabel* lblStampaInCoda;
    QLabel* lblInfoFaxPagina;
    QLabel* lblInfoFaxDocumento;
    QLabel* lblInfoFax;
    QLabel* lblFaxInCoda;
    QLabel* lblInfoEmailMessaggio;
    QLabel* lblInfoEmail;
    QLabel* lblEmailInCoda;
    QLabel* lblInfoNotifica;

    // The separator pairs: Y of Line1(k) (Line2(k) is 15 twips lower) and their common X2, in twips.
    int LineaY(int k) const { return m_lineaY[size_t(k)]; }
    int LineaX2() const { return m_lineaX2; }
    bool LineaVisibile(int k) const { return m_lineaVisibile[size_t(k)]; }

    // A control's place in twips.
    static QRect Twips(const QWidget* controllo);

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void Form_Resize();

    std::array<int, 5> m_lineaY{540, 0, 0, 0, 0};
    std::array<bool, 5> m_lineaVisibile{true, false, false, false, false};
    int m_lineaX2 = 7305;
};

} // namespace Velmora
