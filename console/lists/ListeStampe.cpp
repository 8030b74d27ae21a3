// The four windows of the print queues.
#include "console/lists/DescrittoriListe.h"

#include "console/lists/FormatiLista.h"
#include "console/lists/ImmaginiListe.h"
#include "console/lists/StrumentiListe.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/ObjVelmora.h"

namespace DescrittoriListe {

namespace {

using namespace StrumentiListe;

// Defines the four print list windows as constant tables around one shared family. Each descriptor
// pairs a column table with a lambda naming the list to show and a lambda that picks picture,
// state text and seventh text for a document, which Comuni then writes into the row. All four
// tables have nine columns in the same order, so Comuni can use fixed positions. Rows depend on
// the document alone, and the row lambdas leave the engine unused.
const StrumentoLista comandi[] = {SpostaIn, Separatore, Anteprima, Separatore, Elimina};

// No move to the in-confirmation queue is offered here, although the complete window can show a
// print in that state.
const SpostamentoLista spostamenti[] = {
    {{"tStampeInCoda", "Stampe in coda", "Sposta il documento nella coda delle stampa da effettuare"}, vlsdInCoda},
    {{"tStampeEffettuate", "Stampe effettuate", "Sposta il documento nella coda delle stampa effettuate"}, vlsdElaborato},
    {{"tStampeRespinte", "Stampe respinte", "Sposta il documento nella coda delle stampa respinte"}, vlsdRespinto},
};

// The total is asked of the whole list, not summed from the queues, so it also takes in prints
// that are in none of the three counted here.
const ContatoreLista contatori[] = {
    {"tNumeroDocumenti", " documenti", [](ObjVelmora& e) { return e.ListaStampe()->CountDocumenti(); }},
    {"tNumeroDocumentiInCoda", " in coda", [](ObjVelmora& e) { return e.ListaStampe()->StampeInCoda()->CountDocumenti(); }},
    {"tNumeroDocumentiStampati", " stampati",
     [](ObjVelmora& e) { return e.ListaStampe()->StampeEffettuate()->CountDocumenti(); }},
    {"tNumeroDocumentiRespinti", " respinti",
     [](ObjVelmora& e) { return e.ListaStampe()->StampeRespinte()->CountDocumenti(); }},
};

// The empty braces and the two null pointers stand where the fax family has its in-confirmation
// names, its skip rule and its report opener. Prints have none of them, and the commands above
// accordingly leave out the report.
const FamigliaLista stampe{"lstvwStampe",  "tbSpostaStampe", "tbPopUpListaStampe", comandi,  spostamenti,
                           contatori,      {},               nullptr,              nullptr,  ImmaginiListe::Documenti};

// The first six columns, the same in the four windows.
#define COLONNE_COMUNI                                                                                             \
    {"ID Documento", S, 1440}, {"Data", C, 1200}, {"Utente", S, 1740}, {"Stampante", S, 2440}, {"Copie", C, 600},   \
        {"Accodato", C, 1000}

// Six common columns, then the window's own at position 6, the error at 7 and the description at
// 8. Comuni relies on these positions in every table, so a column inserted in one of them needs
// the same change in all and in Comuni.
const ColonnaLista colonneInCoda[] = {COLONNE_COMUNI, {"Priorità", C, 1000}, {"Errore documento", S, 2440},
                                      {"Descrizione documento", S, 2440}};
const ColonnaLista colonneEffettuate[] = {COLONNE_COMUNI, {"Stampato", C, 1000}, {"Errore documento", S, 2440},
                                          {"Descrizione documento", S, 2440}};
const ColonnaLista colonneRespinte[] = {COLONNE_COMUNI, {"Elaborato", C, 1000}, {"Errore documento", S, 2440},
                                        {"Descrizione documento", S, 2440}};
// The seventh column holds a state text such as "Stampato alle 14:05:09" instead of a bare time,
// hence the greater width.
const ColonnaLista colonneCompleta[] = {COLONNE_COMUNI, {"Stato documento", C, 1700}, {"Errore", S, 2000},
                                        {"Descrizione documento", S, 2440}};
#undef COLONNE_COMUNI

// The columns every print window writes alike; the seventh is the window's own.
void Comuni(ObjDocumento& d, RigaDocumento& r, int icona, const QString& stato, QString settima)
{
    // The document must be a print, as its print data are read at once for the printer and the
    // copies.
    CDatiStampa* stampa = d.DatiStampa();
    r.icona = icona;
    r.suggerimento = stato + QStringLiteral(" - ") + d.DescrizioneDocumento();
    r.testi[0] = d.IdDocumento();
    r.testi[1] = FormatiLista::Data(d.DataDocumento());
    r.testi[2] = d.UtenteDocumento();
    r.testi[3] = stampa->NomeStampante();
    r.testi[4] = QString::number(stampa->NumeroCopie());
    r.testi[5] = FormatiLista::Ora(d.OraDocumentoInCoda());
    // The parameter is the function's own copy, so moving it leaves the caller's text untouched.
    r.testi[6] = std::move(settima);
    r.testi[7] = d.ErroreDocumento();
    r.testi[8] = d.DescrizioneDocumento();
}

} // namespace

const DescrittoreLista StampeInCoda{
    stampe, colonneInCoda, [](ObjVelmora& e) { return DocumentiLista::Di(*e.ListaStampe()->StampeInCoda()); },
    [](ObjVelmora&, ObjDocumento& d, RigaDocumento& r) {
        // Every print in this queue gets the same picture and text; only the priority differs.
        Comuni(d, r, 1, QStringLiteral("In coda"), QString::number(d.PrioritaDocumento()));
    }};

const DescrittoreLista StampeEffettuate{
    stampe, colonneEffettuate, [](ObjVelmora& e) { return DocumentiLista::Di(*e.ListaStampe()->StampeEffettuate()); },
    [](ObjVelmora&, ObjDocumento& d, RigaDocumento& r) {
        // One formatted time serves both the tooltip and the seventh column.
        const QString ora = FormatiLista::Ora(d.OraDocumentoElaborato());
        Comuni(d, r, 3, QStringLiteral("Elaborato alle ") + ora, ora);
    }};

const DescrittoreLista StampeRespinte{
    stampe, colonneRespinte, [](ObjVelmora& e) { return DocumentiLista::Di(*e.ListaStampe()->StampeRespinte()); },
    [](ObjVelmora&, ObjDocumento& d, RigaDocumento& r) {
        // The time shown is that of processing, the same one the printed window reads.
        Comuni(d, r, 4, QStringLiteral("Respinto"), FormatiLista::Ora(d.OraDocumentoElaborato()));
    }};

const DescrittoreLista StampeCompleta{
    stampe, colonneCompleta, [](ObjVelmora& e) { return DocumentiLista::Di(*e.ListaStampe()); },
    [](ObjVelmora&, ObjDocumento& d, RigaDocumento& r) {
        // Picture and text start as queued, so that any state without a case below shows as "In
        // coda". Unlike for faxes, there is no further look at a transmission list.
        int icona = 1;
        QString stato = QStringLiteral("In coda");
        switch (d.StatoDocumento()) {
        case vlsdInConferma: icona = 5, stato = QStringLiteral("In conferma"); break;
        case vlsdElaborato: icona = 3, stato = QStringLiteral("Stampato alle ") + FormatiLista::Ora(d.OraDocumentoElaborato()); break;
        case vlsdRespinto: icona = 4, stato = QStringLiteral("Respinto"); break;
        default: break;
        }
        // The same text goes in twice: by reference for the tooltip and as a copy for the seventh
        // column. Only the copy is moved from, so the tooltip's text stays whole.
        Comuni(d, r, icona, stato, stato);
    }};

} // namespace DescrittoriListe
