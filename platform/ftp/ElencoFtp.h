#pragma once

#include <QByteArray>
#include <QString>

// Listings of a real folder (or one file) for LIST and NLST; hidden names (work files) and links are left out.
namespace ElencoFtp {

QByteArray Lungo(const QString& reale);
QByteArray Nomi(const QString& reale, const QString& virtuale);

} // namespace ElencoFtp
