/*
 * Declares the object through which the engine reports start-up, printing, PDF making, fax and
 * e-mail to the main window and asks, in the same call, whether to go on. For a service the calls
 * run start, progress, end: the start arms a pair of cancel boxes, progress copies the operator's
 * answer into the bool& parameter, and the end switches the pair off again. The pairs work even
 * when the monitor is hidden, so cancelling does not depend on the display.
 */
#pragma once

#include "common/LogTipiEventi.h"

#include <QString>
#include <QtGlobal>

// References and pointers are all this header needs of these three types, so code that calls into
// a document must include its full header itself.
class BlocchiGestore;
class ObjDocumento;
class ObjVelmora;

// The main window's handlers of the engine's start-up, stop and log lines, and of the start, progress and end
// of each delivery service: the monitor lines and bars, the cancel pairs and their answers.
class GestoriConsegna {
public:
    // Both arguments are kept as references, so the blocks and the engine must outlive this
    // object.
    GestoriConsegna(BlocchiGestore& blocchi, ObjVelmora& engine);

    void mobjctVelmora_ObjVelmoraInizializzazione(const QString& Messaggio, quint8 PercentualeAvanzamento);
    void mobjctVelmora_ObjVelmoraArresto(const QString& Messaggio, quint8 PercentualeAvanzamento);
    void mobjctVelmora_ObjVelmoraEventoLog(const QString& strLogBuffer, LogTipiEventi lgmTipoEvento);

    // AnnullaStampa keeps the caller's false while the operator has ticked nothing; the pair is
    // armed before the first page so that progress calls have something to read.
    void mobjctVelmora_ObjVelmoraInizializzaPrintServer(ObjDocumento* objectDocumento, bool& AnnullaStampa);
    void mobjctVelmora_ObjDocumentoAperturaJobDiStampa();
    // When PaginaCorrente equals the document's page count, the progress line is followed by a
    // "stampato su" line, which also becomes the label's final text.
    void mobjctVelmora_ObjDocumentoAvanzamentoStampa(qint32 PaginaCorrente, ObjDocumento* objectDocumento,
                                                     bool& AnnullaStampa);
    void mobjctVelmora_ObjVelmoraTerminaPrintServer(ObjDocumento* objectDocumento, const QString& ErroreStampa,
                                                    qint32 CodiceErroreStampa, bool Stampato);
    void mobjctVelmora_ObjDocumentoAvanzamentoStampaDiretta(qint32 KbStampati, qint32 KbTotali,
                                                            ObjDocumento* objectDocumento, bool& AnnullaStampa);

    void mobjctVelmora_ObjVelmoraInizializzaPDFServer(ObjDocumento* objectDocumento, bool& AnnullaCreazionePDF);
    void mobjctVelmora_ObjDocumentoAvanzamentoStampaAcrobat(qint32 PaginaCorrente, ObjDocumento* objectDocumento,
                                                            bool& AnnullaStampa);
    // With FilePdfCreato true the PDF pair stays armed; with false it is switched off here. In the
    // first case GestoriDocumento switches it off, on its file-created event or on a cancelled
    // wait.
    void mobjctVelmora_ObjVelmoraTerminaPDFServer(ObjDocumento* objectDocumento, const QString& ErrorePDF,
                                                  qint32 CodiceErrorePDF, bool FilePdfCreato);

    void mobjctVelmora_ObjVelmoraInizializzaFaxModem(qint32 FaxManJrStatoCorrente, const QString& DescrizioneStatoCorrente,
                                                     bool& AnnullaFaxModem);
    // With the monitor hidden the cancel answer is given even when objectDocumentoCorrente is
    // null.
    void mobjctVelmora_ObjVelmoraAvanzamentoFaxModem(qint32 FaxManJrStatoCorrente, const QString& DescrizioneStatoCorrente,
                                                     qint32 TotalePagine, qint32 PaginaCorrenteAssoluta,
                                                     qint32 PaginaCorrenteDocumento,
                                                     quint8 PercentualePaginaCorrenteDocumento,
                                                     ObjDocumento* objectDocumentoCorrente, bool& AnnullaFaxModem);
    void mobjctVelmora_ObjVelmoraTerminaFaxModem(qint32 FaxManJrStatoCorrente, const QString& DescrizioneStatoCorrente,
                                                 qint32 CodiceErrore, const QString& DescrizioneErrore,
                                                 bool FaxModemAnnullato);

    void mobjctVelmora_ObjVelmoraInizializzaEmailServer(bool& AnnullaInvioEmail);
    // The two byte counts are signed 16-bit values, so neither can carry more than 32767.
    void mobjctVelmora_ObjVelmoraAvanzamentoEmail(qint32 EmailInLista, qint32 EmailInCoda, qint32 EmailInTrasmissione,
                                                  qint32 EmailInviate, qint32 EmailRespinte,
                                                  ObjDocumento* objectDocumentoInTrasmissione, qint16 ByteDaInviare,
                                                  qint16 ByteInviati, bool& AnnullaInvioEmail);
    void mobjctVelmora_ObjVelmoraAvanzamentoRas(qint32 CodiceStatoConnessione, const QString& DescrizioneStatoConnessione,
                                                qint32 CodiceErroreConnessione,
                                                const QString& DescrizioneErroreConnessione, bool& AnnullaConnessione);
    void mobjctVelmora_ObjVelmoraTerminaEmailServer(const QString& ErroreEmailServer, qint32 CodiceErroreConnessione,
                                                    const QString& DescrizioneErroreConnessione);

    // The direct print's bar: while the total is above 32767 both values are divided by 10, rounded half to even.
    static void ScalaKb(qint32& inviati, qint32& totale);

private:
    void Avanzamento(const QString& etichetta, const QString& barra, const QString& testo, quint8 percentuale);

    BlocchiGestore& m_blocchi;
    ObjVelmora& m_engine;
};
