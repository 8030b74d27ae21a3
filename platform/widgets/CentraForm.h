#pragma once

class QWidget;

// Centres the window on the screen; its size stays.
void CentraForm(QWidget* Finestra);
