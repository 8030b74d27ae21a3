/*
 * Builds the token that identifies a document's print job and looks for it among the jobs a
 * printer already holds. Cerca reads a printer's jobs at the first question, splits each token
 * into its attempt and the rest, and keeps them under that rest. Later questions find the document
 * by key and compare only attempts and job states.
 */
#include "engine/server/cycle/ConsegneStampa.h"

#include "engine/document/ObjDocumento.h"

#include <QCryptographicHash>

namespace {

// The id's part of a token, so that the installation, the moment, the attempt and the separators keep it within
// 200 bytes.
constexpr qsizetype massimoId = 169;

// The token's moment and id, the attempt left out: "installation-yyyyMMddHHmmss/id".
QString Documento(const QString& momento, const QString& id) { return momento + u'/' + id; }

// "installation-yyyyMMddHHmmss".
QString Momento(const QString& installazione, const ObjDocumento& documento)
{
    return installazione + u'-'
           + documento.OraDocumentoInserito().toDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString Id(const ObjDocumento& documento)
{
    const QString id = documento.IdDocumento();
    // Measured in UTF-8 bytes, not characters. Installation, moment and separators take 25 bytes,
    // so 169 for the id leaves 6 for the attempt.
    if (id.toUtf8().size() <= massimoId)
        return id;
    return u'#' + QString::fromLatin1(QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha1).toHex());
}

} // namespace

QString ConsegneStampa::Installazione(const QString& host, const QString& cartellaDati)
{
    // The zero byte keeps the two parts apart: host "ab" with folder "c" does not hash like "a"
    // with "bc".
    const QByteArray chiave = host.toUtf8() + '\0' + cartellaDati.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(chiave, QCryptographicHash::Sha1).toHex().left(8));
}

QString ConsegneStampa::Gettone(const QString& installazione, const ObjDocumento& documento)
{
    // The id goes last because it may hold slashes itself; the reader splits at the first two
    // only.
    return Momento(installazione, documento) + u'/' + QString::number(documento.NumeroVolteElaborato()) + u'/'
           + Id(documento);
}

ConsegneStampa::Esito ConsegneStampa::Cerca(const QString& stampante, const QString& installazione,
                                            const ObjDocumento& documento)
{
    auto letti = m_lavori.find(stampante);
    if (letti == m_lavori.end()) {
        const std::optional<QList<LavoroConGettone>> lavori = m_leggi(stampante);
        // Nothing is stored, so the next question asks the printer again.
        if (!lavori)
            return {Esito::Ignoto, 0};
        QHash<QString, QList<Voce>> perDocumento;
        for (const LavoroConGettone& lavoro : *lavori) {
            // "0a1b2c3d-20261217101530/2/0F/15, bis" splits into moment, attempt 2 and id "0F/15,
            // bis". Tokens with fewer than two slashes or an attempt that is no number are
            // skipped.
            const qsizetype primo = lavoro.gettone.indexOf(u'/');
            const qsizetype secondo = primo < 0 ? -1 : lavoro.gettone.indexOf(u'/', primo + 1);
            bool numero = false;
            const qint32 tentativo = lavoro.gettone.mid(primo + 1, secondo - primo - 1).toInt(&numero);
            if (secondo < 0 || !numero)
                continue;
            perDocumento[Documento(lavoro.gettone.left(primo), lavoro.gettone.mid(secondo + 1))].append({tentativo, lavoro});
        }
        // Stored even when empty, so jobs that arrive later are not seen.
        letti = m_lavori.insert(stampante, perDocumento);
    }
    const auto voci = letti->constFind(Documento(Momento(installazione, documento), Id(documento)));
    if (voci == letti->constEnd())
        return {};
    Esito esito;
    for (const Voce& voce : *voci) {
        const int stato = voce.lavoro.stato;
        // States 7 and 8 are canceled and aborted. Among several matches the highest job number
        // wins.
        if (voce.tentativo >= documento.NumeroVolteElaborato() && voce.lavoro.documenti >= 1 && stato != 7 && stato != 8
            && voce.lavoro.id > esito.lavoro)
            esito = {Esito::Consegnato, voce.lavoro.id};
    }
    return esito;
}
