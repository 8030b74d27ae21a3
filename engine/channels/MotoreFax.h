#pragma once

#include "engine/queues/MotoreCode.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class StradaFax;

// What the fax road needs of the engine, besides the queues face: the road's own object (the batch, the modem
// and the outcomes of a call, engine/channels/StradaFax.h), the fax-modem component made again, and the events of
// a fax call. The fax turn, the line watch, the periodic fax jobs and the blocking send (CDatiFaxModem) take it
// by reference; a document's fax data reach it through the document (MotoreFaxDi).
class MotoreFax : public virtual MotoreCode {
public:
    virtual StradaFax& Strada() = 0;

    // The fax-modem component made again; trovato: a modem was found.
    virtual void InizializzaAppFaxModem(bool& trovato) = 0;

    virtual void GeneraObjVelmoraInizializzaFaxModem(qint32 FaxManJrStatoCorrente,
                                                     const QString& DescrizioneStatoCorrente,
                                                     bool& AnnullaFaxModem) = 0;
    virtual void GeneraObjVelmoraAvanzamentoFaxModem(qint32 FaxManJrStatoCorrente,
                                                     const QString& DescrizioneStatoCorrente, qint32 TotalePagine,
                                                     qint32 PaginaCorrenteAssoluta, qint32 PaginaCorrenteDocumento,
                                                     quint8 PercentualePaginaCorrenteDocumento,
                                                     ObjDocumento* objectDocumentoCorrente, bool& AnnullaFaxModem) = 0;
    virtual void GeneraObjVelmoraTerminaFaxModem(qint32 FaxManJrStatoCorrente, const QString& DescrizioneStatoCorrente,
                                                 qint32 CodiceErrore, const QString& DescrizioneErrore,
                                                 bool FaxModemAnnullato) = 0;
};

// The fax face behind a document's engine; nullptr when the document is not linked or after the stop.
inline std::shared_ptr<MotoreFax> MotoreFaxDi(const ObjDocumento& documento)
{
    return std::dynamic_pointer_cast<MotoreFax>(MotoreDi(documento));
}
