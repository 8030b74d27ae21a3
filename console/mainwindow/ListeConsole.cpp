/*
 * Maps a tool's name or a form's name to the row that describes its list window. Both searches
 * walk one constant table from the top and return a pointer into it, so the result stays valid for
 * the whole run and the caller must not delete it. FormDi goes through the tool search.
 */
#include "console/mainwindow/ListeConsole.h"

#include "console/lists/DescrittoriListe.h"

namespace ListeConsole {

namespace {

// No tool and no form appears twice, so the first match is the only one. A new row must keep it
// so, or the later of two equal names would never be found.
const Lista liste[] = {
    {"tStampeInCoda", "frmListaStampeInCoda", "Lista stampe in coda", &DescrittoriListe::StampeInCoda},
    {"tStampeEffettuate", "frmListaStampeEffettuate", "Lista stampe effettuate", &DescrittoriListe::StampeEffettuate},
    {"tStampeRespinte", "frmListaStampeRespinte", "Lista stampe respinte", &DescrittoriListe::StampeRespinte},
    {"tListaStampeCompleta", "frmListaStampeCompleta", "Lista stampe completa", &DescrittoriListe::StampeCompleta},
    {"tFaxInCoda", "frmListaFaxInCoda", "Lista fax in coda", &DescrittoriListe::FaxInCoda},
    {"tFaxInviati", "frmListaFaxInviati", "Lista fax inviati", &DescrittoriListe::FaxInviati},
    {"tFaxRespinti", "frmListaFaxRespinti", "Lista fax respinti", &DescrittoriListe::FaxRespinti},
    {"tFaxInConferma", "frmListaFaxInConferma", "Lista fax in conferma", &DescrittoriListe::FaxInConferma},
    {"tListaFaxCompleta", "frmListaFaxCompleta", "Lista fax completa", &DescrittoriListe::FaxCompleta},
    {"tEmailInCoda", "frmListaEmailInCoda", "Lista email in coda", &DescrittoriListe::EmailInCoda},
    {"tEmailInUscita", "frmListaEmailInUscita", "Lista email in uscita", &DescrittoriListe::EmailInUscita},
    {"tEmailInviate", "frmListaEmailInviate", "Lista email inviate", &DescrittoriListe::EmailInviate},
    {"tEmailRespinte", "frmListaEmailRespinte", "Lista email respinte", &DescrittoriListe::EmailRespinte},
    {"tListaEmailCompleta", "frmListaEmailCompleta", "Lista email completa", &DescrittoriListe::EmailCompleta},
};

} // namespace

const Lista* DaStrumento(const QString& strumento)
{
    // Whole names are compared, with case: "tfaxinviati" finds nothing.
    for (const Lista& l : liste)
        if (strumento == QLatin1String(l.strumento))
            return &l;
    return nullptr;
}

const Lista* DaForm(const QString& form)
{
    for (const Lista& l : liste)
        if (form == QLatin1String(l.form))
            return &l;
    return nullptr;
}

QString FormDi(const QString& strumento)
{
    // "tFaxInviati" gives "frmListaFaxInviati"; "tMonitor" has no row and gives an empty string
    // instead of a null dereference.
    const Lista* lista = DaStrumento(strumento);
    return lista ? QString::fromLatin1(lista->form) : QString();
}

} // namespace ListeConsole
