// The main window's periodic restart and the web update's schedule, asked by the idle tick.
#include "console/mainwindow/frmPrincipale.h"

#include "console/mainwindow/OrarioRiavvio.h"
#include "console/startup/Comuni.h"
#include "common/LogTipiEventi.h"

bool frmPrincipale::CalcolaInizioWebUpdate()
{
    return OrarioRiavvio::CalcolaInizioWebUpdate(m_adesso(), udtSettaggi.WebUpdateGiorni, udtSettaggi.WebUpdateOra,
                                                 udtSettaggi.WebUpdateSiglaCliente, m_ultimoWebUpdate);
}

// Returns true only when the restart time has come. The question to the operator is left to a
// deferred call, so the caller is not held up.
bool frmPrincipale::RiavvioPeriodicoWindows()
{
    if (m_inChiusura)
        return false;
    const QDateTime adesso = m_adesso();
    // The first call takes the present minute as the last restart: at 10:15:42 it stores 10:15:00.
    if (!m_ultimoRiavvioWindows.isValid())
        m_ultimoRiavvioWindows = QDateTime(adesso.date(), QTime(adesso.time().hour(), adesso.time().minute()));
    const QDateTime t =
        OrarioRiavvio::CalcolaOraRiavvioWindows(m_ultimoRiavvioWindows, adesso, udtSettaggi.IntervalloRivvioWindows);
    // An invalid time means that no restart is planned.
    if (!t.isValid() || adesso < t)
        return false;
    // Moved on before the operator is asked, so a restart he cancels still counts as done: for
    // 03:00 the stored time is 03:01.
    m_ultimoRiavvioWindows = t.addSecs(60);
    Log(QStringLiteral("RiavvioPeriodicoWindows> Ora riavvio calcolata: ")
            + t.toString(QStringLiteral("dd/MM/yyyy HH.mm")),
        lgmInformazione);
    // The flag keeps a second call from being queued while one is waiting.
    if (!m_timerRiavvioPeriodico) {
        m_timerRiavvioPeriodico = true;
        QTimer::singleShot(0, this, [this] {
            m_timerRiavvioPeriodico = false;
            TimerRiavvioPeriodico_Timer();
        });
    }
    return true;
}

void frmPrincipale::TimerRiavvioPeriodico_Timer()
{
    if (m_inChiusura)
        return;
    const QString risposta = DomandaATempo(
        QStringLiteral("'Velmora 5' procederà al riavvio del sistema per incrementare le prestazioni generali di "
                       "windows. Il riavvio avverrà entro 15 secondi"),
        QStringLiteral("&Annulla"), QStringLiteral("&Riavvia"));
    // "Si" stands for the first button, here "Annulla". Any other answer goes on to the restart.
    if (risposta == QLatin1String("Si")) {
        Log(QStringLiteral("TimerRiavvioPeriodico_Timer> Riavvio di Windows annullato dall'utente"), lgmAvviso);
        return;
    }
    // Tested again because a shutdown may have begun while the question was open.
    if (m_inChiusura)
        return;
    Log(QStringLiteral("mobjctVelmora_ObjVelmoraLibero> Riavvio di Windows in corso... "), lgmAvviso);
    blnChiudiWindows = 2;
    AttivaTimerShutdown(QStringLiteral("Windows in riavvio"));
}
