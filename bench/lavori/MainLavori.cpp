/*
 * Runs the job named by the first argument and returns its result as the exit code, or 2 for an
 * unknown name.
 */
#include "bench/lavori/Lavori.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // mid(2) skips the program and job names; it gives an empty list when nothing follows them.
    const QStringList argomenti = QCoreApplication::arguments().mid(2);
    const QString nome = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (nome == QLatin1String("pagine-fax"))
        return Lavori::PagineFax(argomenti);
    std::fprintf(stderr, "velmora_lavori: lavoro sconosciuto '%s'\n", qPrintable(nome));
    return 2;
}
