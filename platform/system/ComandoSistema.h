#pragma once

#include <QString>
#include <QStringList>

// A system command run as an argument list (no shell), waited for, its outcome told.
namespace ComandoSistema {

// "" when the command ran and ended with 0; else why not, in Italian.
QString Esegui(const QStringList& comando);

// The orderly power requests through logind; none of them forces (other programs' inhibitors guard data).
QStringList Spegnimento();     // systemctl poweroff
QStringList Riavvio();         // systemctl reboot
QStringList Disconnessione();  // loginctl terminate-session <this session>

} // namespace ComandoSistema
