#pragma once

#include <QString>

// The engine's hold on its working folder: an exclusive flock on "Velcore.lock" in it, kept for the engine's
// life, so that a second engine cannot empty the folder another engine works in.
class BloccoCartellaLavoro {
public:
    BloccoCartellaLavoro() = default;
    ~BloccoCartellaLavoro() { Rilascia(); }
    BloccoCartellaLavoro(const BloccoCartellaLavoro&) = delete;
    BloccoCartellaLavoro& operator=(const BloccoCartellaLavoro&) = delete;

    // False when another engine holds the folder or the lock file cannot be opened (a link is not followed).
    bool Blocca(const QString& cartella);
    void Rilascia();

private:
    int m_fd = -1;
};
