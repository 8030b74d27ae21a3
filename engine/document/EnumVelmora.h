#pragma once

#include <QtGlobal>

// Error codes of the engine's type library: the engine's own codes and the codes that its error events carry.
// The document, state and type enumerations are in engine/document/EnumerazioniDocumento.h.

// The engine's error codes (ErroreVelmora, ObjVelmoraError); the texts are ObjVelmora::ErroreVelmoraDesc's.
enum enmObjVelmoraError : qint32 {
    ovl_NessunErrore = 0,
    ovl_NomeFileEsternoNonTrovato = 1,
    ovl_TipoDocumentoSconosciuto = 2,
    ovl_VersioneDatabaseFormatiErrata = 3,
    ovl_ServizioFaxNonDisponibile = 4,
    ovl_NessunModemRilevato = 5,
    ovl_NomeFileNefNonTrovato = 6,
    ovl_NessunDocumentoStampa = 100,
    ovl_NessunDocumentoFax = 101,
    ovl_NessunDocumentoEmail = 102,
    ovl_ServizioStampaSospeso = 200,
    ovl_ServizioFaxModemSospeso = 201,
    ovl_ServizioNotificaSospeso = 202,
    ovl_ServizioEmailSospeso = 203,
    ovl_ServizioFaxModemSospesoPerErrore = 204,
    ovl_ErroreInCreazioneImmagine = 301,
    ovl_StampanteAcrobatNonImpostata = 400,
    ovl_PercorsoFilePDFNonImpostato = 500,
    ovl_PercorsoFilePDFNonValido = 501,
    ovl_PercorsoFileRiepilogoFaxNonImpostato = 502,
    ovl_PercorsoFileRiepilogoFaxNonValido = 503,
};

// How the copies of a print document are made: by the engine (collated) or by the printer.
enum enmGestioneCopieStampa : qint32 {
    vlgcsAutomatico = 0,
    vlgcsFascicolata = 1,
    vlgcsStampante = 2,
};

// Codes of the document event ObjDocumentoError.
enum enmObjDocumentoError : qint32 {
    od_EMailNonImpostata = 1,
    od_FileDocumentoMancante = 2,
    od_ErroreStampante = 3,
    od_NumeroFaxNonImpostato = 4,
    od_StampaAnnullata = 5,
    od_ErroreStampaCedolino = 6,
    od_StampanteOccupata = 7,
    od_ErroreNotifica = 8,
    od_StampanteNonInstallata = 9,
    od_ErroreStampanteAcrobat = 10,
    od_CreazionePdfAnnullata = 11,
};

// Codes of the page event ObjPaginaDocumentoError.
enum enmObjPaginaDocumentoError : qint32 {
    opd_FileImmagineFormato_NonTrovato = 1,
    opd_TipoDocumento_Sconosciuto = 2,
    opd_ErroreStampante = 3,
};

// Codes of the format event ObjFormatoPaginaError.
enum enmObjFormatoPaginaError : qint32 {
    ofp_FileImmagineFormato_NonTrovato = 1,
};
