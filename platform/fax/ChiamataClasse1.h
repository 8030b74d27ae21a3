/*
 * Declares a fax call whose base class calls trasmetti to do the sending. Public callbacks fill a
 * queue of actions, private steps consume it, and a listening state tells how the modem's next
 * bytes must be read.
 */
#pragma once

#include "platform/fax/ChiamataFax.h"

#include <QByteArray>
#include <chrono>
#include <deque>

typedef struct t30_state_s t30_state_t;

// A Class 1 call: spandsp's T.30 engine drives the modem through AT+FTH/FRH/FTM/FTS, with DLE framing, and its
// timers follow the monotonic clock.
class ChiamataClasse1 final : public ChiamataFax {
public:
    using ChiamataFax::ChiamataFax;
    ~ChiamataClasse1() override;

    // spandsp's callbacks
    void richiestaRicezione(int modem, bool hdlc);
    void richiestaTrasmissione(int modem, int bitRate, int parametro, bool hdlc);
    void frameDaInviare(const uint8_t* frame, int lunghezza);
    void faseB();
    void faseD();
    void faseE(int esito);

private:
    // One queued request. bitRate and parametro matter only for Trasmetti, and frame only for
    // Frame, where an empty one closes the transmission.
    struct Azione {
        enum Tipo { Ricevi, Trasmetti, Frame } tipo = Ricevi;
        int modem = 0;
        int bitRate = 0;
        int parametro = 0;
        QByteArray frame;
    };
    // Chiamata awaits the reply to the dial, AttesaConnect the carrier after AT+FRH=3, and Frame
    // the bytes of a frame up to DLE ETX.
    enum class Ascolto { Nessuno, Chiamata, AttesaConnect, Frame };

    int trasmetti() override;
    bool esegui(const Azione& azione);
    bool inviaFrame(const QByteArray& frame);
    bool inviaDati(int modem, int bitRate, bool corto);
    bool pausa(int millisecondi);
    bool avviaAscolto();
    bool interrompiAscolto();
    bool ascolta();
    bool consegnaFrame();
    void aggiornaTimer();
    bool fallisci(int errore);

    t30_state_t* m_t30 = nullptr;
    std::deque<Azione> m_azioni;
    Ascolto m_ascolto = Ascolto::Nessuno;
    // A reception is wanted but not yet started.
    bool m_ricezioneRichiesta = false;
    QByteArray m_ricevuto;
    bool m_dle = false;
    bool m_prossimoTcf = false;
    bool m_fine = false;
    int m_errore = 0;
    // Negative until phase E supplies a result.
    int m_esitoT30 = -1;
    int m_paginaCorrente = 0;
    std::chrono::steady_clock::time_point m_orologio;
};
