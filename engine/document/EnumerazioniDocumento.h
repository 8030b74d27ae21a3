/*
 * Fixes the numeric codes for a document's state, type, language and fax route; the type's number
 * also ends the page format ids that the page-cutting tests build.
 */
#pragma once

// Document enumerations of the engine's type library.

enum enmStatoDocumento {
    vlsdInCoda = 0,
    vlsdInUscita = 1,
    vlsdInConferma = 2,
    vlsdElaborato = 3,
    vlsdRespinto = 4,
    vlsdInAttesaPdf = 5,
    vlsdInTrasmissione = 6,
};

enum enmTipoDocumento {
    vltdErrato = 0,
    vltdFax = 1,
    vltdStampa = 2,
    vltdEmail = 3,
    vltdComando = 4,
};

enum enmLinguaDocumento {
    vlldItaliano = 0,
    vlldInglese = 1,
    vlldFrancese = 2,
    vlldTedesco = 3,
};

enum enmDestinazioneDocumento {
    vlddNessuna = 0,
    vlddFaxModem = 1,
    vlddFaxInternet = 2,
};
