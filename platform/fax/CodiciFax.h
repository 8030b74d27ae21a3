#pragma once

#include <QString>

// The codes of the fax layer: the call's status (CurrentStatus), its error (ErrorCode) and the device state.
namespace CodiciFax {

// Device state: free ones are 1 and 3.
enum StatoDispositivo : int {
    sdLibero = 1,
    sdInChiamata = 2,
    sdPronto = 3,
    sdNonDisponibile = 4,
};

// Status of a call; above 12 only once a fax machine has answered; 26 to 35 the tenths of the page in progress.
enum Stato : int {
    stNessuno = 0,
    stApertura = 1,
    stInizializzazione = 2,
    stInAttesaDiInvio = 3,
    stComposizione = 4,
    stInAttesaDiRisposta = 5,
    stOccupato = 6,
    stNessunaRisposta = 7,
    stNessunSegnale = 8,
    stRiaggancio = 9,
    stAnnullato = 10,
    stErrore = 11,
    stChiamataTerminata = 12,
    stCollegato = 13,
    stNegoziazione = 14,
    stPaginaInviata = 15,
    stAddestramento = 16,
    stInizioPagina = 17,
    stAttesaConferma = 18,
    stPaginaRifiutata = 19,
    stChiusura = 20,
    stFaxInviato = 21,
    stPagina10 = 26,
    stPagina100 = 35,
};

// Errors; a multiple of 100 is not an error.
enum Errore : int {
    erNessuno = 0,
    erOccupato = 1,
    erRilevamento = 2,
    erNessunaRisposta = 3,
    erNessunSegnale = 4,
    erPortante = 5,
    erComandoRifiutato = 6,
    erPorta = 7,
    erNumero = 8,
    erFile = 9,
    erDispositivoInUso = 10,
    erIncompatibile = 11,
    erModemNonRisponde = 12,
    erAddestramento = 13,
    erAnnullato = 14,
    erProtocollo = 15,
    erChiamataCaduta = 16,
    erNessunaRispostaAlComando = 18,
    erFileFmf = 19,
    erModemPerso = 21,
};

QString DescrizioneStato(int stato);
QString DescrizioneErrore(int errore);
// Status of the tenths of a page sent (0 to 10 tenths: the first of them is 26).
int StatoPercentuale(int decimi);

// The error of a line reply that ended a dial or a data phase: "BUSY", "NO ANSWER", "NO DIALTONE",
// "NO CARRIER", "ERROR" and the empty text of a time-out. remotoHaRisposto: a fax machine had spoken T.30.
int ErroreDaRisposta(const QString& risposta, bool remotoHaRisposto);

// The error of a T.30 end code (spandsp's T30_ERR_...).
int ErroreDaT30(int codiceT30);

} // namespace CodiciFax
