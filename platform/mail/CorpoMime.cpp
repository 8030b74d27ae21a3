/*
 * Builds the headers and the MIME body of an e-mail for libcurl. The constructor turns the lines
 * from Righe into a curl list, adds the text as the first part and then each attachment, stopping
 * at the first one that fails. An attachment is encoded whole into a DatiParte, which libcurl
 * reads, rewinds and frees through the callbacks. The destructor releases both the body and the
 * list, also after a failure.
 */
#include "platform/mail/CorpoMime.h"

#include "platform/mail/Base64Righe.h"
#include "platform/mail/IntestazioniEmail.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Righe asks for types 1 (To) and 2 (Cc); a recipient of another type therefore appears in no
// header.
QByteArray Lista(const MessaggioEmail& messaggio, int tipo)
{
    QByteArray lista;
    for (const DestinatarioEmail& d : messaggio.destinatari) {
        if (d.tipo != tipo)
            continue;
        if (!lista.isEmpty())
            lista += ", ";
        // a name that only repeats the address is no name
        lista += IntestazioniEmail::Mailbox(d.nome == d.indirizzo ? QString() : d.nome, d.indirizzo);
    }
    return lista;
}

QByteArray TipoFile(const QString& percorso)
{
    // Only the last suffix counts: "a.tar.gz" gives "gz" and the generic type.
    const QString estensione = QFileInfo(percorso).suffix().toLower();
    if (estensione == QLatin1String("pdf"))
        return "application/pdf";
    if (estensione == QLatin1String("txt"))
        return "text/plain";
    return "application/octet-stream";
}

// An encoded attachment read by libcurl straight from its buffer, freed with the MIME body.
struct DatiParte {
    QByteArray testo;
    qsizetype letti = 0;
};

size_t LeggiParte(char* buffer, size_t dimensione, size_t elementi, void* utente)
{
    auto* parte = static_cast<DatiParte*>(utente);
    // Gives what fits in the buffer or what is left, whichever is less; the 0 at the end tells
    // libcurl that the part is finished.
    const qsizetype n = std::min<qsizetype>(qsizetype(dimensione * elementi), parte->testo.size() - parte->letti);
    std::memcpy(buffer, parte->testo.constData() + parte->letti, size_t(n));
    parte->letti += n;
    return size_t(n);
}

// libcurl calls this to send the part again from an earlier point. Only absolute positions are
// taken, and the end itself is a valid one.
int RiposizionaParte(void* utente, curl_off_t posizione, int origine)
{
    auto* parte = static_cast<DatiParte*>(utente);
    if (origine != SEEK_SET || posizione < 0 || posizione > parte->testo.size())
        return CURL_SEEKFUNC_CANTSEEK;
    parte->letti = qsizetype(posizione);
    return CURL_SEEKFUNC_OK;
}

void LiberaParte(void* utente)
{
    delete static_cast<DatiParte*>(utente);
}

} // namespace

QList<QByteArray> CorpoMime::Righe(const MessaggioEmail& messaggio)
{
    QList<QByteArray> righe;
    righe << "From: " + IntestazioniEmail::Mailbox(messaggio.nomeMittente, messaggio.indirizzoMittente);
    if (!messaggio.indirizzoRisposta.isEmpty())
        righe << "Reply-To: <" + messaggio.indirizzoRisposta.toLatin1() + ">";
    const QByteArray a = Lista(messaggio, 1);
    // With no To recipient the header carries an empty group, so the field is still present and
    // names nobody.
    righe << "To: " + (a.isEmpty() ? QByteArray("undisclosed-recipients:;") : a);
    const QByteArray cc = Lista(messaggio, 2);
    if (!cc.isEmpty())
        righe << "Cc: " + cc;
    righe << "Subject: " + IntestazioniEmail::Testo(messaggio.oggetto);
    righe << "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1();
    QString dominio = messaggio.dominio.isEmpty() ? QStringLiteral("velmora.localhost") : messaggio.dominio;
    righe << "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + dominio.toLatin1() + ">";
    // A field with an invalid name is left out without an error.
    for (const auto& [nome, valore] : messaggio.intestazioniAggiunte)
        if (IntestazioniEmail::NomeCampoValido(nome))
            righe << nome.toLatin1() + ": " + IntestazioniEmail::Testo(valore);
    return righe;
}

CorpoMime::CorpoMime(CURL* curl, const MessaggioEmail& messaggio)
{
    // curl_slist_append copies the string, so the temporary list of lines may go after the loop.
    for (const QByteArray& riga : Righe(messaggio))
        m_intestazioni = curl_slist_append(m_intestazioni, riga.constData());
    m_mime = curl_mime_init(curl);
    curl_mimepart* testo = curl_mime_addpart(m_mime);
    const QByteArray corpo = messaggio.corpo.toUtf8();
    curl_mime_data(testo, corpo.constData(), size_t(corpo.size()));
    curl_mime_type(testo, messaggio.corpoHtml ? "text/html; charset=UTF-8" : "text/plain; charset=UTF-8");
    curl_mime_encoder(testo, "quoted-printable");
    for (const QString& allegato : messaggio.allegati) {
        Allegato(allegato);
        // The constructor still ends normally, so a failure shows only in the error and its code.
        if (!m_errore.isEmpty())
            return;
    }
}

CorpoMime::~CorpoMime()
{
    // Freeing the body also runs LiberaParte on each attachment that libcurl accepted.
    curl_mime_free(m_mime);
    curl_slist_free_all(m_intestazioni);
}

void CorpoMime::Allegato(const QString& percorso)
{
    // Encoded here, whole: libcurl's encoder hands a few hundred bytes at a time to each send.
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        m_codice = 10;
        m_errore = QStringLiteral("Allegato non leggibile: ") + IntestazioniEmail::Pulisci(percorso);
        return;
    }
    const QByteArray dati = file.readAll();
    // readAll has no failure result of its own; without this check a file cut short by a read
    // error would be attached as if whole.
    if (file.error() != QFileDevice::NoError) {
        m_codice = 11;
        m_errore = QStringLiteral("Allegato non leggibile: ") + IntestazioniEmail::Pulisci(percorso);
        return;
    }
    curl_mimepart* parte = curl_mime_addpart(m_mime);
    auto* codificati = new DatiParte{Base64Righe(dati)};
    // The size is that of the encoded text, not of the file. Once this succeeds the buffer belongs
    // to the part; on failure it is still ours and is deleted here.
    if (curl_mime_data_cb(parte, curl_off_t(codificati->testo.size()), LeggiParte, RiposizionaParte, LiberaParte, codificati)
        != CURLE_OK) {
        delete codificati;
        m_codice = 3;
        m_errore = QStringLiteral("Memoria insufficiente per l'allegato: ") + IntestazioniEmail::Pulisci(percorso);
        return;
    }
    QString nome = IntestazioniEmail::Pulisci(QFileInfo(percorso).fileName());
    // The name ends up between quotes in a header, where these two characters have a special
    // meaning.
    nome.remove(u'"').remove(u'\\');
    curl_mime_filename(parte, nome.toUtf8().constData());
    curl_mime_type(parte, TipoFile(percorso).constData());
    // The data is already base64, so the header is set by hand and no curl encoder is used, which
    // would encode it twice. The 1 gives the list to the part, which frees it.
    curl_mime_headers(parte, curl_slist_append(nullptr, "Content-Transfer-Encoding: base64"), 1);
}
