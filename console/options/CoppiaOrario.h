#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QComboBox;

// An hour list and a minute list that together write one time "HH.MM": a choice in either writes both texts
// once both show one. An end of a window is never later than "24.00": hour 24 takes the minutes back to 00.
class CoppiaOrario : public QObject {
public:
    CoppiaOrario(QComboBox* ore, QComboBox* minuti, bool fine, std::function<void(const QString&)> scrivi);

    // Selects the first two characters of the time in the hour list, the last two in the minute list; a part
    // that matches no entry leaves its list as it was.
    void Seleziona(const QString& orario);

    // The entries: hours da to a, in two digits; minutes "00", "15", "30", "45".
    static void RiempiOre(QComboBox* ore, int da, int a);
    static void RiempiMinuti(QComboBox* minuti);

private:
    void Scelta(bool suMinuti);

    QComboBox* m_ore;
    QComboBox* m_minuti;
    bool m_fine;
    std::function<void(const QString&)> m_scrivi;
};
