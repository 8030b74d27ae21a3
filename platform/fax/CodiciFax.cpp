/*
 * Turns the fax layer's codes into Italian text and maps outside results onto its own error set.
 * Modem reply lines go through ErroreDaRisposta() and spandsp's end codes through ErroreDaT30(),
 * so a call ends with the same kind of error whichever source reported it. The functions keep no
 * state: the result depends on the arguments alone.
 */
#include "platform/fax/CodiciFax.h"

#include <spandsp.h>

namespace CodiciFax {

QString DescrizioneStato(int stato)
{
    // Handled before the switch, which has no case for the tenths. Status 28 gives (28 - 26 + 1) *
    // 10, that is 30%.
    if (stato >= stPagina10 && stato <= stPagina100)
        return QStringLiteral("Invio pagina: %1%").arg((stato - stPagina10 + 1) * 10);
    switch (stato) {
    case stNessuno: return QStringLiteral("Nessuna trasmissione");
    case stApertura: return QStringLiteral("Apertura della porta del modem");
    case stInizializzazione: return QStringLiteral("Inizializzazione del modem");
    case stInAttesaDiInvio: return QStringLiteral("In attesa di invio");
    case stComposizione: return QStringLiteral("Composizione del numero");
    case stInAttesaDiRisposta: return QStringLiteral("In attesa di risposta");
    case stOccupato: return QStringLiteral("Linea occupata");
    case stNessunaRisposta: return QStringLiteral("Nessuna risposta");
    case stNessunSegnale: return QStringLiteral("Nessun segnale di linea");
    case stRiaggancio: return QStringLiteral("Riaggancio");
    case stAnnullato: return QStringLiteral("Trasmissione annullata");
    case stErrore: return QStringLiteral("Errore di trasmissione");
    case stChiamataTerminata: return QStringLiteral("Chiamata terminata");
    case stCollegato: return QStringLiteral("Collegato al fax remoto");
    case stNegoziazione: return QStringLiteral("Negoziazione dei parametri");
    case stPaginaInviata: return QStringLiteral("Pagina inviata");
    case stAddestramento: return QStringLiteral("Verifica della linea");
    case stInizioPagina: return QStringLiteral("Inizio invio pagina");
    case stAttesaConferma: return QStringLiteral("In attesa di conferma della pagina");
    case stPaginaRifiutata: return QStringLiteral("Pagina rifiutata dal fax remoto");
    case stChiusura: return QStringLiteral("Chiusura della chiamata");
    case stFaxInviato: return QStringLiteral("Fax inviato");
    // Codes without a text, such as 22 to 25, are shown by number instead of being left blank.
    default: return QStringLiteral("Stato %1").arg(stato);
    }
}

QString DescrizioneErrore(int errore)
{
    switch (errore) {
    case erNessuno: return QStringLiteral("Nessun Errore");
    case erOccupato: return QStringLiteral("Linea occupata");
    case erRilevamento: return QStringLiteral("Nessun dispositivo rilevato");
    case erNessunaRisposta: return QStringLiteral("Nessuna risposta dal numero chiamato");
    case erNessunSegnale: return QStringLiteral("Nessun segnale di linea");
    case erPortante: return QStringLiteral("Portante persa");
    case erComandoRifiutato: return QStringLiteral("Il modem ha rifiutato un comando");
    case erPorta: return QStringLiteral("Impossibile aprire la porta del modem");
    case erNumero: return QStringLiteral("Numero di fax non valido");
    case erFile: return QStringLiteral("Errore nel file da inviare");
    case erDispositivoInUso: return QStringLiteral("Dispositivo in uso");
    case erIncompatibile: return QStringLiteral("Il fax remoto non è compatibile");
    case erModemNonRisponde: return QStringLiteral("Il modem non risponde");
    case erAddestramento: return QStringLiteral("Verifica della linea non riuscita");
    case erAnnullato: return QStringLiteral("Trasmissione annullata");
    case erProtocollo: return QStringLiteral("Errore di protocollo con il fax remoto");
    case erChiamataCaduta: return QStringLiteral("Chiamata interrotta");
    case erNessunaRispostaAlComando: return QStringLiteral("No Response to Command");
    case erFileFmf: return QStringLiteral("Errore in fase di generazione file FMF");
    case erModemPerso: return QStringLiteral("Modem perso durante la chiamata");
    // The error numbers have gaps, so 17 or 20 comes out as "Errore 17" or "Errore 20".
    default: return QStringLiteral("Errore %1").arg(errore);
    }
}

int StatoPercentuale(int decimi)
{
    // Clamping keeps the result within 26 to 35 for any input: 0 and 1 both give 26, 3 gives 28,
    // and 11 gives 35.
    return stPagina10 + std::clamp(decimi, 1, 10) - 1;
}

// Compares the whole text, case included, so the reply must come without line ends or added
// details. The flag matters only for a lost carrier and for silence.
int ErroreDaRisposta(const QString& risposta, bool remotoHaRisposto)
{
    if (risposta == QLatin1String("BUSY"))
        return erOccupato;
    if (risposta == QLatin1String("NO ANSWER"))
        return erNessunaRisposta;
    // Modems spell this reply in two ways.
    if (risposta == QLatin1String("NO DIALTONE") || risposta == QLatin1String("NO DIAL TONE"))
        return erNessunSegnale;
    // After the remote fax has answered, a lost carrier means the call dropped; before that, it
    // means no fax was ever heard.
    if (risposta == QLatin1String("NO CARRIER"))
        return remotoHaRisposto ? erChiamataCaduta : erNessunaRispostaAlComando;
    // An empty text means no final reply came. Once the remote fax has spoken the modem had been
    // working, so it counts as lost during the call rather than as not responding.
    if (risposta.isEmpty())
        return remotoHaRisposto ? erModemPerso : erModemNonRisponde;
    // Takes "ERROR" and any other text, including a reply that is valid elsewhere, such as an OK
    // where inviaPagina() needs CONNECT.
    return erComandoRifiutato;
}

// Many spandsp codes fold into a few errors, so the exact T.30 cause cannot be recovered from the
// result.
int ErroreDaT30(int codiceT30)
{
    switch (codiceT30) {
    case T30_ERR_OK: return erNessuno;
    // The remote fax was never identified: the opening timers ran out or no DIS arrived. NO
    // CARRIER before an answer gives the same error.
    case T30_ERR_T0_EXPIRED:
    case T30_ERR_T1_EXPIRED:
    case T30_ERR_TX_NODIS:
        return erNessunaRispostaAlComando;
    case T30_ERR_CANNOT_TRAIN:
    case T30_ERR_TX_BADDCS:
    case T30_ERR_TX_PHBDEAD:
        return erAddestramento;
    case T30_ERR_INCOMPATIBLE:
    case T30_ERR_RX_INCAPABLE:
    case T30_ERR_NORESSUPPORT:
    case T30_ERR_NOSIZESUPPORT:
        return erIncompatibile;
    // Besides a damaged or missing page, this group includes running out of memory.
    case T30_ERR_FILEERROR:
    case T30_ERR_NOPAGE:
    case T30_ERR_BADTIFF:
    case T30_ERR_BADPAGE:
    case T30_ERR_BADTAG:
    case T30_ERR_BADTIFFHDR:
    case T30_ERR_NOMEM:
        return erFile;
    case T30_ERR_CALLDROPPED:
    case T30_ERR_TX_PHDDEAD:
    case T30_ERR_HDLC_CARRIER:
        return erChiamataCaduta;
    // Whatever is not listed above, including codes a later spandsp may add, counts as a protocol
    // error and never as success.
    default:
        return erProtocollo;
    }
}

} // namespace CodiciFax
