#pragma once

#include <QString>
#include <atomic>
#include <thread>

// A plain-socket SMTP server on a free loopback port and a thread of its own, fast enough not to bound the
// clients it measures: EHLO/HELO (no STARTTLS offered), MAIL, RCPT, DATA, RSET, NOOP, QUIT, one connection at
// a time. It keeps nothing of a message but checks it (a sender, a recipient, the end of data, a Subject and
// a PDF part) and counts the good ones and their bytes.
class SinkSmtpVeloce {
public:
    SinkSmtpVeloce();
    ~SinkSmtpVeloce();
    SinkSmtpVeloce(const SinkSmtpVeloce&) = delete;
    SinkSmtpVeloce& operator=(const SinkSmtpVeloce&) = delete;

    int Porta() const { return m_porta; }
    QString Server() const { return QStringLiteral("127.0.0.1:%1").arg(m_porta); }
    int Accettati() const { return m_accettati; }
    int Scartati() const { return m_scartati; }
    long long Byte() const { return m_byte; }
    // CPU seconds its thread has used so far.
    double SecondiCpu() const;

private:
    void Servi();
    void Sessione(int presa);

    int m_ascolto = -1;
    int m_porta = 0;
    std::atomic_bool m_fine = false;
    std::atomic_int m_accettati = 0;
    std::atomic_int m_scartati = 0;
    std::atomic_llong m_byte = 0;
    std::thread m_thread;
};
