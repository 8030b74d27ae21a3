/*
 * Adds to the common import what belongs to e-mail: the type's description, the reading of its tag
 * block and the lines written from it. LeggiBloccoTipo runs between the catalogue and the body and
 * fills the record that ScriviRigheTipo later reads. A marker value tells a missing optional tag
 * from an empty one, and missing values are then taken from related fields or from the engine. A
 * document in which none of the three address lists contains "@" is refused.
 */
#include "engine/import/ImportatoreEmail.h"

#include "common/Italiano.h"
#include "engine/document/Comuni.h"
#include "engine/import/DatiDocumento.h"
#include "engine/import/FilePrivato.h"
#include "engine/import/LettoreTag.h"
#include "engine/import/MotoreImportazione.h"
#include "engine/import/ValoriDocumento.h"

namespace {

// For single values and lists, which lose the blanks at both ends; the text lines of the message
// are treated differently further down.
QString Pulito(const QString& valore)
{
    return Italiano::Trim(ValoriDocumento::Campo(valore));
}

// Takes off one plus sign at most: "one+two+" becomes "one+two", while "one++" still ends in a
// plus.
QString SenzaPiuFinale(QString lista)
{
    if (lista.endsWith(QLatin1Char('+')))
        lista.chop(1);
    return lista;
}

} // namespace

const ImportatoreDocumento::Tipo& ImportatoreEmail::Descrizione() const
{
    // Built once, on first use, and filled by position: a member added to Tipo needs its value at
    // the same place here. The subdivision tag is read from 1.0.2 and the preview tags from 1.0.1.
    // With both flags false, an empty catalogue sequence is accepted and a document without body
    // leaves no file in the folder.
    static const Tipo tipo{QStringLiteral("CreaDocumentoEmailPrivato"),
                           {QStringLiteral("1.0.0"), QStringLiteral("1.0.1"), QStringLiteral("1.0.2")},
                           QStringLiteral("1.0.2"),
                           QStringLiteral("1.0.1"),
                           false,
                           QStringLiteral("Tmp_corpostampa.txt"),
                           QStringLiteral(".hst"),
                           2,
                           QStringLiteral("Lingua documento "),
                           QStringLiteral("stampa"),
                           false};
    return tipo;
}

