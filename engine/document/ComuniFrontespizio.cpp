/*
 * Fills a fax cover template in a rich text box, one tag after another. SostituisciTagFrontespizio
 * pairs each fixed tag with a function that reads its value from the fax data, the page collection
 * or the clock, then handles the ten numbered notes; the local Sostituisci does each search and
 * replacement through the selection of the box. The box changes as the work goes on, so an error
 * keeps the replacements already made.
 */
#include "engine/document/ComuniFrontespizio.h"

#include "common/ErrorReport.h"
#include "common/Italiano.h"
#include "common/VbDate.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "platform/richtext/CasellaTestoRicco.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

void Sostituisci(CasellaTestoRicco& box, const QString& tag, const QString& valore)
{
    box.setSelStart(0);
    box.setSelLength(0);
    box.Find(tag);
    // What Find returns is not used: the selected text is compared with the tag instead, so a
    // match in other letter case, or none, changes nothing.
    if (box.SelText() == tag)
        box.setSelText(valore);
}

} // namespace

namespace Comuni {

void SostituisciTagFrontespizio(ObjDocumento& objectDocumento, CasellaTestoRicco& rtbFrontespizio)
{
    try {
        CDatiFaxModem* fax = objectDocumento.DatiFaxModem();
        // Values are read when their tag is reached, so the date and time are those of the replacement.
        const std::vector<std::pair<QString, std::function<QString()>>> tag = {
            {QStringLiteral("[Nome Destinatario]"), [&] { return fax->NomeDestinatario(); }},
            {QStringLiteral("[Società Destinatario]"), [&] { return fax->SocietaDestinatario(); }},
            {QStringLiteral("[Nome Mittente]"), [&] { return fax->Mittente(); }},
            {QStringLiteral("[Oggetto Fax]"), [&] { return fax->Oggetto(); }},
            {QStringLiteral("[Data Invio Fax]"), [] { return Italiano::FormatoData(VbDate::Now()); }},
            {QStringLiteral("[Ora Invio Fax]"), [] { return Italiano::FormatoOra(VbDate::Now()); }},
            {QStringLiteral("[Numero Di Pagine]"),
             [&] {
                 // A document without a page collection prints 0 pages.
                 const ColPagineDocumento* pagine = objectDocumento.Pagine();
                 return QString::number(pagine ? pagine->CountPagine() : 0);
             }},
        };
        for (const auto& [testo, valore] : tag)
            Sostituisci(rtbFrontespizio, testo, valore());
        for (qint16 indice = 0; indice <= 9; ++indice)
            Sostituisci(rtbFrontespizio, QStringLiteral("[Nota Frontespizio Fax %1]").arg(indice),
                        fax->NotaFrontespizio(indice));
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("Comuni"), QStringLiteral("SostituisciTagFrontespizio"), errore);
    }
}

} // namespace Comuni
