/*
 * Turns a request to shut down, restart or log off into an external command and logs how it went.
 * The three public requests differ only in the setting and the default command they hand to
 * Richiedi(), while WinExitDefault() picks one of them from a stored number.
 */
#include "console/startup/WindowsShutDown.h"

#include "components/log/ObjLogs.h"
#include "console/startup/Comuni.h"
#include "console/startup/GestioneErrori.h"
#include "platform/settings/AreaImpostazioni.h"
#include "platform/settings/cRegistry.h"
#include "platform/system/ComandoSistema.h"

#include <QProcess>
#include <QThread>

namespace {

void Richiedi(const QString& routine, const QString& chiave, const QStringList& predefinito, bool Force)
{
    const auto impostato = AreaImpostazioni().Leggi(chiave);
    // A setting replaces the whole default command. Double quotes keep a path with spaces
    // together: "/opt/my tool" off, with the path quoted, becomes two items.
    const QStringList comando = impostato ? QProcess::splitCommand(*impostato) : predefinito;
    const QString richiesta = routine + QStringLiteral("> ") + comando.join(QLatin1Char(' '))
                              + (Force ? QStringLiteral(" (richiesta forzata, eseguita senza forzare)") : QString());
    // Logged before the command runs, since a successful one may end the session before anything
    // more is written.
    if (mobjLog)
        mobjLog->EventoLog(richiesta, lgmInformazione);
    const QString errore = ComandoSistema::Esegui(comando);
    if (!errore.isEmpty())
        GestioneErrori::Segnala(QStringLiteral("WindowsShutDown"), routine, errore);
    else if (mobjLog)
        mobjLog->EventoLog(routine + QStringLiteral("> Richiesta accettata"), lgmInformazione);
}

} // namespace

void WinShutDown(bool Force)
{
    Richiedi(QStringLiteral("WinShutDown"), QStringLiteral("Comando spegnimento"), ComandoSistema::Spegnimento(), Force);
}

void WinReboot(bool Force)
{
    Richiedi(QStringLiteral("WinReboot"), QStringLiteral("Comando riavvio"), ComandoSistema::Riavvio(), Force);
}

void WinLogOff(bool Force)
{
    Richiedi(QStringLiteral("WinLogOff"), QStringLiteral("Comando disconnessione"), ComandoSistema::Disconnessione(),
             Force);
}

void WinExitDefault()
{
    cRegistry chiave;
    // 2 has no case of its own in the switch, so a key that does not open or a missing value ends
    // in a shutdown.
    qint32 impostazione = 2;
    if (chiave.OpenKey(QLatin1String(AreaImpostazioni::Organizzazione) + QLatin1Char('\\')
                           + AreaImpostazioni::SezioneProgramma(),
                       cRegistry::HKEY_CURRENT_USER))
        impostazione = chiave.GetLong(QStringLiteral("Shutdown Setting"), 2);
    switch (impostazione) {
    case 4: WinReboot(true); break;
    case 1: WinLogOff(true); break;
    case 16: break;
    default: WinShutDown(true); break;
    }
}

void Wait(qint32 lngMillisecondi)
{
    // Negative values are raised to 1 too, which keeps the cast to unsigned from turning them into
    // a huge sleep.
    QThread::msleep(ulong(qMax(1, lngMillisecondi)));
}
