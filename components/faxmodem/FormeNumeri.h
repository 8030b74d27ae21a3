#pragma once

#include <QDateTime>
#include <QString>

// The number and date forms of the fax log lines.
namespace FormeNumeri {

// One blank before a number that is not negative.
inline QString ConSegno(qint64 n)
{
    return (n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n);
}

inline QString Semplice(qint64 n)
{
    return QString::number(n);
}

// "dd/mm/yyyy hh.nn.ss"
inline QString Adesso()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH.mm.ss"));
}

inline const QString& RigaStelle()
{
    static const QString riga(47, QLatin1Char('*'));
    return riga;
}

} // namespace FormeNumeri
