#pragma once

#include <QDate>
#include <functional>

// The greeting window's face: ShowIo opens the window.
class CIo {
public:
    // Creating one unloads the window if it is loaded. oggi tells the date the window checks at each picture.
    explicit CIo(std::function<QDate()> oggi = &QDate::currentDate);

    void ShowIo();

private:
    std::function<QDate()> m_oggi;
};
