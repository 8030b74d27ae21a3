#include "platform/widgets/IconaStandard.h"

#include <QApplication>
#include <QLabel>

// Takes the picture from the application's current style; genitore, when given, owns the label and
// deletes it.
QLabel* IconaStandard(QWidget* genitore, QStyle::StandardPixmap immagine, const char* nome)
{
    auto* icona = new QLabel(genitore);
    icona->setObjectName(QString::fromLatin1(nome));
    icona->setPixmap(QApplication::style()->standardIcon(immagine).pixmap(32, 32));
    return icona;
}
