#pragma once

#include <QIcon>
#include <QList>

// The row pictures of the list windows, drawn at run time, 16 by 16 pixels, numbered from 1.
namespace ImmaginiListe {

// Print and fax lists: a page, the page with a yellow handset (in transmission), with a green check (done), with a
// red exclamation mark (rejected), with a red pin (awaiting confirmation).
QList<QIcon> Documenti();

// E-mail lists, an envelope: 1 queued; 2 with an hourglass (awaiting its PDF); 3 with a blue arrow (outgoing);
// 4 with an orange arrow (taken for transmission); 5 with a red pin; 6 with a green check (sent by the e-mail
// server); 7 with a red cross (rejected by the e-mail server); 8 with a red pin (awaiting confirmation); 9 with a
// green badge and its check (sent); 10 with a red exclamation mark (rejected); 11 with a yellow triangle (notice
// to send); 12 with a yellow triangle and an orange arrow (notice in transmission).
QList<QIcon> Email();

} // namespace ImmaginiListe
