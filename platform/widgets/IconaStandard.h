#pragma once

#include <QStyle>

class QLabel;
class QWidget;

// A label showing one of the style's standard icons at 32 by 32 pixels, with the given object name.
QLabel* IconaStandard(QWidget* genitore, QStyle::StandardPixmap immagine, const char* nome);
