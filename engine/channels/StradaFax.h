#pragma once

#include "engine/document/EnumerazioniDocumento.h"

#include <QString>
#include <QtGlobal>

class MotoreFax;
class ObjDocumento;
class ObjFaxModem;

// The fax road's own object, one for the engine's whole life: the batch of a call filled from the fax queue and
// the outcomes of a call (each stamps the batch's documents, appends the modem's log to their ".frt" reports,
// raises ObjVelmoraTerminaFaxModem, moves them and empties the batch), with the count of modem errors in a row
// that suspends the fax-modem service.
class StradaFax {
public:
    explicit StradaFax(MotoreFax& motore) : m_motore(motore) {}
    StradaFax(const StradaFax&) = delete;
    StradaFax& operator=(const StradaFax&) = delete;

    // The part of the page being sent, as the progress event gives it, from the modem's status.
    static quint8 CalcolaPercentualePagina(qint32 lngCurrentStatus);
    // The engine's fax modem; nullptr without the component or a device.
    ObjFaxModem* FaxModemCorrente() const;

    // Fills the fax batch with every queued fax whose dial string with pauses is that one, in queue order.
    void AccodaFaxInTrasmissione(const QString& strNumeroFaxEsteso);

    void AnnullaFaxModem();
    // blnConsideraTentativoValido: the attempt counts (the batch's documents move on or wait for the next one).
    void InvioFaxFallito(bool blnConsideraTentativoValido, QString strDescrizioneErrore);
    void InvioFaxCompletato();

private:
    QString CartellaRapportiFax() const;   // created when missing
    void RapportoFax(ObjDocumento& documento, bool conOrari);
    void TerminaFaxModem(bool annullato);
    void SpostaFax(ObjDocumento& documento, enmStatoDocumento stato);
    void SalvaFax(ObjDocumento& documento);
    static void ContaEsitoFax(ObjDocumento& documento);   // a counted outcome: processed once more, both marks

    MotoreFax& m_motore;
    quint8 m_bytContatoreErroriModem = 0;
};
