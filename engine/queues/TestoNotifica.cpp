/*
 * Puts together the Italian subject and text of a notice. The subject is an opening chosen by
 * type, the cleaned description and a closing chosen by state and type. The text holds the time
 * for a processed document and the error if there is one. The fixed parts are UTF-8 literals,
 * decoded on joining because of the accented letters.
 */
#include "engine/queues/TestoNotifica.h"

#include <QDateTime>

namespace {

// One closing per type, because the Italian wording must agree with the noun: "Il fax ...
// trasmesso", but "La stampa ... eseguita".
struct Chiusure {
    const char* fax;
    const char* stampa;
    const char* email;
};

// The state picks the row, the type the column. An unknown state or type gives nullptr, and
// Componi then leaves the subject empty.
const char* Chiusura(enmStatoDocumento stato, enmTipoDocumento tipo)
{
    Chiusure c{};
    switch (stato) {
    case vlsdInCoda: c = {"' è in coda", "' è in coda", "' è in coda"}; break;
    case vlsdInUscita: c = {"' è in trasmissione", "' è in uscita", "' è in uscita"}; break;
    case vlsdInConferma: c = {"' è in attesa di conferma", "' è in attesa di conferma", "' è in attesa di conferma"}; break;
    case vlsdElaborato: c = {"' è stato trasmesso", "' è stata eseguita", "' è stato inviato"}; break;
    case vlsdRespinto: c = {"' è stato respinto", "' è stata respinta", "' è stata respinta"}; break;
    default: return nullptr;
    }
    switch (tipo) {
    case vltdFax: return c.fax;
    case vltdStampa: return c.stampa;
    case vltdEmail: return c.email;
    default: return nullptr;
    }
}

const char* Apertura(enmTipoDocumento tipo)
{
    switch (tipo) {
    case vltdFax: return "Il fax '";
    case vltdStampa: return "La stampa '";
    // Stands for the e-mail alone: Componi gets here only after Chiusura has ruled out an unknown
    // type.
    default: return "L'email '";
    }
}

const char* Orario(enmTipoDocumento tipo)
{
    switch (tipo) {
    case vltdFax: return "Trasmesso alle '";
    case vltdStampa: return "Stampate alle '";
    default: return "Inviata alle '";
    }
}

} // namespace

QString SenzaCaratteriDiControllo(const QString& testo)
{
    QString pulito;
    pulito.reserve(testo.size());
    for (const QChar c : testo) {
        // The two Unicode separators have categories of their own and need their own test.
        // Characters are dropped, not replaced: "a\r\nb" becomes "ab".
        if (c.category() != QChar::Other_Control && c != QChar::LineSeparator && c != QChar::ParagraphSeparator)
            pulito += c;
    }
    return pulito;
}

TestoNotifica TestoNotifica::Componi(enmStatoDocumento stato, enmTipoDocumento tipo, const QString& descrizione,
                                     const QString& errore, const VbDate& ora)
{
    TestoNotifica notifica;
    // A processed fax "Contratto" gives the subject "Il fax 'Contratto' è stato trasmesso" and a
    // text such as "Trasmesso alle '05/03/2026 07.04'" with a newline.
    if (const char* chiusura = Chiusura(stato, tipo)) {
        notifica.Oggetto = QString::fromUtf8(Apertura(tipo)) + SenzaCaratteriDiControllo(descrizione)
                           + QString::fromUtf8(chiusura);
        if (stato == vlsdElaborato) {
            notifica.Testo = QString::fromUtf8(Orario(tipo)) + ora.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH.mm"))
                             + QStringLiteral("'\n");
        }
    }
    // Outside the block above, so an error is still told when there is no subject. After a time it
    // starts on its own line.
    if (!errore.isEmpty())
        notifica.Testo += QStringLiteral("Errore: '") + SenzaCaratteriDiControllo(errore) + QLatin1Char('\'');
    return notifica;
}