void ImportatoreEmail::LeggiBloccoTipo(LettoreTag& l, udtDatiDocumento& d)
{
    // Passed as the default of the optional tags, so it comes back only for a missing tag and not
    // for one present but empty.
    const QString omesso = QString::fromLatin1(Comuni::ValoreTagOmesso);
    // An optional text whose omission the caller tells apart.
    const auto facoltativo = [&](const char* tag) {
        return l.Tag(QString::fromLatin1(tag), Comuni::TagTesto, false, omesso);
    };
    // Any of the three lists can set it, so a message with only copy recipients is accepted.
    bool blnEsisteDestinatario = false;
    // One list of addresses and its names: a list without "@" is emptied; empty names take the addresses.
    const auto lista = [&](const char* tagNomi, const char* tagIndirizzi, QString& nomi, QString& indirizzi) {
        const QString n = facoltativo(tagNomi);
        nomi = n == omesso ? QString() : SenzaPiuFinale(Pulito(n));
        const QString a = facoltativo(tagIndirizzi);
        // A missing address tag clears the names as well, whereas an address list without "@" is
        // emptied but leaves the names that were read.
        if (a == omesso) {
            indirizzi.clear();
            nomi.clear();
            return;
        }
        if (!a.contains(QLatin1Char('@'))) {
            indirizzi.clear();
        } else {
            indirizzi = SenzaPiuFinale(Pulito(a));
            blnEsisteDestinatario = true;
        }
        // Runs after the addresses are settled, because it copies them. If they were emptied too,
        // both stay empty.
        if (nomi.isEmpty())
            nomi = indirizzi;
    };

    l.Marcatore(QStringLiteral("[InizioDatiEmail]"));
    const QString server = facoltativo("[EmailServer]");
    // The engine's server stands in only when the tag is missing; a server given in the document
    // takes precedence.
    d.EmailServer = server == omesso ? Pulito(m_motore.MailServer()) : Pulito(server);
    const QString from = facoltativo("[EmailFrom]");
    d.EmailFrom = from == omesso ? QString() : Pulito(from);
    const QString tagFromAddr = QStringLiteral("[EmailFromAddr]");
    // The sender's address is needed on its own account and also as the fallback for the sender's
    // name and the reply address, so it is settled before those two.
    const QString fromAddr = l.Tag(tagFromAddr, Comuni::TagTesto, true);
    if (!fromAddr.contains(QLatin1Char('@')))
        l.ValoreNonValido(tagFromAddr);
    d.EmailFromAddr = Pulito(fromAddr);
    if (d.EmailFrom.isEmpty())
        d.EmailFrom = d.EmailFromAddr;
    const QString replyTo = facoltativo("[EmailReplyToAddr]");
    // A reply address without "@" is replaced by the sender's address and does not refuse the
    // document.
    d.EmailReplyToAddr = replyTo == omesso || !replyTo.contains(QLatin1Char('@')) ? d.EmailFromAddr : Pulito(replyTo);

    lista("[EmailSendTo]", "[EmailSendToAddr]", d.EmailSendTo, d.EmailSendToAddr);
    lista("[EmailSendToCC]", "[EmailSendToCCAddr]", d.EmailSendToCC, d.EmailSendToCCAddr);
    lista("[EmailSendToBCC]", "[EmailSendToBCCAddr]", d.EmailSendToBCC, d.EmailSendToBCCAddr);
    // Can be judged only after all three lists are read. No single tag is at fault, so the message
    // is logged here and the refusal thrown directly; Importa turns it into an empty path.
    if (!blnEsisteDestinatario) {
        l.Log(QStringLiteral("L'email non ha nessun indirizzo email di destinazione apparentemente valido"), lgmErrore);
        throw DocumentoNonValido();
    }

    const QString oggetto = facoltativo("[EmailSubject]");
    d.EmailSubject = oggetto == omesso ? QString() : Pulito(oggetto);
    d.EmailSendToSender =
        qint16(l.Tag(QStringLiteral("[EmailSendToSender]"), Comuni::TagSiNo, false, QStringLiteral("-1")).toInt());
    const auto testo = [&](const QString& tag) {
        // Only the right end is trimmed, so that leading blanks, such as an indent in the message
        // text, are kept.
        return Italiano::RTrim(ValoriDocumento::Campo(l.Tag(tag, Comuni::TagTesto, false)));
    };
    for (int i = 0; i < 10; ++i)
        d.RigoTestoEmail[i] = testo(QStringLiteral("[RigoTestoEmail%1]").arg(i));
    // Version 1.0.0 leaves both fields empty, and ScriviRigheTipo then writes their lines with
    // empty text, so the set of lines is the same for each version.
    if (DaVersione(d, QStringLiteral("1.0.1"))) {
        d.EmailNomeAccountSMTP = testo(QStringLiteral("[EmailNomeAccountSMTP]"));
        d.EmailPasswordAccountSMTP = testo(QStringLiteral("[EmailPasswordAccountSMTP]"));
    }
}

void ImportatoreEmail::ScriviRigheTipo(FilePrivato& f, const udtDatiDocumento& d) const
{
    f.Testo(QStringLiteral("Indirizzo del server email"), d.EmailServer);
    f.Testo(QStringLiteral("Nome mittente"), d.EmailFrom);
    f.Testo(QStringLiteral("Indirizzo email del mittente"), d.EmailFromAddr);
    f.Testo(QStringLiteral("Indirizzo email di risposta"), d.EmailReplyToAddr);
    f.Testo(QStringLiteral("Lista nomi destinatari principali"), d.EmailSendTo);
    f.Testo(QStringLiteral("Lista indirizzi email destinatari principali"), d.EmailSendToAddr);
    f.Testo(QStringLiteral("Lista nomi destinatari carbon copy"), d.EmailSendToCC);
    f.Testo(QStringLiteral("Lista indirizzi email destinatari carbon copy"), d.EmailSendToCCAddr);
    f.Testo(QStringLiteral("Lista nomi destinatari blind carbon copy"), d.EmailSendToBCC);
    f.Testo(QStringLiteral("Lista indirizzi email destinatari blind carbon copy"), d.EmailSendToBCCAddr);
    f.Testo(QStringLiteral("Oggetto"), d.EmailSubject);
    f.Numero(QStringLiteral("Invia copia email al mittente"), d.EmailSendToSender);
    // The account lines come before the message text here, although their tags are read after it.
    f.Testo(QStringLiteral("Nome account per l'autenticazione"), d.EmailNomeAccountSMTP);
    f.Testo(QStringLiteral("Password account per l'autenticazione"), d.EmailPasswordAccountSMTP);
    // Ten lines are written even when the text is shorter, numbered from 0 like the tags.
    for (int i = 0; i < 10; ++i)
        f.Testo(QStringLiteral("Testo email %1").arg(i), d.RigoTestoEmail[i]);
}
