#pragma once

class QWidget;

// The library's module.
namespace Entrello::Comuni {

// Places the window where its client area starts and shows it without activating it, on top of every other
// window when primoPiano is true.
void ImpostaPrimoPiano(QWidget* finestra, bool primoPiano);

} // namespace Entrello::Comuni
