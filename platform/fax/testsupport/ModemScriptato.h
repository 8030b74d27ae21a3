#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <mutex>
#include <thread>

// A modem on a pseudo-terminal that answers each command line with what the script gives. After a reply that
// ends in CONNECT to AT+FDT it takes the page data up to DLE ETX, undoes the DLE doubling, keeps the page and
// answers the script's reply to the pseudo-command "<DATI>" (Class 2.0 pages end with DLE ',' or DLE '.'
// first, kept as the page's last byte).
class ModemScriptato {
public:
    using Copione = std::function<QByteArray(const QByteArray& comando)>;

    explicit ModemScriptato(Copione copione);
    ~ModemScriptato();
    ModemScriptato(const ModemScriptato&) = delete;
    ModemScriptato& operator=(const ModemScriptato&) = delete;

    QString Dispositivo() const { return m_dispositivo; }
    QList<QByteArray> Comandi() const;
    QList<QByteArray> Pagine() const;

private:
    void ciclo();
    void rispondi(const QByteArray& risposta);

    Copione m_copione;
    QString m_dispositivo;
    int m_master = -1;
    bool m_fermo = false;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_comandi;
    QList<QByteArray> m_pagine;
    std::thread m_thread;
};
