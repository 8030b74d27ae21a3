#include "console/mainwindow/ListeConsole.h"

#include "console/lists/DescrittoriListe.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/server/ObjVelmora.h"

namespace ListeConsole {

namespace {

const Lista liste[] = {
    {"tStampeInCoda", "frmListaStampeInCoda", "Lista stampe in coda", nullptr, &DescrittoriListe::StampeInCoda},
    {"tStampeEffettuate", "frmListaStampeEffettuate", "Lista stampe effettuate", nullptr,
     &DescrittoriListe::StampeEffettuate},
    {"tStampeRespinte", "frmListaStampeRespinte", "Lista stampe respinte", nullptr, &DescrittoriListe::StampeRespinte},
    {"tListaStampeCompleta", "frmListaStampeCompleta", "Lista stampe completa", nullptr,
     &DescrittoriListe::StampeCompleta},
    {"tFaxInCoda", "frmListaFaxInCoda", "Lista fax in coda", nullptr, &DescrittoriListe::FaxInCoda},
    {"tFaxInviati", "frmListaFaxInviati", "Lista fax inviati", nullptr, &DescrittoriListe::FaxInviati},
    {"tFaxRespinti", "frmListaFaxRespinti", "Lista fax respinti", nullptr, &DescrittoriListe::FaxRespinti},
    {"tFaxInConferma", "frmListaFaxInConferma", "Lista fax in conferma", nullptr, &DescrittoriListe::FaxInConferma},
    {"tListaFaxCompleta", "frmListaFaxCompleta", "Lista fax completa", nullptr, &DescrittoriListe::FaxCompleta},
    {"tEmailInCoda", "frmListaEmailInCoda", "Lista email in coda",
     [](ObjVelmora& e) { return e.ListaEmail()->EmailInCoda()->CountDocumenti(); }, nullptr},
    {"tEmailInUscita", "frmListaEmailInUscita", "Lista email in uscita",
     [](ObjVelmora& e) { return e.ListaEmail()->EmailInUscita()->CountDocumenti(); }, nullptr},
    {"tEmailInviate", "frmListaEmailInviate", "Lista email inviate",
     [](ObjVelmora& e) { return e.ListaEmail()->EmailInviate()->CountDocumenti(); }, nullptr},
    {"tEmailRespinte", "frmListaEmailRespinte", "Lista email respinte",
     [](ObjVelmora& e) { return e.ListaEmail()->EmailRespinte()->CountDocumenti(); }, nullptr},
    {"tListaEmailCompleta", "frmListaEmailCompleta", "Lista email completa",
     [](ObjVelmora& e) { return e.ListaEmail()->CountDocumenti(); }, nullptr},
};

} // namespace

const Lista* DaStrumento(const QString& strumento)
{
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
    const Lista* lista = DaStrumento(strumento);
    return lista ? QString::fromLatin1(lista->form) : QString();
}

} // namespace ListeConsole
