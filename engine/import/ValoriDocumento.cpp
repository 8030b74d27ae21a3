#include "engine/import/ValoriDocumento.h"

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

QString ImmagineNonValida(const QString& riga)
{
    // "[%$IMAGE", 22 characters of position, size, mirroring, angle and fit, 3 of name length, the name, "]".
    static const QString tag = QStringLiteral("[%$IMAGE");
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

} // namespace ValoriDocumento
