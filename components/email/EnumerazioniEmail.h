#pragma once

#include <QtGlobal>

// State of the e-mail server's sending cycle.
enum enmStatoServer : qint32 {
    esssPronto = 0,
    esssConnessione = 1,
    esssConnesso = 2,
    esssInvioEmail = 3,
    esssRicezioneEmail = 4,
    esssDisconnessione = 5,
    esssDisconnesso = 6,
    esssErrore = 7,
    esssAnnullato = 8,
};

// State of one e-mail.
enum enmStatoEmail : qint32 {
    esseInCoda = 0,
    esseInTrasmissione = 1,
    esseDaNotificare = 2,
    esseNotificaInTrasmissione = 3,
    esseInviato = 4,
    esseRespinto = 5,
    esseSconosciuto = 6,
};
