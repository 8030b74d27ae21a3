#pragma once

#include "platform/ftp/EsitoFtp.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

// Listings of a real folder (or one file) for LIST and NLST; hidden names (work files) and links are left out.
// And the other way: the plain files of a listing a server sent, with their sizes and dates.
namespace ElencoFtp {

QByteArray Lungo(const QString& reale);
QByteArray Nomi(const QString& reale, const QString& virtuale);

// An MLSD listing: its "type=file" entries; the times, given in UTC, in local time.
std::vector<VoceFtp> LeggiMlsd(const QByteArray& elenco);
// A LIST listing in the Unix form ("-rw-r--r-- 1 ftp ftp 123 Mar 05 14:07 nome", the year in place of the
// time for older files) or the DOS one ("03-05-01  02:07PM  123 nome"): its plain files, times as the server's
// local time. adesso decides the year of a date written without one (the last twelve months).
std::vector<VoceFtp> LeggiLungo(const QByteArray& elenco, const QDateTime& adesso);

} // namespace ElencoFtp
