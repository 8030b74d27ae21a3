#include "engine/import/ValoriDocumento.h"

#include "common/Cp1252.h"
#include "common/Italiano.h"
#include "common/Percorsi.h"

namespace ValoriDocumento {

QChar Virgolette240()
{
    return QChar(0x00F0);
}

QString SostituisciVirgolette(const QString& valore)
{
    QString testo = valore;
    testo.replace(QLatin1Char('"'), Virgolette240());
    return testo;
}

QString SenzaControllo(const QString& valore)
{
    QString testo;
    testo.reserve(valore.size());
    for (const QChar c : valore)
        if (c.category() != QChar::Other_Control)
            testo += c;
    return testo;
}

QString Campo(const QString& valore)
{
    return SenzaControllo(SostituisciVirgolette(valore));
}

bool IdValido(const QString& id)
{
    if (!Percorsi::NomeSemplice(id) || id.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : id)
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            return false;
    return true;
}

// The row tag of an image: "[%$IMAGE", 22 characters of position, size, mirroring, angle and fit, 3 of name
// length, the name, "]".
constexpr char tagImmagine[] = "[%$IMAGE";

QString ImmagineNonValida(const QString& riga)
{
    static const QString tag = QString::fromLatin1(tagImmagine);
    constexpr qsizetype campi = 22;
    if (!riga.contains(QLatin1Char('[')))
        return {};
    qsizetype da = 0;
    for (;;) {
        const qsizetype inizio = riga.indexOf(tag, da);
        if (inizio < 0)
            return {};
        da = inizio + tag.size();
        const qsizetype lunghezzaNome = inizio + tag.size() + campi;
        const auto n = Italiano::LeggiIntero(riga.mid(lunghezzaNome, 3));
        if (!n || *n <= 0 || lunghezzaNome + 3 + *n >= riga.size() || riga[lunghezzaNome + 3 + *n] != u']')
            continue;   // a malformed tag stays in the row; the page drawing logs it
        const QString nome = riga.mid(lunghezzaNome + 3, *n);
        if (!Percorsi::NomeSemplice(nome))
            return nome;
    }
}

QString ImmagineNonValida(QByteArrayView riga)
{
    // most lines hold no '[' at all, and memchr tells it fastest
    return riga.contains('[') && riga.contains(tagImmagine) ? ImmagineNonValida(Cp1252::decode(riga)) : QString();
}

} // namespace ValoriDocumento
