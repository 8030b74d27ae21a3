#pragma once

#include "engine/queues/MotoreCode.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class RawPrintJob;

// What the print road needs of the engine, besides the queues face: the raw print job and the events of the
// print, PDF, direct-print and receipt jobs. The print turn, LavoroStampa, LavoroStampaDiretta, LavoroPdf and
// the receipts (CorniceCedolino) take it by reference; a document's print and e-mail data reach it through the
// document (MotoreStampaDi).
class MotoreStampa : public virtual MotoreCode {
public:
    // The raw print job of the start (nullptr before it).
    virtual RawPrintJob* PrintDirect() const = 0;

    virtual void GeneraObjVelmoraInizializzaPrintServer(ObjDocumento* objectDocumento, bool& AnnullaStampa) = 0;
    virtual void GeneraObjDocumentoAperturaJobDiStampa() = 0;
    virtual void GeneraObjVelmoraTerminaPrintServer(ObjDocumento* objectDocumento, const QString& ErroreStampa,
                                                    qint32 CodiceErroreStampa, bool Stampato) = 0;
    virtual void GeneraObjVelmoraInizializzaPDFServer(ObjDocumento* objectDocumento, bool& AnnullaCreazionePDF) = 0;
    virtual void GeneraObjDocumentoAvanzamentoStampaAcrobat(qint32 PaginaCorrente, ObjDocumento* objectDocumento,
                                                            bool& AnnullaStampa) = 0;
    virtual void GeneraObjVelmoraTerminaPDFServer(ObjDocumento* objectDocumento, const QString& ErrorePDF,
                                                  qint32 CodiceErrorePDF, bool FilePdfCreato) = 0;
    virtual void GeneraObjDocumentoAvanzamentoStampaDiretta(qint32 KbStampati, qint32 KbTotali,
                                                            ObjDocumento* objectDocumento, bool& AnnullaStampa) = 0;
    virtual void GeneraObjDocumentoStampaCedolino(ObjDocumento* objectDocumento) = 0;
    virtual void GeneraObjDocumentoStampaCopiaCartacea(ObjDocumento* objectDocumento) = 0;
};

// The print face behind a document's engine; nullptr when the document is not linked or after the stop.
inline std::shared_ptr<MotoreStampa> MotoreStampaDi(const ObjDocumento& documento)
{
    return std::dynamic_pointer_cast<MotoreStampa>(MotoreDi(documento));
}
