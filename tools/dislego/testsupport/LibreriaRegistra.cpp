// A component library of the tests whose unregistration writes "DllUnregisterServer <its file name>" to the
// file DISLEGO_PROVA_REGISTRO names.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>

extern "C" __attribute__((visibility("default"))) long DllUnregisterServer()
{
    Dl_info info {};
    ::dladdr(reinterpret_cast<void*>(&DllUnregisterServer), &info);
    const char* nome = info.dli_fname ? std::strrchr(info.dli_fname, '/') : nullptr;
    if (const char* registro = std::getenv("DISLEGO_PROVA_REGISTRO")) {
        if (std::FILE* file = std::fopen(registro, "a")) {
            std::fprintf(file, "DllUnregisterServer %s\n", nome ? nome + 1 : "?");
            std::fclose(file);
        }
    }
    return 0;
}
