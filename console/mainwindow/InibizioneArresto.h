#pragma once

#include <QObject>

// Where logind runs, a delay inhibitor on the machine's shutdown, held from the load to the end of the orderly
// close: the shutdown waits (as long as logind allows) while the console closes, and its announcement is a
// request to close. Without logind nothing is held and nothing is announced.
class InibizioneArresto : public QObject {
    Q_OBJECT
public:
    explicit InibizioneArresto(QObject* parent = nullptr);
    ~InibizioneArresto() override;

    bool Attiva() const { return m_fd >= 0; }
    // The machine may go on: the inhibitor is let go.
    void Rilascia();

signals:
    void Arresto();

private slots:
    void PrepareForShutdown(bool inizio);

private:
    int m_fd = -1;
};
