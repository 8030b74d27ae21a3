#pragma once

// Print data enumerations of the engine's type library.

enum enmDimensioneStampa {
    vldsAutomatico = 0,
    vldsA4 = 1,
    vldsA3 = 2,
    vldsA5 = 3,
    vldsB4 = 4,
    vldsB5 = 5,
};

enum enmOrientamentoStampa {
    vlosAutomatico = 0,
    vlosVerticale = 1,
    vlosOrizzontale = 2,
};

// The printer paper-bin codes of the same meaning; 0 (no member) is taken as automatic selection.
enum enmBinStampante {
    vlvsCassettoSuperiore = 1,
    vlvsCassettoInferiore = 2,
    vlvsCassettoCentrale = 3,
    vlvsAlimentazioneManuale = 4,
    vlvsSelezioneAutomatica = 7,
    vlvsCassettoPiuCapace = 11,
    vlvsCassettoCollegato = 14,
};

enum enmStampaFronteRetro {
    vlsfrSingolo = 1,
    vlsfrOrizzontale = 2,
    vlsfrVerticale = 3,
};
