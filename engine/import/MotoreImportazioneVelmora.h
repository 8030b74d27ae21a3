/*
 * Passes each call the import makes on to the engine object and to the settings, document list,
 * fax queue and fax channel reached through it. The only state held is the engine reference: the
 * list and the documents are looked up again on each call, so a key can be kept across calls
 * without holding a pointer to its document. The calls that act on one document dereference that
 * lookup directly, which makes a listed key their precondition; ExistsDocumento is the test to run
 * first.
 */
#pragma once

// Included only by ObjVelmora.cpp: the members below use engine-internal members of ObjVelmora,
// ColListaDocumenti, ObjDocumento and CDatiFaxModem, which name this class a friend.

#include "common/VelmoraError.h"
#include "components/faxmodem/ObjFaxModem.h"
#include "components/log/ObjLogs.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/MotoreFax.h"
#include "engine/channels/StradaFax.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ObjDocumento.h"
#include "engine/import/MotoreImportazione.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CodeDocumenti.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"

#include <QCoreApplication>

// The engine object as the import sees it.
class MotoreImportazioneVelmora final : public MotoreImportazione {
public:
    // The engine is neither copied nor owned, so it must outlive this object.
    explicit MotoreImportazioneVelmora(ObjVelmora& engine) : m_engine(engine) {}

    bool ServerInizializzato() const override { return m_engine.ServerInizializzato(); }
    bool ServerOccupato() const override { return m_engine.ServerOccupato(); }
    void setServerOccupato(bool valore) override { m_engine.setServerOccupato(valore); }
    bool ServerOccupatoInterno() const override { return m_engine.ServerOccupatoInterno(); }
    void setServerOccupatoInterno(bool valore) override { m_engine.setServerOccupatoInterno(valore); }
    void GeneraObjDocumentStatoServer() override { m_engine.GeneraObjVelmoraStatoServer(); }
    QString PercorsoApplicazione() const override { return m_engine.PercorsoApplicazione(); }
    ObjLogs* LogMotore() const override { return m_engine.objLog(); }
    void setErroreVelmora(enmObjVelmoraError valore) override { m_engine.setErroreVelmora(valore); }
    // In synchronous mode this does nothing. Otherwise the pending events run here, on the calling
    // thread, before the import goes on, so engine or document state read before this call may
    // have changed when it returns.
    void LasciaPassareEventi() override
    {
        if (m_engine.ModoAsincrono())
            QCoreApplication::processEvents();
    }

    qint32 StampaCedolinoFax() const override { return m_engine.ProprietaFax()->StampaCedolinoFax(); }
    QString MailServer() const override { return m_engine.ProprietaEmail()->MailServer(); }
    CComandiCaratteri* ComandiCaratteri() const override { return m_engine.ComandiCaratteri(); }

    bool ExistsDocumento(const QString& chiave) const override { return Lista().ExistsDocumento(chiave); }
    // The type selects the list's own import function, and a null document from it becomes false.
    // A type other than fax, print or e-mail gives false without reaching the list.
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
    // An empty string is what clears the requested start time. No save is called here;
    // SalvaDocumento is a separate call.
    void AzzeraOraRichiestaInizioInvio(const QString& chiave) override
    {
        Documento(chiave).DatiFaxModem()->setOraRichiestaInizioInvio(QString());
    }

    // The question goes to the batch of the fax queue, not to the document list, so no document is
    // dereferenced for this key.
    bool FaxInTrasmissione(const QString& chiave) const override
    {
        return m_engine.ListaFax()->FaxInTrasm()->ExistsDocumento(chiave);
    }
    // The call is cancelled and its batch settled as cancelled at once.
    void AnnullaFaxInTrasmissione() override
    {
        // Without a current modem there is nothing to hang up, but the batch below is still
        // settled.
        if (ObjFaxModem* modem = m_engine.Fax().Strada().FaxModemCorrente())
            modem->CancelFax();
        m_engine.Fax().Strada().AnnullaFaxModem();
    }

private:
    ColListaDocumenti& Lista() const { return *m_engine.ListaDocumenti(); }
    // The lookup result is dereferenced with no null test: callers pass the key of a listed
    // document.
    ObjDocumento& Documento(const QString& chiave) const { return *Lista().ItemDocumento(chiave); }

    ObjVelmora& m_engine;
};
