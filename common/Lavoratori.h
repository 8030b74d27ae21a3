#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Threads kept for the whole process that help the calling thread with work split in parts, without a thread
// made and ended for each piece.
class Lavoratori {
public:
    // The process's own: as many threads as the other cores, up to three (made the first time).
    static Lavoratori& Processo();

    explicit Lavoratori(int quanti);
    ~Lavoratori();
    Lavoratori(const Lavoratori&) = delete;
    Lavoratori& operator=(const Lavoratori&) = delete;

    int Quanti() const { return int(m_thread.size()); }

    // Runs parte(0) to parte(parti - 1), each once, on the calling thread and on the threads free meanwhile, and
    // returns when all are done: a busy machine costs no waiting for a thread, which finds no part left when it
    // comes late. The first exception a part throws is thrown here once all are done.
    void Dividi(int parti, const std::function<void(int)>& parte);
    // Runs compito on volte of the threads (as many as are free), without waiting for it.
    void Affida(const std::function<void()>& compito, int volte = 1);

private:
    void Ciclo();

    std::mutex m_mutex;
    std::condition_variable m_segnale;
    std::deque<std::function<void()>> m_compiti;
    bool m_fine = false;
    std::vector<std::thread> m_thread;
};
