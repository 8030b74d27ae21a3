// The five windows of the e-mail queues.
#include "console/lists/DescrittoriListe.h"

#include "console/lists/FormatiLista.h"
#include "console/lists/IdDocumenti.h"
#include "console/lists/ImmaginiListe.h"
#include "console/lists/StrumentiListe.h"
#include "console/startup/FinestreComuni.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/server/ObjVelmora.h"

namespace DescrittoriListe {

namespace {

using namespace StrumentiListe;

// Defines the five e-mail list windows as constant tables, with the rules that turn one document
// into one row. Each window's descriptor joins the shared family (commands, moves, counters, skip
// rule, pictures) with its own columns, a lambda naming the queue to list and a lambda that fills
// a row. In a row, a state rule first picks picture and text, then a common writer sets twelve
// texts, taking the seventh from the window. Nothing is kept between rows: state is read from the
// engine and the document at each call. Column tables and writer agree by position alone, so they
// must change together.
const StrumentoLista comandi[] = {SpostaIn, Separatore, Anteprima, Rapporto, Separatore, Elimina};

// No move to the awaiting-confirmation queue: the e-mail list accepts none, so that tool is not offered.
const SpostamentoLista spostamenti[] = {
    {{"tEmailInCoda", "Email in coda", "Sposta il documento nella coda delle email da inviare"}, vlsdInCoda},
    {{"tEmailInviate", "Email inviate", "Sposta il documento nella coda delle email inviate"}, vlsdElaborato},
    {{"tEmailRespinte", "Email respinte", "Sposta il documento nella coda delle email respinte"}, vlsdRespinto},
};

// The queue counts overlap and need not add up to the total. An e-mail waiting for its PDF still
// counts as queued, and one held by the server still counts as outgoing: 7 documents can read 2
// queued, 1 waiting, 2 outgoing, 1 in transmission, 1 sent and 2 rejected, which makes 9.
const ContatoreLista contatori[] = {
    {"tNumeroDocumenti", " documenti", [](ObjVelmora& e) { return e.ListaEmail()->CountDocumenti(); }},
    {"tNumeroDocumentiInCoda", " in coda", [](ObjVelmora& e) { return e.ListaEmail()->EmailInCoda()->CountDocumenti(); }},
    {"tNumeroDocumentiInAttesaPdf", " in attesa PDF",
     [](ObjVelmora& e) { return e.ListaEmail()->EmailInAttesaPdf()->CountDocumenti(); }},
    {"tNumeroDocumentiInUscita", " in uscita",
     [](ObjVelmora& e) { return e.ListaEmail()->EmailInUscita()->CountDocumenti(); }},
    {"tNumeroDocumentiInTrasmissione", " in trasmissione",
     [](ObjVelmora& e) { return e.ListaEmail()->EmailInTrasm()->CountDocumenti(); }},
    {"tNumeroDocumentiInviati", " inviati", [](ObjVelmora& e) { return e.ListaEmail()->EmailInviate()->CountDocumenti(); }},
    {"tNumeroDocumentiRespinti", " respinti",
     [](ObjVelmora& e) { return e.ListaEmail()->EmailRespinte()->CountDocumenti(); }},
};

// Waiting for the PDF is told by the id being in that queue, not by the document's state, which
// stays that of a queued e-mail.
bool InAttesaPdf(ObjVelmora& e, const QString& id)
{
    return IdDocumenti::Contiene(*e.ListaEmail()->EmailInAttesaPdf(), id);
}

bool InTrasmissione(ObjVelmora& e, const QString& id)
{
    return IdDocumenti::Contiene(*e.ListaEmail()->EmailInTrasm(), id);
}

// An e-mail waiting for its PDF or handed to the e-mail server is neither moved nor deleted.
bool Intoccabile(ObjVelmora& e, const QString& id)
{
    return InAttesaPdf(e, id) || InTrasmissione(e, id);
}

// The members are given by position. The empty braces stand where the fax family lists its
// in-confirmation tool and counter, which e-mails do not have. The picture numbers used below
// belong to the e-mail set named last: "In conferma" is 8 here but 5 in the fax windows.
const FamigliaLista email{"lstvwEmail",  "tbSpostaEmail", "tbPopUpListaEmail",
                          comandi,       spostamenti,     contatori,
                          {},            Intoccabile,     ApriRapportoTrasmissioneEmail,
                          ImmaginiListe::Email};

// The first six columns, the subject's width apart, then the error and description columns and the last three.
#define COLONNE_INIZIO(oggetto)                                                                                    \
    {"ID Documento", S, 1440}, {"Data", C, 1200}, {"Utente", S, 1740}, {"Indirizzo email To", S, 2440},            \
        {"Oggetto dell'email", S, oggetto}, {"Accodato", C, 1000}
// These take positions 7 to 11, after six common columns and the window's own one. Scrivi fills
// the same positions by number, so a column added or moved here must be added or moved there too.
#define COLONNE_FINE                                                                                               \
    {"Errore documento", S, 2440}, {"Descrizione documento", S, 2440}, {"Indirizzo email ToCc", S, 1440},          \
        {"Indirizzo email ToBcc", S, 1440}, {"Server SMTP", S, 1440}

// The seventh header must name what the window's descriptor passes as seventh text, here the
// insertion time.
const ColonnaLista colonneInCoda[] = {COLONNE_INIZIO(2600), {"Inserito", C, 1000}, COLONNE_FINE};
const ColonnaLista colonneInUscita[] = {COLONNE_INIZIO(2440), {"In uscita", C, 1000}, COLONNE_FINE};
// The seventh column holds the whole state text, such as "Inviato alle 14:05:09", hence a width
// above the 1000 given to plain times.
const ColonnaLista colonneCompleta[] = {COLONNE_INIZIO(2600), {"Stato documento", C, 1650}, COLONNE_FINE};
const ColonnaLista colonneRespinte[] = {COLONNE_INIZIO(2440), {"Respinto", C, 1000}, COLONNE_FINE};
const ColonnaLista colonneInviate[] = {COLONNE_INIZIO(2600), {"Inviato", C, 1000}, COLONNE_FINE};
#undef COLONNE_INIZIO
#undef COLONNE_FINE

// A row's picture and state text, worked out afresh for each document.
struct Stato {
    int icona;
    // Begins the tooltip in every window and is also the seventh column of the complete one.
    QString testo;
};

// Also serves the complete window, for states that have no case of their own there.
Stato InCoda(ObjVelmora& e, ObjDocumento& d)
{
    if (InAttesaPdf(e, d.IdDocumento()))
        return {2, QStringLiteral("In attesa del PDF")};
    return {1, QStringLiteral("In coda")};
}

Stato InUscita(ObjVelmora& e, ObjDocumento& d)
{
    const QString id = d.IdDocumento();
    // The server's state is asked only for an e-mail in the transmission queue; any other outgoing
    // one goes straight to the plain text at the end.
    if (InTrasmissione(e, id)) {
        switch (e.ListaEmail()->EmailInTrasm()->StatoEmail(id)) {
        case vlsessInCoda:
        // Two server states share one picture and text, so the row does not change when the e-mail
        // passes from the first to the second.
        case vlsessInTrasmissione: return {4, QStringLiteral("Selezionato per la trasmissione")};
        case vlsessDaNotificare: return {11, QStringLiteral("Da notificare")};
        case vlsessNotificaInTrasmissione: return {12, QStringLiteral("Notifica in trasmissione")};
        // Sent or rejected according to the server, while the document itself is still outgoing:
        // pictures 6 and 7 keep these rows apart from the finished ones, which have 9 and 10.
        case vlsessInviato: return {6, QStringLiteral("Inviato")};
        case vlsessRespinto: return {7, QStringLiteral("Respinto")};
        default: break;   // no longer held by the e-mail server: outgoing
        }
    }
    return {3, QStringLiteral("In uscita")};
}

Stato Inviato(ObjDocumento& d)
{
    return {9, QStringLiteral("Inviato alle ") + FormatiLista::Ora(d.OraDocumentoElaborato())};
}

// Calls the same rules as the queue windows, so that an e-mail looks alike in both. The rejected
// pair is the exception: it is written here and again in EmailRespinte, and both must change
// together.
Stato Completa(ObjVelmora& e, ObjDocumento& d)
{
    switch (d.StatoDocumento()) {
    case vlsdInUscita: return InUscita(e, d);
    case vlsdInConferma: return {8, QStringLiteral("In conferma")};
    case vlsdElaborato: return Inviato(d);
    case vlsdRespinto: return {10, QStringLiteral("Respinto")};
    // Takes the queued state and any other without a case above.
    default: return InCoda(e, d);
    }
}

// The columns every e-mail window writes alike; the seventh is the window's own.
void Scrivi(ObjDocumento& d, RigaDocumento& r, Stato stato, QString settima)
{
    CDatiEmail* dati = d.DatiEmail();
    r.icona = stato.icona;
    // For example "In coda - Email 1"; the description also has its own column, at position 8.
    r.suggerimento = stato.testo + QStringLiteral(" - ") + d.DescrizioneDocumento();
    r.testi[0] = d.IdDocumento();
    r.testi[1] = FormatiLista::Data(d.DataDocumento());
    r.testi[2] = d.UtenteDocumento();
    r.testi[3] = dati->SendToAddr();
    r.testi[4] = dati->Subject();
    r.testi[5] = FormatiLista::Ora(d.OraDocumentoInCoda());
    // The text was taken by value, so it can be moved into the row; it is empty or unspecified
    // afterwards and must not be read again below.
    r.testi[6] = std::move(settima);
    r.testi[7] = d.ErroreDocumento();
    r.testi[8] = d.DescrizioneDocumento();
    r.testi[9] = dati->SendToCCAddr();
    r.testi[10] = dati->SendToBCCAddr();
    r.testi[11] = dati->MailServer();
}

} // namespace

const DescrittoreLista EmailInCoda{
    email, colonneInCoda, [](ObjVelmora& e) { return DocumentiLista::Di(*e.ListaEmail()->EmailInCoda()); },
    [](ObjVelmora& e, ObjDocumento& d, RigaDocumento& r) {
        Scrivi(d, r, InCoda(e, d), FormatiLista::Ora(d.OraDocumentoInserito()));
    }};

const DescrittoreLista EmailInUscita{
    email, colonneInUscita, [](ObjVelmora& e) { return DocumentiLista::Di(*e.ListaEmail()->EmailInUscita()); },
    [](ObjVelmora& e, ObjDocumento& d, RigaDocumento& r) {
        Scrivi(d, r, InUscita(e, d), FormatiLista::Ora(d.OraDocumentoInUscita()));
    }};

const DescrittoreLista EmailCompleta{
    email, colonneCompleta, [](ObjVelmora& e) { return DocumentiLista::Di(*e.ListaEmail()); },
    [](ObjVelmora& e, ObjDocumento& d, RigaDocumento& r) {
        Stato stato = Completa(e, d);
        // The text is needed twice, in the tooltip and in the column. It is copied before the call
        // because the order in which arguments are built is not fixed: reading it beside the move
        // could find it already emptied.
        QString testo = stato.testo;
        Scrivi(d, r, std::move(stato), std::move(testo));
    }};

const DescrittoreLista EmailRespinte{
    email, colonneRespinte, [](ObjVelmora& e) { return DocumentiLista::Di(*e.ListaEmail()->EmailRespinte()); },
    [](ObjVelmora&, ObjDocumento& d, RigaDocumento& r) {
        // This queue has one state, so picture and text are fixed and the engine is not consulted.
        Scrivi(d, r, {10, QStringLiteral("Respinto")}, FormatiLista::Ora(d.OraDocumentoElaborato()));
    }};

const DescrittoreLista EmailInviate{
    email, colonneInviate, [](ObjVelmora& e) { return DocumentiLista::Di(*e.ListaEmail()->EmailInviate()); },
    [](ObjVelmora&, ObjDocumento& d, RigaDocumento& r) {
        // The processing time appears twice, within the state text and alone in the seventh
        // column.
        Scrivi(d, r, Inviato(d), FormatiLista::Ora(d.OraDocumentoElaborato()));
    }};

} // namespace DescrittoriListe
