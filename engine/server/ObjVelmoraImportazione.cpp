// The import's face of the engine object (engine/import/MotoreImportazione.h) and the engine's import of a file.
#include "engine/server/ObjVelmoraFacce.h"

#include "common/VelmoraError.h"
#include "components/faxmodem/ObjFaxModem.h"
#include "components/log/ObjLogs.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/StradaFax.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ObjDocumento.h"
#include "engine/import/ImportazioneEvl.h"
#include "engine/import/MotoreImportazione.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CodeDocumenti.h"
#include "engine/queues/ColListaFax.h"

#include <QCoreApplication>

// Its members use engine-internal members of ColListaDocumenti, ObjDocumento and CDatiFaxModem, which name this
// class a friend.
// The engine object as the import sees it, on its fax face (the queues and document faces within it).
class MotoreImportazioneVelmora final : public MotoreImportazione {
public:
    // The adapter keeps a reference and owns nothing, so the engine face passed in must outlive
    // it.
    explicit MotoreImportazioneVelmora(MotoreFax& motore) : m_motore(motore) {}

    bool ServerInizializzato() const override { return m_motore.ServerInizializzato(); }
    bool ServerOccupato() const override { return m_motore.ServerOccupato(); }
    void setServerOccupato(bool valore) override { m_motore.setServerOccupato(valore); }
    bool ServerOccupatoInterno() const override { return m_motore.ServerOccupatoInterno(); }
    void setServerOccupatoInterno(bool valore) override { m_motore.setServerOccupatoInterno(valore); }
    // The forwarded call has a different name on the engine side: the import asks for
    // GeneraObjDocumentStatoServer and the engine raises its state through
    // GeneraObjVelmoraStatoServer.
    void GeneraObjDocumentStatoServer() override { m_motore.GeneraObjVelmoraStatoServer(); }
    QString PercorsoApplicazione() const override { return m_motore.PercorsoApplicazione(); }
    ObjLogs* LogMotore() const override { return m_motore.LogMotore(); }
    void setErroreVelmora(enmObjVelmoraError valore) override { m_motore.setErroreVelmora(valore); }
    // Pending Qt events are handled here only when ModoAsincrono is on. Handlers can then run in
    // the middle of an import, so state read before this call may have changed after it; in
    // synchronous mode the call does nothing.
    void LasciaPassareEventi() override
    {
        if (m_motore.ModoAsincrono())
            QCoreApplication::processEvents();
    }

    qint32 StampaCedolinoFax() const override { return m_motore.ProprietaFax()->StampaCedolinoFax(); }
    QString MailServer() const override { return m_motore.ProprietaEmail()->MailServer(); }
    CComandiCaratteri* ComandiCaratteri() const override { return m_motore.ComandiCaratteri(); }

    bool ExistsDocumento(const QString& chiave) const override { return Lista().ExistsDocumento(chiave); }
    // Picks the list's import routine by document type and reduces the returned document pointer
    // to a yes or no: a null pointer becomes false. A type other than fax, print or email, such as
    // a command, also gives false without touching the list, so the caller cannot tell the two
    // cases apart from the result.
    bool ImportaFilePrivato(enmTipoDocumento tipo, const QString& strFilePrivato, const QByteArray& contenuto) override
    {
        if (tipo == vltdFax)
            return Lista().ImportaFileFaxPrivato(strFilePrivato, contenuto) != nullptr;
        if (tipo == vltdStampa)
            return Lista().ImportaFileStampaPrivato(strFilePrivato, contenuto) != nullptr;
        if (tipo == vltdEmail)
            return Lista().ImportaFileEmailPrivato(strFilePrivato, contenuto) != nullptr;
        return false;
    }

    void setScritturaRaggruppata(ScritturaRaggruppata* gruppo) override { Lista().setScritturaRaggruppata(gruppo); }

    enmTipoDocumento TipoDocumento(const QString& chiave) const override { return Documento(chiave).TipoDocumento(); }
    enmStatoDocumento StatoDocumento(const QString& chiave) const override { return Documento(chiave).StatoDocumento(); }
    QString StatoDocumentoDesc(const QString& chiave) const override { return Documento(chiave).StatoDocumentoDesc(); }
    QString IdDocumento(const QString& chiave) const override { return Documento(chiave).IdDocumento(); }
    void SpostaDocumentoIn(const QString& chiave, enmStatoDocumento stato) override
    {
        Documento(chiave).SpostaDocumentoIn(stato);
    }
    void setErroreDocumento(const QString& chiave, const QString& testo) override
    {
        Documento(chiave).setErroreDocumento(testo);
    }
    void SalvaDocumento(const QString& chiave) override { Documento(chiave).SalvaDocumento(); }
    void EventoLogDocumento(const QString& chiave, const QString& testo, LogTipiEventi tipo) override
    {
        Documento(chiave).LogDocumento()->EventoLog(testo, tipo);
    }
    void AzzeraOraRichiestaInizioInvio(const QString& chiave) override
    {
        // A null QString clears the requested start time of the sending.
        Documento(chiave).DatiFaxModem()->setOraRichiestaInizioInvio(QString());
    }

    bool FaxInTrasmissione(const QString& chiave) const override
    {
        // The answer comes from membership in the FaxInTrasm queue, not from the document's own
        // state.
        return m_motore.ListaFax()->FaxInTrasm()->ExistsDocumento(chiave);
    }
    // The call is cancelled and its batch settled as cancelled at once.
    void AnnullaFaxInTrasmissione() override
    {
        // There may be no current modem, so CancelFax is guarded. AnnullaFaxModem on the road runs
        // in both cases, and after the modem has been told to cancel.
        if (ObjFaxModem* modem = m_motore.Strada().FaxModemCorrente())
            modem->CancelFax();
        m_motore.Strada().AnnullaFaxModem();
    }

private:
    ColListaDocumenti& Lista() const { return *m_motore.ListaDocumenti(); }
    // The key is looked up again on every call and no document pointer is kept between calls, so a
    // document moved or removed meanwhile leaves nothing stale here. The result is dereferenced
    // directly: callers must pass a key that the list holds, which ExistsDocumento can tell them
    // beforehand.
    ObjDocumento& Documento(const QString& chiave) const { return *Lista().ItemDocumento(chiave); }

    MotoreFax& m_motore;
};

// The adapter and the importer are built on the stack for this one call, so no import state
// carries over from one file to the next in these objects. The conteggio pointer is handed on as
// received.
enmEsitoImportazione ObjVelmora::ImportaFileEvl(const QString& strNomeFileEsterno, ConteggioImportazione* conteggio)
{
    MotoreImportazioneVelmora motore(Fax());
    return ImportazioneEvl(motore).ImportaFileEvl(strNomeFileEsterno, conteggio);
}
