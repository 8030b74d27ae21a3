#pragma once

#include <QByteArray>
#include <QString>

// The pieces of an e-mail's header: values that reach a header line are cleaned of line ends and control
// characters (so no value can add a header or a recipient), non-ASCII text is encoded as RFC 2047 words.
namespace IntestazioniEmail {

// Drops CR, LF and every other control character (C0, DEL, C1).
QString Pulisci(const QString& valore);

// An unstructured value (a subject): cleaned, then ASCII as it stands or UTF-8 "B" encoded words.
QByteArray Testo(const QString& valore);

// A display name: cleaned, then a quoted string when it holds specials, or encoded words when not ASCII.
QByteArray Nome(const QString& valore);

// "name <address>", or "<address>" without a name. The address must have passed IndirizzoValido.
QByteArray Mailbox(const QString& nome, const QString& indirizzo);

// True for an addr-spec of dot-atoms, "local@domain", ASCII, at most 254 characters; a domain literal
// "[...]" is accepted as the domain.
bool IndirizzoValido(const QString& indirizzo);

// True for a header field name of printable ASCII without ':' or blanks.
bool NomeCampoValido(const QString& nome);

} // namespace IntestazioniEmail
