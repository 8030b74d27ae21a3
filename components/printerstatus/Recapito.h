#pragma once

#include <QObject>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <mutex>

// Runs work on a worker thread and hands its result to a function on the thread of the receiving object.
// Once the Recapito is gone (with its receiver), results still on their way are dropped: nothing is ever
// delivered to a released object.
class Recapito {
public:
    explicit Recapito(QObject* destinatario) : m_stato(std::make_shared<Stato>(destinatario)) {}
    ~Recapito()
    {
        const std::lock_guard blocco(m_stato->mutex);
        m_stato->destinatario = nullptr;
    }
    Recapito(const Recapito&) = delete;
    Recapito& operator=(const Recapito&) = delete;

    template <typename Risultato>
    void Esegui(std::function<Risultato()> lavoro, std::function<void(const Risultato&)> consegna)
    {
        QThreadPool::globalInstance()->start([stato = m_stato, lavoro = std::move(lavoro),
                                              consegna = std::move(consegna)]() mutable {
            Risultato risultato = lavoro();
            // held while posting: the receiver cannot go away in between, and once it has gone its posted
            // events go with it
            const std::lock_guard blocco(stato->mutex);
            if (stato->destinatario)
                QMetaObject::invokeMethod(
                    stato->destinatario,
                    [consegna = std::move(consegna), risultato = std::move(risultato)] { consegna(risultato); },
                    Qt::QueuedConnection);
        });
    }

private:
    struct Stato {
        explicit Stato(QObject* d) : destinatario(d) {}
        std::mutex mutex;
        QObject* destinatario;
    };
    std::shared_ptr<Stato> m_stato;
};
