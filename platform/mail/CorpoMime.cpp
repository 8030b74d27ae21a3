#include "platform/mail/CorpoMime.h"

#include "platform/mail/IntestazioniEmail.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUuid>

namespace {

QByteArray Lista(const MessaggioEmail& messaggio, int tipo)
{
    QByteArray lista;
    for (const DestinatarioEmail& d : messaggio.destinatari) {
        if (d.tipo != tipo)
            continue;
        if (!lista.isEmpty())
            lista += ", ";
        lista += IntestazioniEmail::Mailbox(d.nome, d.indirizzo);
    }
    return lista;
}

QByteArray TipoFile(const QString& percorso)
{
    const QString estensione = QFileInfo(percorso).suffix().toLower();
    if (estensione == QLatin1String("pdf"))
        return "application/pdf";
    if (estensione == QLatin1String("txt"))
        return "text/plain";
    return "application/octet-stream";
}

} // namespace

QList<QByteArray> CorpoMime::Righe(const MessaggioEmail& messaggio)
{
    QList<QByteArray> righe;
    righe << "From: " + IntestazioniEmail::Mailbox(messaggio.nomeMittente, messaggio.indirizzoMittente);
    if (!messaggio.indirizzoRisposta.isEmpty())
        righe << "Reply-To: <" + messaggio.indirizzoRisposta.toLatin1() + ">";
    const QByteArray a = Lista(messaggio, 1);
    righe << "To: " + (a.isEmpty() ? QByteArray("undisclosed-recipients:;") : a);
    const QByteArray cc = Lista(messaggio, 2);
    if (!cc.isEmpty())
        righe << "Cc: " + cc;
    righe << "Subject: " + IntestazioniEmail::Testo(messaggio.oggetto);
    righe << "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1();
    QString dominio = messaggio.dominio.isEmpty() ? QStringLiteral("velmora.localhost") : messaggio.dominio;
    righe << "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + dominio.toLatin1() + ">";
    for (const auto& [nome, valore] : messaggio.intestazioniAggiunte)
        if (IntestazioniEmail::NomeCampoValido(nome))
            righe << nome.toLatin1() + ": " + IntestazioniEmail::Testo(valore);
    return righe;
}

CorpoMime::CorpoMime(CURL* curl, const MessaggioEmail& messaggio)
{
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
        if (!m_errore.isEmpty())
            return;
    }
}

CorpoMime::~CorpoMime()
{
    curl_mime_free(m_mime);
    curl_slist_free_all(m_intestazioni);
}

void CorpoMime::Allegato(const QString& percorso)
{
    curl_mimepart* parte = curl_mime_addpart(m_mime);
    const QByteArray locale = percorso.toLocal8Bit();
    if (curl_mime_filedata(parte, locale.constData()) != CURLE_OK) {
        m_codice = 10;
        m_errore = QStringLiteral("Allegato non leggibile: ") + IntestazioniEmail::Pulisci(percorso);
        return;
    }
    QString nome = IntestazioniEmail::Pulisci(QFileInfo(percorso).fileName());
    nome.remove(u'"').remove(u'\\');
    curl_mime_filename(parte, nome.toUtf8().constData());
    curl_mime_type(parte, TipoFile(percorso).constData());
    curl_mime_encoder(parte, "base64");
}
