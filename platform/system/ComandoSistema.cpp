/*
 * Starts a program from an argument list, waits for it to end and turns the outcome into a
 * message, empty on success; the other functions build lists meant for Esegui and run nothing
 * themselves.
 */
#include "platform/system/ComandoSistema.h"

#include <QProcess>

namespace ComandoSistema {

QString Esegui(const QStringList& comando)
{
    if (comando.isEmpty() || comando.first().isEmpty())
        return QStringLiteral("comando non impostato");
    QProcess processo;
    // The child writes straight to this process's own output and error streams, so nothing is
    // captured for the message.
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.start(comando.first(), comando.mid(1));
    if (!processo.waitForStarted())
        return QStringLiteral("impossibile avviare '%1': %2").arg(comando.first(), processo.errorString());
    // -1 removes the time limit: the caller is blocked until the command ends.
    processo.waitForFinished(-1);
    if (processo.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("'%1' interrotto").arg(comando.first());
    if (processo.exitCode() != 0)
        return QStringLiteral("'%1' terminato con codice %2").arg(comando.first()).arg(processo.exitCode());
    return {};
}

QStringList Spegnimento()
{
    return {QStringLiteral("systemctl"), QStringLiteral("poweroff")};
}

QStringList Riavvio()
{
    return {QStringLiteral("systemctl"), QStringLiteral("reboot")};
}

QStringList Disconnessione()
{
    const QString sessione = qEnvironmentVariable("XDG_SESSION_ID");
    return {QStringLiteral("loginctl"), QStringLiteral("terminate-session"),
            sessione.isEmpty() ? QStringLiteral("self") : sessione};
}

} // namespace ComandoSistema
