/*
 * Asks for a folder through the chooser held in one function-local static, or through Qt's
 * directory dialog while that chooser is empty.
 */
#include "console/options/SceltaCartella.h"

#include <QFileDialog>

namespace {

SceltaCartella& scelta()
{
    static SceltaCartella s;
    return s;
}

} // namespace

void setSceltaCartella(SceltaCartella s)
{
    scelta() = std::move(s);
}

QString BrowseForFolder(QWidget* hwndOwner, const QString& sPrompt)
{
    if (scelta())
        return scelta()(hwndOwner, sPrompt);
    return QFileDialog::getExistingDirectory(hwndOwner, sPrompt, QString(), QFileDialog::ShowDirsOnly);
}
