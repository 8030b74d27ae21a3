#pragma once

#include <QHash>
#include <QStringList>
#include <chrono>
#include <optional>

// The print server's answers about its printers kept for a second at most, for whoever asks the same thing many
// times in a row: the names of its queues and whether a queue accepts a value of an option. What could not be
// asked is not kept, so the next question goes to the server again.
class RisposteStampanti {
public:
    std::optional<QStringList> Elenco();
    std::optional<bool> Supporta(const QString& nome, const char* opzione, const QString& valore);

private:
    using Orologio = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds Durata{1000};

    template <typename T>
    struct Risposta {
        T valore;
        Orologio::time_point ora;
        bool Fresca() const { return Orologio::now() - ora < Durata; }
    };

    std::optional<Risposta<QStringList>> m_elenco;
    QHash<QString, Risposta<bool>> m_supporta;
};
