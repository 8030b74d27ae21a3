#pragma once

#include <curl/curl.h>

// Where an SMTP session stood when it ended, as the debug stream showed it.
enum class FaseSmtp { Connessione, Saluto, StartTls, Autenticazione, Mittente, Destinatario, Dati, Chiusura };

struct StatoSessioneSmtp {
    FaseSmtp fase = FaseSmtp::Connessione;
    bool connesso = false;         // the server's greeting arrived
    bool rifiuto = false;          // the last reply of the phase was a 4xx or 5xx
    bool annullato = false;
};

// The result code of a send (0 to 27, the texts of DescrizioneErroreSmtp) from libcurl's result and the
// session's state.
long CodiceEsitoSmtp(CURLcode risultato, const StatoSessioneSmtp& stato);
