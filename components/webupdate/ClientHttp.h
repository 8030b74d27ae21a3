#pragma once

#include "components/webupdate/ImpostazioniNovendo.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

// Fetches URLs into files in the background, over libcurl on a worker thread of its own: only http and https
// (redirects too), https with the server's certificate and name checked, a size limit per file and a limit
// on the time without data. Its events arrive on the owner's thread.
class ClientHttp : public QObject {
    Q_OBJECT
public:
    struct Richiesta {
        QString url;
        QString file;       // written without following a link in its place
        qint64 massimo = 0; // largest size taken
    };

    explicit ClientHttp(ImpostazioniNovendo impostazioni, QObject* parent = nullptr);
    ~ClientHttp() override;

    // Fetches the URLs in turn, each into its file; returns at once. The run stops at the first reply other
    // than 200 (Fine with its code) or the first failure (Error).
    void Scarica(QList<Richiesta> richieste);
    // Stops the run under way and waits for the worker: nothing more is written or reported for it.
    void Abort();
    bool Libero() const { return !m_inCorso; }
    // The URL being fetched (or fetched last).
    QString URL() const;

signals:
    void Progress(qint64 ricevuti, qint64 totale);
    void Fine(long codiceHttp);
    void Error(int numero, const QString& descrizione);

private:
    struct Trasferimento;
    void Lavora(QList<Richiesta> richieste, quint64 generazione);
    template <typename F>
    void Riporta(quint64 generazione, F evento);
    void Attendi();

    ImpostazioniNovendo m_impostazioni;
    bool m_inCorso = false;
    quint64 m_generazione = 0;
    std::atomic<bool> m_annulla{false};
    mutable std::mutex m_mutex;  // the URL the worker fetches
    QString m_url;
    void* m_multi = nullptr;
    std::thread m_thread;
};
