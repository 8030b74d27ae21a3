#pragma once

#include "engine/server/cycle/DatiCicloInterno.h"

#include <exception>
#include <memory>

class LavoriFaxPeriodici;
class ManutenzioneCode;
class MotoreCiclo;
class TurnoEmail;
class TurnoFax;
class TurnoNotifica;
class TurnoPeriodico;
class TurnoStampa;

// The engine's cycle: one run of passes at each tick of the engine's timer, each pass watching the fax line and
// the e-mail progress and then doing the work of its turn through the turn's own object. It lives with the engine
// object, and so do the values it keeps between ticks; each turn takes its face, and the values it uses, by
// reference.
class CicloInterno {
public:
    explicit CicloInterno(MotoreCiclo& motore);
    ~CicloInterno();

    CicloInterno(const CicloInterno&) = delete;
    CicloInterno& operator=(const CicloInterno&) = delete;

    void TimerServer_TimerEvent();

    DatiCicloInterno& Dati() { return m_dati; }
    TurnoStampa& Stampa() { return *m_stampa; }
    TurnoFax& Fax() { return *m_fax; }
    LavoriFaxPeriodici& FaxPeriodici() { return *m_faxPeriodici; }
    TurnoEmail& Email() { return *m_email; }
    TurnoNotifica& Notifica() { return *m_notifica; }
    TurnoPeriodico& Periodico() { return *m_periodico; }
    ManutenzioneCode& Manutenzione() { return *m_manutenzione; }

private:
    friend class ProvaObjVelmora;   // tests put turns of their own in place

    // After an unexpected failure inside a tick the engine goes back to running: the busy flags cleared, the
    // timer restarted unless the engine is paused.
    class Ripristino {
    public:
        explicit Ripristino(CicloInterno& ciclo) : m_ciclo(ciclo) {}
        ~Ripristino();
        Ripristino(const Ripristino&) = delete;
        Ripristino& operator=(const Ripristino&) = delete;

    private:
        CicloInterno& m_ciclo;
        int m_eccezioni = std::uncaught_exceptions();
    };

    void Tick();
    void Ripristina();
    // One pass; true when the run of passes ends.
    bool Giro();
    void TurnoLibero();
    void RiavviaTimer();

    MotoreCiclo& m_motore;
    DatiCicloInterno m_dati;
    std::unique_ptr<TurnoStampa> m_stampa;
    std::unique_ptr<TurnoFax> m_fax;
    std::unique_ptr<LavoriFaxPeriodici> m_faxPeriodici;
    std::unique_ptr<TurnoEmail> m_email;
    std::unique_ptr<TurnoNotifica> m_notifica;
    std::unique_ptr<TurnoPeriodico> m_periodico;
    std::unique_ptr<ManutenzioneCode> m_manutenzione;
};
