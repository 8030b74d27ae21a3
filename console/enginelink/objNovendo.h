#pragma once

#include <QObject>
#include <QString>

enum enmNovendoStatus {
    vlwusNonInizializzato = 0,
    vlwusControlloInCorso = 1,
    vlwusControlloTerminato = 50,
    vlwusControlloErrore = 51,
    vlwusAnnullato = 52,
};

// The web update's face. This build has no update service: every check ends at once as failed, so the idle
// tick that follows releases it.
class objNovendo : public QObject {
    Q_OBJECT
public:
    explicit objNovendo(QObject* parent = nullptr);

    // 440 "Server già inizializzato" on a second call, 76 "Impossibile trovare il percorso" for a missing folder.
    void Inizializza(const QString& CartellaDiLavoro, const QString& NomeApplicazione, const QString& SiglaCliente);
    void CheckUpdate();
    enmNovendoStatus Status() const { return m_status; }
    void Termina();

private:
    bool m_inizializzato = false;
    enmNovendoStatus m_status = vlwusNonInizializzato;
};
