/*
 * Decides whether an entry's data may be written, by accepting known shapes and refusing the rest.
 * Controlla tests name, device, speed and number in that order and returns the first reason.
 */
#include "platform/dialup/DatiVoce.h"

#include <QRegularExpression>

namespace {

bool DispositivoValido(const QString& dispositivo)
{
    // No path component may start with a dot, so "/dev/../etc/shadow" fails, while
    // "/dev/serial/by-id/usb-1.0" passes.
    static const QRegularExpression forma(QStringLiteral("^/dev/[A-Za-z0-9_]+(/[A-Za-z0-9_][A-Za-z0-9_.-]*)*$"));
    return forma.match(dispositivo).hasMatch();
}

bool VelocitaValida(const QString& velocita)
{
    bool numero = false;
    const int valore = velocita.toInt(&numero);
    // Comparing with the number written back refuses "0115200" and "+115200", which toInt accepts.
    return numero && valore >= 300 && valore <= 4000000 && velocita == QString::number(valore);
}

} // namespace

bool NomeVoceValido(const QString& nome)
{
    if (nome.isEmpty() || nome.size() > 64 || nome.startsWith(QLatin1Char('-')) || nome.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : nome) {
        if (c == QLatin1Char('/') || c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool NumeroValido(const QString& numero)
{
    static const QRegularExpression forma(QStringLiteral("^[0-9*#,WwPpTt!@]+$"));
    return forma.match(numero).hasMatch();
}

QString DatiVoce::Controlla() const
{
    // A "+" is valid in existing names, but not in those we write.
    if (!NomeVoceValido(Nome) || Nome.contains(QLatin1Char('+')))
        return QStringLiteral("Entry Name Not Valid");
    if (!DispositivoValido(Dispositivo))
        return QStringLiteral("Device Not Valid");
    if (!VelocitaValida(Velocita))
        return QStringLiteral("Speed Not Valid");
    if (!NumeroValido(Numero))
        return QStringLiteral("Phone Number Not Valid");
    return {};
}
