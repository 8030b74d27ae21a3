#pragma once

#include "engine/document/CContainer.h"

#include <QString>
#include <memory>

class ObjDocumento;
class MotoreCode;

// The notification data of one document: whom to tell of its outcome, and whether that is still to be done.
class CDatiNotifica {
public:
    CDatiNotifica() = default;

    // Tells the document's outcome to NotificaUtente, else to IndirizzoNotifica; True when the notice went out.
    bool NotificaDocumento(const QString& NotificaUtente = QString());
    QString IndirizzoNotifica() const { return m_indirizzoNotifica; }
    bool Notificare() const { return m_notificare; }
    ObjDocumento* Container_ObjDocumento() const;

private:
    friend class CProprietaNotifica;
    friend class ProvaNotifica;  // test access (engine/queues/testsupport)
    friend class ObjDocumento;
    friend class ColListaDocumenti;
    friend class TestataFileDocumento;

    void setIndirizzoNotifica(const QString& valore) { m_indirizzoNotifica = valore; }
    // Only a document with an address can be marked, so the address is set first.
    void setNotificare(bool valore) { m_notificare = !m_indirizzoNotifica.isEmpty() && valore; }
    void setContainer_ObjDocumento(ObjDocumento* documento);

    // A refusal is the document's (no address, or its recipient refused): it is logged, reported and unmarked,
    // and the other documents go on. Only a failure of the way to the server is Fallita.
    enum class EsitoNotifica { Notificato, Rifiutato, Fallita };
    EsitoNotifica NotificaDocumentoEsito(const QString& NotificaUtente);
    EsitoNotifica notifica(ObjDocumento& documento, MotoreCode& motore, const QString& indirizzo);
    void rifiuta(ObjDocumento& documento, MotoreCode& motore);

    std::shared_ptr<CContainer> m_container;
    QString m_indirizzoNotifica;
    bool m_notificare = false;
};
