#pragma once

#include "common/LogTipiEventi.h"

class QString;
class ObjFaxModem;
class MotoreFax;
struct DatiCicloInterno;

// The cycle's watch of a fax call placed by the fax turn: the snapshot once per tick counts the ticks without
// change; the watch at each pass reports the progress, carries out the client's cancel, cancels and then gives
// up a call that stopped moving, and settles the outcome once the modem has left the call. Both do nothing
// unless the batch holds a document and the fax-modem service is enabled.
class SorveglianzaLineaFax {
public:
    SorveglianzaLineaFax(MotoreFax& motore, DatiCicloInterno& dati) : m_motore(motore), m_dati(dati) {}

    void FotografiaLinea();
    void SorveglianzaLinea();

private:
    bool Attiva() const;
    ObjFaxModem* Modem() const;
    // A line to the engine log and to the log of every document of the batch.
    void Log(const QString& testo, LogTipiEventi tipo) const;
    void Bloccata(ObjFaxModem& modem);
    void InChiamata(ObjFaxModem& modem);
    void Esito(ObjFaxModem& modem);
    void RicreaComponente();

    MotoreFax& m_motore;
    DatiCicloInterno& m_dati;
};
