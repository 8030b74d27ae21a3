#pragma once

#include "engine/queues/MotoreCode.h"

#include <QString>
#include <QtGlobal>

// What the e-mail road needs of the engine, besides the queues face: the e-mail component handed the dial-up
// settings again before a send, and the events of the PDF wait, the send and the dial-up connection. The e-mail
// turn takes it by reference.
class MotoreEmail : public virtual MotoreCode {
public:
    // Hands the dial-up settings, the report folder and the CA file to the e-mail component.
    virtual void InizializzaAppEmailServer() = 0;

    virtual void GeneraObjVelmoraInAttesaPDF(ObjDocumento* objectDocumento, bool& AnnullaCreazionePDF) = 0;
    virtual void GeneraObjDocumentoFilePdfCreato(ObjDocumento* objectDocumento) = 0;
    virtual void GeneraObjVelmoraInizializzaEmailServer(bool& AnnullaInvioEmail) = 0;
    virtual void GeneraObjVelmoraAvanzamentoEmail(qint32 EmailInLista, qint32 EmailInCoda, qint32 EmailInTrasmissione,
                                                  qint32 EmailInviate, qint32 EmailRespinte,
                                                  ObjDocumento* objectDocumentoInTrasmissione, qint16 ByteDaInviare,
                                                  qint16 ByteInviati, bool& AnnullaInvioEmail) = 0;
    virtual void GeneraObjVelmoraTerminaEmailServer(const QString& ErroreEmailServer, qint32 CodiceErroreConnessione,
                                                    const QString& DescrizioneErroreConnessione) = 0;
    virtual void GeneraObjVelmoraAvanzamentoRas(qint32 CodiceStatoConnessione,
                                                const QString& DescrizioneStatoConnessione,
                                                qint32 CodiceErroreConnessione,
                                                const QString& DescrizioneErroreConnessione,
                                                bool& AnnullaConnessione) = 0;
};
