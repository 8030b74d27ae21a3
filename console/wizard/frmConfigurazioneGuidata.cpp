#include "console/wizard/frmConfigurazioneGuidata.h"

#include "common/VelmoraError.h"
#include "console/startup/Comuni.h"
#include "console/startup/GestioneErrori.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

frmConfigurazioneGuidata::frmConfigurazioneGuidata()
    : cmdOpzioniInstallazioni(new QPushButton(this))
{
    setObjectName(QStringLiteral("frmConfigurazioneGuidata"));
    setWindowTitle(QStringLiteral("Configurazione guidata"));
    const QString invito = QStringLiteral("Clicca qui per accedere alle opzioni di installazione");
    cmdOpzioniInstallazioni->setObjectName(QStringLiteral("cmdOpzioniInstallazioni"));
    cmdOpzioniInstallazioni->setIcon(style()->standardIcon(QStyle::SP_DriveCDIcon));
    cmdOpzioniInstallazioni->setAccessibleName(invito);
    auto* lblOpzioniInstallazione = new QLabel(invito, this);
    lblOpzioniInstallazione->setObjectName(QStringLiteral("lblOpzioniInstallazione"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(cmdOpzioniInstallazioni);
    layout->addWidget(lblOpzioniInstallazione, 1);
    connect(cmdOpzioniInstallazioni, &QPushButton::clicked, this, &frmConfigurazioneGuidata::cmdOpzioniInstallazioni_Click);
}

void frmConfigurazioneGuidata::cmdOpzioniInstallazioni_Click()
{
    try {
        mobjSetup.ShowSetup(CartellaProgramma(), QStringLiteral("Velmora 5"));
    } catch (const VelmoraError& errore) {
        GestioneErrori::Segnala(QStringLiteral("frmConfigurazioneGuidata"), QStringLiteral("cmdOpzioniInstallazioni_Click"),
                                GestioneErrori::Descrizione(errore));
    }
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
