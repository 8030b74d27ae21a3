#include "bench/lavori/Lavori.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

// The PDF job shows no widgets: its fonts and images need no more than a GUI application.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "pdf") == 0)
        return Lavori::Pdf(QCoreApplication::arguments().mid(2));
    if (argc > 1 && std::strcmp(argv[1], "prepara") == 0)
        return Lavori::PreparaPdf(QCoreApplication::arguments().mid(2));
    std::fprintf(stderr, "velmora_lavori_pdf: lavoro sconosciuto '%s'\n", argc > 1 ? argv[1] : "");
    return 2;
}
