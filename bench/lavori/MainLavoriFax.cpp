/*
 * Passes the arguments after the job name to the fax job as a view of argv, without copying.
 */
#include "bench/lavori/PreparazioneFax.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "preparazione-fax") == 0)
        return Lavori::PreparazioneFax({argv + 2, size_t(argc - 2)});
    std::fprintf(stderr, "velmora_lavori_fax: lavoro sconosciuto '%s'\n", argc > 1 ? argv[1] : "");
    return 2;
}
