// A component library of the tests whose unregistration hangs until the file DISLEGO_PROVA_RILASCIO names
// exists; it writes "inizio <its file name>" and "fine <its file name>" to the file DISLEGO_PROVA_REGISTRO
// names.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <dlfcn.h>
#include <unistd.h>

namespace {

void Scrivi(const char* cosa)
{
    Dl_info info {};
    ::dladdr(reinterpret_cast<void*>(&Scrivi), &info);
    const char* nome = info.dli_fname ? std::strrchr(info.dli_fname, '/') : nullptr;
    if (const char* registro = std::getenv("DISLEGO_PROVA_REGISTRO")) {
        if (std::FILE* file = std::fopen(registro, "a")) {
            std::fprintf(file, "%s %s\n", cosa, nome ? nome + 1 : "?");
            std::fclose(file);
        }
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) long DllUnregisterServer()
{
    Scrivi("inizio");
    const char* rilascio = std::getenv("DISLEGO_PROVA_RILASCIO");
    while (rilascio && ::access(rilascio, F_OK) != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Scrivi("fine");
    return 0;
}
