#pragma once

#include "engine/document/MotoreDocumenti.h"

#include <QString>
#include <memory>

class CProprietaEmail;
class CProprietaFax;
class CProprietaNotifica;
class CProprietaRAS;
class CProprietaStampa;
class ColListaDocumenti;
class ColListaEmail;
class ColListaFax;
class ColListaStampe;
class ObjAppFaxModem;
class ObjEmailServer;
class ObjInfoStampanti;

// What the channel lists, their queues, the service settings, the per-document notification and the roads need
// of the engine, besides the document face: the document list and the three channel lists, the settings, the
// engine's components and the events raised from here. Each answers what the engine holds now: nullptr before
// the start made it or after the stop released it. The engine object answers it (engine/server); the lists and
// settings hold it from the start to the stop (std::weak_ptr), a document's parts reach it through the document
// (MotoreCodeDi).
class MotoreCode : public virtual MotoreDocumenti {
public:
    // The list of every document, and the channel lists.
    virtual ColListaDocumenti* ListaDocumenti() const = 0;
    virtual ColListaFax* ListaFax() const = 0;
    virtual ColListaEmail* ListaEmail() const = 0;
    virtual ColListaStampe* ListaStampe() const = 0;

    // The service settings.
    virtual CProprietaFax* ProprietaFax() const = 0;
    virtual CProprietaEmail* ProprietaEmail() const = 0;
    virtual CProprietaStampa* ProprietaStampa() const = 0;
    virtual CProprietaNotifica* ProprietaNotifica() const = 0;
    virtual CProprietaRAS* ProprietaRAS() const = 0;

    // The components: the fax-modem application, the e-mail server, the printer information.
    virtual ObjAppFaxModem* AppFaxModem() const = 0;
    virtual ObjEmailServer* EmailServer() const = 0;
    virtual ObjInfoStampanti* InfoStampanti() const = 0;

    // The PDF printer of the e-mail settings, once both its name and its folder are set, to the print controls
    // and the printer information.
    virtual void ImpostaStampantePdf() = 0;

    virtual void GeneraObjVelmoraRiepilogoFaxPubblicato(const QString& PercorsoFileRiepilogo,
                                                        const QString& NomeFileRiepilogo) = 0;
    virtual void GeneraObjDocumentoNotificato(ObjDocumento* objectDocumento) = 0;

    // The service events of a queued document that every road raises: chosen for its channel (the client may
    // suspend the service), its page images made in place of the output, its channel's documents published.
    virtual void GeneraObjDocumentoSelezionato(ObjDocumento* objectDocumento, bool& SospendiServizio) = 0;
    virtual void GeneraObjVelmoraImmaginiDocumentoCreate(ObjDocumento* objectDocumento) = 0;
    virtual void GeneraObjVelmoraDocumentiPubblicati(enmTipoDocumento TipoDocumento) = 0;
};

// The queues face behind a document's engine; nullptr when the document is not linked or after the stop.
inline std::shared_ptr<MotoreCode> MotoreCodeDi(const ObjDocumento& documento)
{
    return std::dynamic_pointer_cast<MotoreCode>(MotoreDi(documento));
}
