#pragma once

#include <QString>
#include <functional>

class QWidget;

// The folder browser: the chosen folder's path, or "" when the operator cancels. A test puts its own chooser
// in place of the dialog (an empty one brings the dialog back).
QString BrowseForFolder(QWidget* hwndOwner, const QString& sPrompt);

using SceltaCartella = std::function<QString(QWidget* proprietario, const QString& titolo)>;
void setSceltaCartella(SceltaCartella scelta);
