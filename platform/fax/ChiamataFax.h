#pragma once

#include "platform/fax/CanaleAt.h"
#include "platform/fax/PortaSeriale.h"
#include "platform/fax/RecordStatoFax.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// What one call needs: the device, the fax class, the operator's modem strings, the fax file and the number.
struct ParametriChiamata {
    QString dispositivo;
    int classe = 1;                // 1, 2 or 3 (class 2.0)
    QByteArray inizializzazione;   // sent after the reset, one command line
    QByteArray reset;              // empty: "ATZ"
    QString fileFax;               // a multi-page G3 TIFF, already open (a /proc/self/fd path is fine)
    QByteArray numero;             // already reduced to dial characters
    int risoluzione = 1;
    std::chrono::milliseconds rispostaModem {5000};   // bound of every command reply
};

class StreamFax;

// One fax call from the opening of the port to the hang-up, run on the caller's thread. The events go to the
// receiver as they happen; the end is always the end-time event and then the completed-fax event.
class ChiamataFax {
public:
    ChiamataFax(ParametriChiamata parametri, EventiFax& eventi, std::atomic<bool>& annulla);
    virtual ~ChiamataFax();

    void Esegui();
    // Called once the line is free, just before the end events.
    std::function<void()> primaDellaFine;

protected:
    // The class's own part from the dial to the hang-up; returns the error code (0 when the fax went out).
    virtual int trasmetti() = 0;

    void stato(int codice);
    void pagina(int completate);
    void parametriNegoziati(qint32 velocita, int risoluzione, const QString& idRemoto);
    void testoModem(const QString& testo);
    // The stream a page goes out in: T.4 bits from the fax file in the coding asked for, first bit lowest.
    QByteArray datiPagina(int pagina, bool dueD);
    bool annullato() const { return m_annulla.load(); }
    // Bytes of each page as stored in the fax file: the measure of a page's progress.
    const std::vector<qint64>& bytePagine() const { return m_bytePagine; }
    void setRemotoHaRisposto() { m_remotoHaRisposto = true; }
    bool remotoHaRisposto() const { return m_remotoHaRisposto; }
    // The error of a reply that ended the call unexpectedly.
    int erroreRisposta(const CanaleAt::Risposta& risposta) const;

    ParametriChiamata m_parametri;
    PortaSeriale m_porta;
    CanaleAt m_at {m_porta};
    RecordStatoFax m_record;

private:
    int prepara();
    void riaggancia();
    void emetti(int tipo);

    EventiFax& m_eventi;
    std::atomic<bool>& m_annulla;
    std::vector<qint64> m_bytePagine;
    std::unique_ptr<StreamFax> m_stream;   // the fax file read page after page
    bool m_remotoHaRisposto = false;
};
