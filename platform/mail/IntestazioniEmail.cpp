/*
 * Turns text into bytes fit for a header line and checks addresses and field names. Testo and Nome
 * both drop control characters first and then choose a form by content: plain ASCII, a quoted
 * string (Nome only) or the encoded words that Parole builds. Mailbox puts Nome's result before an
 * address that it does not check itself.
 */
#include "platform/mail/IntestazioniEmail.h"

namespace IntestazioniEmail {

namespace {

bool Controllo(QChar c)
{
    // The Unicode line and paragraph separators count as line ends too, besides C0, DEL and C1.
    const ushort u = c.unicode();
    return u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

bool Ascii(const QString& testo)
{
    for (QChar c : testo)
        if (c.unicode() > 0x7E)
            return false;
    return true;
}

// Encoded words of at most 75 characters, split between whole UTF-8 characters.
QByteArray Parole(const QString& testo)
{
    QByteArray risultato;
    QByteArray parte;
    auto chiudi = [&] {
        if (parte.isEmpty())
            return;
        if (!risultato.isEmpty())
            risultato += ' ';
        risultato += "=?UTF-8?B?" + parte.toBase64() + "?=";
        parte.clear();
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        // A surrogate pair is converted as one unit, because its halves converted alone would not
        // give valid UTF-8.
        qsizetype lunghezza = testo.at(i).isHighSurrogate() && i + 1 < testo.size() ? 2 : 1;
        const QByteArray carattere = testo.mid(i, lunghezza).toUtf8();
        i += lunghezza - 1;
        // 45 bytes become 60 base64 characters; with the 12 of the prefix and the closing ?= a
        // word is 72 long, within the limit of 75.
        if (parte.size() + carattere.size() > 45)
            chiudi();
        parte += carattere;
    }
    chiudi();
    return risultato;
}

bool Atext(QChar c)
{
    if (c.unicode() > 0x7E || c.unicode() <= 0x20)
        return false;
    // The range test above leaves only ASCII, so isLetterOrNumber cannot let an accented letter
    // through.
    return c.isLetterOrNumber() || QStringLiteral("!#$%&'*+-/=?^_`{|}~").contains(c);
}

bool DotAtom(const QString& testo)
{
    if (testo.isEmpty() || testo.startsWith(u'.') || testo.endsWith(u'.') || testo.contains(QStringLiteral("..")))
        return false;
    for (QChar c : testo)
        if (c != u'.' && !Atext(c))
            return false;
    return true;
}

} // namespace

QString Pulisci(const QString& valore)
{
    QString pulito;
    pulito.reserve(valore.size());
    for (QChar c : valore)
        if (!Controllo(c))
            pulito += c;
    return pulito;
}

QByteArray Testo(const QString& valore)
{
    const QString pulito = Pulisci(valore);
    return Ascii(pulito) ? pulito.toLatin1() : Parole(pulito);
}

QByteArray Nome(const QString& valore)
{
    const QString pulito = Pulisci(valore).trimmed();
    if (!Ascii(pulito))
        return Parole(pulito);
    // Blanks between atoms need no quotes: "Fattura 12" stays bare, while the comma in "Rossi,
    // Mario" forces them. An empty name passes as well and comes back empty, which Mailbox relies
    // on to leave it out.
    bool atomi = true;
    for (QChar c : pulito)
        if (c != u' ' && !Atext(c))
            atomi = false;
    if (atomi)
        return pulito.toLatin1();
    QByteArray quotato = "\"";
    for (QChar c : pulito) {
        if (c == u'"' || c == u'\\')
            quotato += '\\';
        quotato += char(c.unicode());
    }
    return quotato + '"';
}

QByteArray Mailbox(const QString& nome, const QString& indirizzo)
{
    const QByteArray parola = Nome(nome);
    const QByteArray angolo = "<" + indirizzo.toLatin1() + ">";
    return parola.isEmpty() ? angolo : parola + ' ' + angolo;
}

bool IndirizzoValido(const QString& indirizzo)
{
    if (indirizzo.size() > 254 || !Ascii(indirizzo))
        return false;
    const qsizetype chiocciola = indirizzo.lastIndexOf(u'@');
    // The index of the '@' is also the length of the local part: -1 means no '@', 0 an empty local
    // part, and over 64 one that is too long.
    if (chiocciola <= 0 || chiocciola > 64)
        return false;
    const QString locale = indirizzo.left(chiocciola);
    const QString dominio = indirizzo.mid(chiocciola + 1);
    if (!DotAtom(locale))
        return false;
    if (dominio.startsWith(u'[') && dominio.endsWith(u']')) {
        for (QChar c : dominio.mid(1, dominio.size() - 2))
            if (!(c.isLetterOrNumber() || c == u'.' || c == u':'))
                return false;
        // Rejects "[]" and a lone "[", which both starts and ends with the bracket.
        return dominio.size() > 2;
    }
    return DotAtom(dominio);
}

bool NomeCampoValido(const QString& nome)
{
    if (nome.isEmpty())
        return false;
    for (QChar c : nome)
        if (c.unicode() <= 0x20 || c.unicode() > 0x7E || c == u':')
            return false;
    return true;
}

} // namespace IntestazioniEmail
