// The five windows of the fax queues.
#include "console/lists/DescrittoriListe.h"

#include "console/lists/FormatiLista.h"
#include "console/lists/IdDocumenti.h"
#include "console/lists/ImmaginiListe.h"
#include "console/lists/StrumentiListe.h"
#include "console/startup/FinestreComuni.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/document/CNumeroFax.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"

namespace DescrittoriListe {

namespace {

using namespace StrumentiListe;

// Defines the five fax list windows as constant tables over one shared family of commands, moves,
// counters and pictures. To fill a row, a window's lambda settles picture and state text, by
// itself or through Stato, and hands them to Comuni with the texts of its own columns. Comuni
// writes the six common texts, then those, then error and description, so the last two shift with
// the number of own columns. The numbers shown depend on the engine's country and area codes as
// well as on the document, and each descriptor therefore also carries CodiciNumeri.
const StrumentoLista comandi[] = {
    SpostaIn,
    Separatore,
    Anteprima,
    Rapporto,
    Separatore,
    Elimina,
};

// Unlike e-mails, faxes can also be moved to the in-confirmation queue, so there is a fourth
// entry.
const SpostamentoLista spostamenti[] = {
    {{"tFaxInCoda", "Fax in coda", "Sposta il documento nella coda dei fax da inviare"}, vlsdInCoda},
    {{"tFaxInviati", "Fax inviati", "Sposta il documento nella coda dei fax inviati"}, vlsdElaborato},
    {{"tFaxRespinti", "Fax respinti", "Sposta il documento nella coda dei fax respinti"}, vlsdRespinto},
    {{"tFaxInConferma", "Fax in conferma", "Sposta il documento nella coda dei fax in attesa di conferma"}, vlsdInConferma},
};

// A fax that is both queued and in transmission, a case Stato provides for, counts under both, so
// the queue counts can add up to more than the total.
const ContatoreLista contatori[] = {
    {"tNumeroDocumenti", " documenti", [](ObjVelmora& e) { return e.ListaFax()->CountDocumenti(); }},
    {"tNumeroDocumentiInCoda", " in coda", [](ObjVelmora& e) { return e.ListaFax()->FaxInCoda()->CountDocumenti(); }},
    {"tNumeroDocumentiInviati", " inviati", [](ObjVelmora& e) { return e.ListaFax()->FaxInviati()->CountDocumenti(); }},
    {"tNumeroDocumentiRespinti", " respinti", [](ObjVelmora& e) { return e.ListaFax()->FaxRespinti()->CountDocumenti(); }},
    {"tNumeroDocumentiInTrasmissione", " in trasmissione",
     [](ObjVelmora& e) { return e.ListaFax()->FaxInTrasm()->CountDocumenti(); }},
    {"tNumeroDocumentiInConferma", " in conferma",
     [](ObjVelmora& e) { return e.ListaFax()->FaxInConferma()->CountDocumenti(); }},
};

// These repeat the name of a move and the name of a counter from the two tables above; the
// spellings must stay equal when one is renamed.
const char* const soloImmagini[] = {"tFaxInConferma", "tNumeroDocumentiInConferma"};

// Looks the id up in the transmission list, since no document state tells it. It serves twice: as
// the family's skip rule for moves and deletions, and in Stato to choose the picture.
bool InTrasmissione(ObjVelmora& e, const QString& id)
{
    return IdDocumenti::Contiene(*e.ListaFax()->FaxInTrasm(), id);
}

const FamigliaLista fax{"lstvwFax",   "tbSpostaFax", "tbPopUpListaFax",
                        comandi,      spostamenti,   contatori,
                        soloImmagini, InTrasmissione, ApriRapportoTrasmissioneFaxModem,
                        ImmaginiListe::Documenti};

// The first six columns, the same in the five windows.
#define COLONNE_COMUNI                                                                                             \
    {"ID Documento", S, 1440}, {"Data", C, 1200}, {"Utente", S, 1740}, {"Numero fax", S, 1740},                    \
        {"Oggetto del fax", S, 2600}, {"Accodato", C, 1000}

// One own column, so error and description stand at positions 7 and 8.
const ColonnaLista colonneInCoda[] = {COLONNE_COMUNI, {"Priorità", C, 1000}, {"Errore documento", S, 2440},
                                      {"Descrizione documento", S, 2440}};
// Two own columns, so error and description move to positions 8 and 9. The descriptor must pass
// exactly two texts in this order, time and then pages, or all that follows lands under the wrong
// header.
const ColonnaLista colonneInConferma[] = {COLONNE_COMUNI, {"Pubblicato", C, 1000}, {"Pagine pubblicate", C, 1460},
                                          {"Errore documento", S, 2440}, {"Descrizione documento", S, 2440}};
const ColonnaLista colonneInviati[] = {COLONNE_COMUNI, {"Inviato", C, 1000}, {"Pagine inviate", C, 1200},
                                       {"Errore documento", S, 2440}, {"Descrizione documento", S, 2440}};
const ColonnaLista colonneRespinti[] = {COLONNE_COMUNI, {"Respinto", C, 1000}, {"Errore documento", S, 2440},
                                        {"Descrizione documento", S, 2440}};
// The seventh column takes the state text instead of a time, and is wider for it.
const ColonnaLista colonneCompleta[] = {COLONNE_COMUNI, {"Stato documento", C, 1650}, {"Pagine inviate", C, 1200},
                                        {"Errore documento", S, 2440}, {"Descrizione documento", S, 2440}};
#undef COLONNE_COMUNI

// The columns every fax window writes alike, then the window's own ones (the seventh on) and the error and
// description columns after them.
void Comuni(ObjVelmora& e, ObjDocumento& d, RigaDocumento& r, int icona, const QString& stato,
            std::initializer_list<QString> proprie)
{
    CDatiFaxModem* datiFax = d.DatiFaxModem();
    const CNumeroFax* numero = datiFax->NumeroFax();
    // Read from the engine, not the fax: a change of these codes alters the numbers of rows whose
    // documents have not changed.
    const CProprietaFax* proprieta = e.ProprietaFax();
    r.icona = icona;
    r.suggerimento = stato + QStringLiteral(" - ") + d.DescrizioneDocumento();
    r.testi[0] = d.IdDocumento();
    r.testi[1] = FormatiLista::Data(d.DataDocumento());
    r.testi[2] = d.UtenteDocumento();
    // the number as NumeroEsteso composes it, with the engine's codes at hand rather than found again per fax
    r.testi[3] = CNumeroFax::Componi(numero->PrefissoInternazionale(), numero->PrefissoLocale(), numero->Numero(),
                                     proprieta->IndicativoPaese(), proprieta->IndicativoLocalita(), true);
    r.testi[4] = datiFax->Oggetto();
    r.testi[5] = FormatiLista::Ora(d.OraDocumentoInCoda());
    // The own texts start at the seventh column. With one text, the error goes to 7 and the
    // description to 8; with two, to 8 and 9.
    size_t colonna = 6;
    // Elements of an initializer list are constant, so the texts are copied, not moved; a QString
    // copy shares its data and costs little.
    for (const QString& testo : proprie)
        r.testi[colonna++] = testo;
    r.testi[colonna++] = d.ErroreDocumento();
    r.testi[colonna] = d.DescrizioneDocumento();
}

// The picture and state text of a fax in the window of every fax; with soloCoda, of a queued one.
std::pair<int, QString> Stato(ObjVelmora& e, ObjDocumento& d, bool soloCoda)
{
    // The queue window skips the document's state, since its list already settles it, and only
    // tells a waiting fax from one in transmission.
    if (!soloCoda) {
        switch (d.StatoDocumento()) {
        case vlsdInConferma: return {5, QStringLiteral("In conferma")};
        case vlsdElaborato: return {3, QStringLiteral("Inviato alle ") + FormatiLista::Ora(d.OraDocumentoElaborato())};
        case vlsdRespinto: return {4, QStringLiteral("Respinto")};
        default: break;
        }
    }
    // Tested after the final states, so a fax in confirmation, sent or rejected shows that state
    // even if its id is in the transmission list.
    if (InTrasmissione(e, d.IdDocumento()))
        return {2, QStringLiteral("In trasmissione")};
    return {1, QStringLiteral("In coda")};
}

// The engine's own country and area codes, which the numbers shown are composed with.
QString CodiciNumeri(ObjVelmora& e)
{
    const CProprietaFax* proprieta = e.ProprietaFax();
    // The line break keeps the two codes apart: "3" with "91" and "39" with "1" would otherwise
    // both give "391" and pass for the same pair.
    return proprieta->IndicativoPaese() + u'\n' + proprieta->IndicativoLocalita();
}

// Fills the pages column of the in-confirmation, sent and complete windows from one counter.
QString Pagine(ObjDocumento& d)
{
    return QString::number(d.DatiFaxModem()->PagineInviate());
}

} // namespace

const DescrittoreLista FaxInCoda{
    fax, colonneInCoda, [](ObjVelmora& e) { return DocumentiLista::Di(*e.ListaFax()->FaxInCoda()); },
    [](ObjVelmora& e, ObjDocumento& d, RigaDocumento& r) {
        const auto [icona, stato] = Stato(e, d, true);
        // The priority is the single own text, matching the one own column of this window.
        Comuni(e, d, r, icona, stato, {QString::number(d.PrioritaDocumento())});
    },
    CodiciNumeri};

const DescrittoreLista FaxInConferma{
    fax, colonneInConferma, [](ObjVelmora& e) { return DocumentiLista::Di(*e.ListaFax()->FaxInConferma()); },
    [](ObjVelmora& e, ObjDocumento& d, RigaDocumento& r) {
        // Picture and text repeat the in-confirmation case of Stato; change both together, or the
        // same fax will look different in the complete window.
        Comuni(e, d, r, 5, QStringLiteral("In conferma"), {FormatiLista::Ora(d.OraDocumentoInConferma()), Pagine(d)});
    },
    CodiciNumeri};

const DescrittoreLista FaxInviati{
    fax, colonneInviati, [](ObjVelmora& e) { return DocumentiLista::Di(*e.ListaFax()->FaxInviati()); },
    [](ObjVelmora& e, ObjDocumento& d, RigaDocumento& r) {
        // Formatted once, so the time in the tooltip and the one in the column are the same text.
        const QString ora = FormatiLista::Ora(d.OraDocumentoElaborato());
        Comuni(e, d, r, 3, QStringLiteral("Inviato alle ") + ora, {ora, Pagine(d)});
    },
    CodiciNumeri};

const DescrittoreLista FaxRespinti{
    fax, colonneRespinti, [](ObjVelmora& e) { return DocumentiLista::Di(*e.ListaFax()->FaxRespinti()); },
    [](ObjVelmora& e, ObjDocumento& d, RigaDocumento& r) {
        Comuni(e, d, r, 4, QStringLiteral("Respinto"), {FormatiLista::Ora(d.OraDocumentoElaborato())});
    },
    CodiciNumeri};

const DescrittoreLista FaxCompleta{
    fax, colonneCompleta, [](ObjVelmora& e) { return DocumentiLista::Di(*e.ListaFax()); },
    [](ObjVelmora& e, ObjDocumento& d, RigaDocumento& r) {
        const auto [icona, stato] = Stato(e, d, false);
        // The state text goes in twice, once for the tooltip and once as the seventh column,
        // followed by the pages.
        Comuni(e, d, r, icona, stato, {stato, Pagine(d)});
    },
    CodiciNumeri};

} // namespace DescrittoriListe
