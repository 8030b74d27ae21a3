#include "console/wizard/frmConfigurazioneGuidata.h"

#include "console/startup/GestioneErrori.h"

#include <QTimer>

frmConfigurazioneGuidata::frmConfigurazioneGuidata()
{
    setObjectName(QStringLiteral("frmConfigurazioneGuidata"));
    setWindowTitle(QStringLiteral("Configurazione guidata"));
}

void frmConfigurazioneGuidata::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    QTimer::singleShot(0, this, [this] {
        GestioneErrori::Segnala(QStringLiteral("frmConfigurazioneGuidata"), QStringLiteral("Form_Load"),
                                QStringLiteral("Configurazione guidata non ancora disponibile: annullata"));
        Tag = QStringLiteral("Cancel");
        hide();
    });
}
