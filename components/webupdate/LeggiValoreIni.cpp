/*
 * Looks up one value in INI text, line by line, and returns the default if the section or key is
 * not found. Names are compared without regard to case after decoding from code page 1252. The
 * first matching key wins, and if its value is empty, the empty text is returned, not the default.
 */
#include "components/webupdate/LeggiValoreIni.h"

#include "common/Cp1252.h"
#include "common/Percorsi.h"

namespace {

constexpr qsizetype massimo = 254;

QByteArray Pulito(QByteArray testo)
{
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && (testo[inizio] == ' ' || testo[inizio] == '\t'))
        ++inizio;
    while (fine > inizio && (testo[fine - 1] == ' ' || testo[fine - 1] == '\t' || testo[fine - 1] == '\r'))
        --fine;
    return testo.mid(inizio, fine - inizio);
}

bool Stesso(const QByteArray& nome, const QString& cercato)
{
    return Cp1252::decode(nome).compare(cercato, Qt::CaseInsensitive) == 0;
}

} // namespace

QString LeggiValoreIniTesto(const QByteArray& testo, const QString& sezione, const QString& chiave,
                            const QString& predefinito)
{
    bool dentro = false;
    for (const QByteArray& grezza : testo.split('\n')) {
        const QByteArray riga = Pulito(grezza);
        if (riga.startsWith('[')) {
            // Windows looks in the first section of the name only
            if (dentro)
                break;
            const qsizetype chiusa = riga.indexOf(']');
            // For "[abc]" the bracket is at 4, so three characters from position 1 are the name.
            // Without a closing bracket the rest of the line is taken.
            dentro = Stesso(Pulito(riga.mid(1, chiusa < 0 ? -1 : chiusa - 1)), sezione);
            continue;
        }
        const qsizetype uguale = riga.indexOf('=');
        if (!dentro || uguale < 0 || !Stesso(Pulito(riga.left(uguale)), chiave))
            continue;
        QByteArray valore = Pulito(riga.mid(uguale + 1));
        // One pair of matching quotes is removed, after trimming, so spaces inside them survive.
        // The size check keeps a lone quote from counting as a pair.
        if (valore.size() >= 2 && (valore.front() == '"' || valore.front() == '\'') && valore.back() == valore.front())
            valore = valore.mid(1, valore.size() - 2);
        const qsizetype nul = valore.indexOf('\0');
        // The value ends at the first zero byte or after 254 bytes, whichever comes first.
        return Cp1252::decode(valore.left(std::min(massimo, nul < 0 ? valore.size() : nul)));
    }
    return predefinito;
}

QString LeggiValoreIni(const QString& file, const QString& sezione, const QString& chiave, const QString& predefinito)
{
    const auto testo = Percorsi::LeggiTutto(file);
    return testo ? LeggiValoreIniTesto(*testo, sezione, chiave, predefinito) : predefinito;
}
