#pragma once

#include <QObject>
#include <QSocketNotifier>

// SIGTERM and SIGHUP turned into a Qt signal on the main thread: the handler only writes a byte into a
// socket pair, which a notifier reads. One per process: the start-up makes it before its first window and hands
// it to each.
class SegnaliTerminazione : public QObject {
    Q_OBJECT
public:
    explicit SegnaliTerminazione(QObject* parent = nullptr);
    ~SegnaliTerminazione() override;

signals:
    void Richiesta(int segnale);

private:
    QSocketNotifier* m_notifier = nullptr;
};
