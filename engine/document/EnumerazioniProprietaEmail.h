#pragma once

#include <QtGlobal>

// The receipt model of an e-mail.
enum enmTipoCedolinoEmail : qint32 {
    vltceSoloTesto = 0,
    vltceImmagine = 1,
    vltceDatiAggiuntiviConImmagine = 2,
};

// The e-mail server's state, in the numbers of the e-mail component's own states.
enum enmStatoServerEmail : qint32 {
    vlssePronto = 0,
    vlsseConnessione = 1,
    vlsseConnesso = 2,
    vlsseInvioEmail = 3,
    vlsseRicezioneEmail = 4,
    vlsseDisconnessione = 5,
    vlsseDisconnesso = 6,
    vlsseErrore = 7,
    vlssAnnullato = 8,
};
