// velmora_misura COMMAND [ARG...]: runs the command (its output thrown away) and prints what it took as
// "<wall seconds> <processor seconds> <peak resident KiB>", the processor time and memory of the command and of
// the children it waited for. A process of its own, small, so that what the command inherits of the measuring
// program does not count as the command's memory. Exits with the command's status.
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const auto inizio = std::chrono::steady_clock::now();
    const pid_t figlio = fork();
    if (figlio < 0)
        return 2;
    if (figlio == 0) {
        const int nulla = open("/dev/null", O_WRONLY);
        dup2(nulla, 1);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int stato = 0;
    rusage uso {};
    if (wait4(figlio, &stato, 0, &uso) != figlio)
        return 2;
    const double secondi = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    const auto tempo = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    std::printf("%.6f %.6f %ld\n", secondi, tempo(uso.ru_utime) + tempo(uso.ru_stime), uso.ru_maxrss);
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : 2;
}
