#pragma once

#include <QIcon>
#include <QList>

// The row pictures of the print and fax lists, drawn at run time, 16 by 16 pixels, numbered from 1: a page,
// the page with a yellow handset (in transmission), with a green check (done), with a red exclamation mark
// (rejected), with a red pin (awaiting confirmation).
namespace ImmaginiListe {

QList<QIcon> Documenti();

} // namespace ImmaginiListe
