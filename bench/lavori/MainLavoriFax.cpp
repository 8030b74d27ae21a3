#include "bench/lavori/Lavori.h"

#include <cstdio>

int main(int argc, char** argv)
{
    QStringList argomenti;
    for (int i = 2; i < argc; ++i)
        argomenti << QString::fromLocal8Bit(argv[i]);
    const QString nome = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (nome == QLatin1String("preparazione-fax"))
        return Lavori::PreparazioneFax(argomenti);
    std::fprintf(stderr, "velmora_lavori_fax: lavoro sconosciuto '%s'\n", qPrintable(nome));
    return 2;
}
