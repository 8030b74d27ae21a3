#pragma once

#include "engine/document/CContainer.h"

#include <QString>
#include <memory>

class ObjDocumento;

// The notification data of one document: whom to tell of its outcome, and whether that is still to be done.
class CDatiNotifica {
public:
    CDatiNotifica() = default;

    QString IndirizzoNotifica() const { return m_indirizzoNotifica; }
    bool Notificare() const { return m_notificare; }
    ObjDocumento* Container_ObjDocumento() const;

private:
    friend class ObjDocumento;
    friend class ColListaDocumenti;
    friend class TestataFileDocumento;

    void setIndirizzoNotifica(const QString& valore) { m_indirizzoNotifica = valore; }
    // Only a document with an address can be marked, so the address is set first.
    void setNotificare(bool valore) { m_notificare = !m_indirizzoNotifica.isEmpty() && valore; }
    void setContainer_ObjDocumento(ObjDocumento* documento);

    std::shared_ptr<CContainer> m_container;
    QString m_indirizzoNotifica;
    bool m_notificare = false;
};
