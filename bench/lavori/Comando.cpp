/*
 * Builds the command that starts a job's program from the running executable's own folder.
 */
#include "bench/lavori/Lavori.h"

#include <QCoreApplication>

QStringList Lavori::Comando(const QString& programma, const QString& nome, const QStringList& argomenti)
{
    return QStringList {QCoreApplication::applicationDirPath() + QLatin1Char('/') + programma, nome} + argomenti;
}
