#pragma once

#include "common/LogTipiEventi.h"
#include "engine/document/EnumVelmora.h"
#include "engine/document/EnumerazioniDocumento.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class CComandiCaratteri;
class ObjLogs;
class ScritturaRaggruppata;

// What the import needs of the engine, its settings, its document list and the queued faxes. The engine
// object answers for itself (MotoreImportazioneVelmora, engine/server/ObjVelmoraImportazione.cpp); documents are
// named by their list key ("0" + Id).
class MotoreImportazione {
public:
    virtual ~MotoreImportazione() = default;

    // Engine state and busy flags.
    virtual bool ServerInizializzato() const = 0;
    virtual bool ServerOccupato() const = 0;
    virtual void setServerOccupato(bool valore) = 0;
    virtual bool ServerOccupatoInterno() const = 0;
    virtual void setServerOccupatoInterno(bool valore) = 0;
    virtual void GeneraObjDocumentStatoServer() = 0;
    virtual QString PercorsoApplicazione() const = 0;
    virtual ObjLogs* LogMotore() const = 0;
    virtual void setErroreVelmora(enmObjVelmoraError valore) = 0;
    // Between the steps of a long import: in asynchronous mode, the pending events and calls run (the busy
    // flags stay raised, so the engine's public operations refuse them).
    virtual void LasciaPassareEventi() = 0;

    // Settings read while documents are parsed.
    virtual qint32 StampaCedolinoFax() const = 0;     // enmStampaCedolinoFax: 0 never, 1 always, 2 as the document says
    virtual QString MailServer() const = 0;
    virtual CComandiCaratteri* ComandiCaratteri() const = 0;

    // The document list: the key test, and the hand-over of a private file of one type: its name (which the
    // file does not take on disk) and its bytes; false when the list refused the document (it logs why).
    virtual bool ExistsDocumento(const QString& chiave) const = 0;
    virtual bool ImportaFilePrivato(enmTipoDocumento tipo, const QString& strFilePrivato, const QByteArray& contenuto) = 0;
    // While set, the files of the documents filed go into gruppo, made durable when the import delivers it;
    // nullptr: each file is made durable as it is written.
    virtual void setScritturaRaggruppata(ScritturaRaggruppata* gruppo) = 0;

    // A listed document, for the command documents.
    virtual enmTipoDocumento TipoDocumento(const QString& chiave) const = 0;
    virtual enmStatoDocumento StatoDocumento(const QString& chiave) const = 0;
    virtual QString StatoDocumentoDesc(const QString& chiave) const = 0;
    virtual QString IdDocumento(const QString& chiave) const = 0;
    virtual void SpostaDocumentoIn(const QString& chiave, enmStatoDocumento stato) = 0;
    virtual void setErroreDocumento(const QString& chiave, const QString& testo) = 0;
    virtual void SalvaDocumento(const QString& chiave) = 0;
    virtual void EventoLogDocumento(const QString& chiave, const QString& testo, LogTipiEventi tipo) = 0;
    virtual void AzzeraOraRichiestaInizioInvio(const QString& chiave) = 0;

    // The fax call in progress: whether the fax is in its batch, and cancelling the call (the modem's cancel,
    // then the cancelled-fax outcome for the whole batch).
    virtual bool FaxInTrasmissione(const QString& chiave) const = 0;
    virtual void AnnullaFaxInTrasmissione() = 0;
};
