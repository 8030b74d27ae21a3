/*
 * Declares the receiver of the engine's document events, from queueing to removal, which keeps the
 * main window's list, log and monitor in step. Two of the handlers also answer the engine through
 * a bool& parameter: selection can suspend the service and the PDF wait can be cancelled.
 */
#pragma once

#include "engine/document/EnumVelmora.h"
#include "engine/document/EnumerazioniDocumento.h"

#include <QString>

class BlocchiGestore;
class ObjDocumento;
class ObjVelmora;
struct Settaggi;

// The main window's handlers of the engine's document events.
class GestoriDocumento {
public:
    // All three arguments are stored as references and must outlive the object.
    GestoriDocumento(BlocchiGestore& blocchi, ObjVelmora& engine, const Settaggi& settaggi);

    void mobjctVelmora_ObjDocumentoAccodato(ObjDocumento* objectDocumento);
    void mobjctVelmora_ObjDocumentoEliminato(const QString& IdDocumento);
    void mobjctVelmora_ObjDocumentoNuovoStato(ObjDocumento* objectDocumento, enmStatoDocumento VecchioStatoDocumento);
    void mobjctVelmora_ObjDocumentoError(enmObjDocumentoError CodiceErrore, ObjDocumento* objectDocumento);
    void mobjctVelmora_ObjDocumentoFilePdfCreato(ObjDocumento* objectDocumento);
    void mobjctVelmora_ObjDocumentoNotificato(ObjDocumento* objectDocumento);
    void mobjctVelmora_ObjDocumentoStampaCopiaCartacea(ObjDocumento* objectDocumento);
    void mobjctVelmora_ObjDocumentoStampaCedolino(ObjDocumento* objectDocumento);
    // SospendiServizio becomes true just for a fax in images-only mode whose destination folder is
    // missing.
    void mobjctVelmora_ObjDocumentoSelezionato(ObjDocumento* objectDocumento, bool& SospendiServizio);
    void mobjctVelmora_ObjVelmoraInAttesaPDF(ObjDocumento* objectDocumento, bool& AnnullaCreazionePDF);

private:
    void SelezionatoFax(ObjDocumento& documento, bool& SospendiServizio);
    // Shared by the printing messages that mark a finished or failed step.
    void LineaStampaPiena(const QString& testo);

    BlocchiGestore& m_blocchi;
    ObjVelmora& m_engine;
    const Settaggi& m_settaggi;
};
