#pragma once

#include <QHash>
#include <QStringList>
#include <chrono>
#include <optional>

// The print server's answers about its printers kept for a short time (a second unless told), for whoever asks the same thing many
// times in a row: the names of its queues and whether a queue accepts a value of an option. What could not be
// asked is not kept, so the next question goes to the server again.
class RisposteStampanti {
public:
    explicit RisposteStampanti(std::chrono::milliseconds durata = std::chrono::seconds(1)) : m_durata(durata) {}

    std::optional<QStringList> Elenco();
    std::optional<bool> Supporta(const QString& nome, const char* opzione, const QString& valore);

private:
    using Orologio = std::chrono::steady_clock;

    template <typename T>
    struct Risposta {
        T valore;
        Orologio::time_point ora;
    };
    template <typename T>
    bool Fresca(const Risposta<T>& risposta) const { return Orologio::now() - risposta.ora < m_durata; }

    std::chrono::milliseconds m_durata;

    std::optional<Risposta<QStringList>> m_elenco;
    QHash<QString, Risposta<bool>> m_supporta;
};
