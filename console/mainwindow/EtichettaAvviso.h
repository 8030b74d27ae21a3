#pragma once

#include <QLabel>

// A line of plain text that wraps, for the windows that say what they cannot do yet.
inline QLabel* EtichettaAvviso(const QString& testo, QWidget* padre)
{
    auto* avviso = new QLabel(testo, padre);
    avviso->setTextFormat(Qt::PlainText);
    avviso->setWordWrap(true);
    return avviso;
}
