#pragma once

#include <QLabel>
#include <QString>

// A label of the settings editors: its text is shown as it stands, never as markup.
inline QLabel* EtichettaTesto(QWidget* genitore, const char* testo)
{
    auto* etichetta = new QLabel(QString::fromUtf8(testo), genitore);
    etichetta->setTextFormat(Qt::PlainText);
    return etichetta;
}
