#include "console/mainwindow/ListeConsole.h"

#include "engine/queues/ColListaEmail.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/ObjVelmora.h"

namespace ListeConsole {

namespace {

const Lista liste[] = {
    {"tStampeInCoda", "frmListaStampeInCoda", "Stampe in coda",
     [](ObjVelmora& e) { return e.ListaStampe()->StampeInCoda()->CountDocumenti(); }},
    {"tStampeEffettuate", "frmListaStampeEffettuate", "Stampe effettuate",
     [](ObjVelmora& e) { return e.ListaStampe()->StampeEffettuate()->CountDocumenti(); }},
    {"tStampeRespinte", "frmListaStampeRespinte", "Stampe respinte",
     [](ObjVelmora& e) { return e.ListaStampe()->StampeRespinte()->CountDocumenti(); }},
    {"tListaStampeCompleta", "frmListaStampeCompleta", "Lista stampe completa",
     [](ObjVelmora& e) { return e.ListaStampe()->CountDocumenti(); }},
    {"tFaxInCoda", "frmListaFaxInCoda", "Fax in coda",
     [](ObjVelmora& e) { return e.ListaFax()->FaxInCoda()->CountDocumenti(); }},
    {"tFaxInviati", "frmListaFaxInviati", "Fax inviati",
     [](ObjVelmora& e) { return e.ListaFax()->FaxInviati()->CountDocumenti(); }},
    {"tFaxRespinti", "frmListaFaxRespinti", "Fax respinti",
     [](ObjVelmora& e) { return e.ListaFax()->FaxRespinti()->CountDocumenti(); }},
    {"tFaxInConferma", "frmListaFaxInConferma", "Fax in conferma",
     [](ObjVelmora& e) { return e.ListaFax()->FaxInConferma()->CountDocumenti(); }},
    {"tListaFaxCompleta", "frmListaFaxCompleta", "Lista fax completa",
     [](ObjVelmora& e) { return e.ListaFax()->CountDocumenti(); }},
    {"tEmailInCoda", "frmListaEmailInCoda", "Email in coda",
     [](ObjVelmora& e) { return e.ListaEmail()->EmailInCoda()->CountDocumenti(); }},
    {"tEmailInUscita", "frmListaEmailInUscita", "Email in uscita",
     [](ObjVelmora& e) { return e.ListaEmail()->EmailInUscita()->CountDocumenti(); }},
    {"tEmailInviate", "frmListaEmailInviate", "Email inviate",
     [](ObjVelmora& e) { return e.ListaEmail()->EmailInviate()->CountDocumenti(); }},
    {"tEmailRespinte", "frmListaEmailRespinte", "Email respinte",
     [](ObjVelmora& e) { return e.ListaEmail()->EmailRespinte()->CountDocumenti(); }},
    {"tListaEmailCompleta", "frmListaEmailCompleta", "Lista email completa",
     [](ObjVelmora& e) { return e.ListaEmail()->CountDocumenti(); }},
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
