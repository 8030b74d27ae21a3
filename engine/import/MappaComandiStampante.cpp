#include "engine/import/MappaComandiStampante.h"

#include "engine/formats/CComandiCaratteri.h"
#include "engine/import/DatiDocumento.h"
#include "engine/import/ValoriDocumento.h"

#include <array>

namespace {

// The characters below 256 that a line holds, so that most steps skip the search.
class Presenti {
public:
    explicit Presenti(const QString& riga) { Aggiorna(riga); }
    void Aggiorna(const QString& riga)
    {
        m_presente.fill(false);
        for (const QChar c : riga)
            if (c.unicode() < 256)
                m_presente[c.unicode()] = true;
    }
    // False when a character of testo is missing from the line, so that the line cannot hold it.
    bool Forse(const QString& testo) const
    {
        for (const QChar c : testo)
            if (c.unicode() < 256 && !m_presente[c.unicode()])
                return false;
        return true;
    }

private:
    std::array<bool, 256> m_presente{};
};

void Sostituisci(QString& riga, Presenti& presenti, const QString& cerca, const QString& con)
{
    if (cerca.isEmpty() || !presenti.Forse(cerca) || !riga.contains(cerca))
        return;
    if (cerca.size() == 1 && con.size() == 1)
        riga.replace(cerca[0], con[0]);
    else
        riga.replace(cerca, con);
    presenti.Aggiorna(riga);
}

// Catalogue positions in tag order.
enum Catalogo { Grassetto, Compresso, Doppio, Ripassa, Dodicesimi, LetterQuality, Sottolineato, CustomA, CustomB, CustomC };

} // namespace

QString MappaComandiStampante::EliminaCaratteriUnix(QString strBuffer, const udtDatiDocumento& dati,
                                                    const CComandiCaratteri* comandi)
{
    if (!comandi)
        return {};
    const auto& on = dati.AttivazioneCatalogo;
    const auto& off = dati.DisattivazioneCatalogo;
    QString& r = strBuffer;
    Presenti p(r);
    Sostituisci(r, p, on[Grassetto], comandi->AttivazioneGrassetto());
    Sostituisci(r, p, off[Grassetto], comandi->DisattivazioneGrassetto());
    Sostituisci(r, p, on[Compresso], comandi->AttivazioneCompresso());
    Sostituisci(r, p, off[Compresso], comandi->DisattivazioneCompresso());
    Sostituisci(r, p, on[Doppio], comandi->AttivazioneDoppiaAltezza());
    Sostituisci(r, p, off[Doppio], comandi->DisattivazioneDoppiaAltezza());
    Sostituisci(r, p, on[Ripassa], comandi->AttivazioneGrassetto());
    Sostituisci(r, p, off[Ripassa], comandi->DisattivazioneGrassetto());
    Sostituisci(r, p, QStringLiteral("[%$DO1]"), comandi->AttivazioneDodicesimi());
    Sostituisci(r, p, QStringLiteral("[%$DO0]"), comandi->DisattivazioneDodicesimi());
    Sostituisci(r, p, on[Dodicesimi], comandi->AttivazioneDodicesimi());
    Sostituisci(r, p, off[Dodicesimi], comandi->DisattivazioneDodicesimi());
    Sostituisci(r, p, on[LetterQuality], QString());
    Sostituisci(r, p, off[LetterQuality], QString());
    Sostituisci(r, p, on[Sottolineato], comandi->AttivazioneSottolineato());
    Sostituisci(r, p, off[Sottolineato], comandi->DisattivazioneSottolineato());
    Sostituisci(r, p, on[CustomA], comandi->AttivazioneItalico());
    Sostituisci(r, p, off[CustomA], comandi->DisattivazioneItalico());
    Sostituisci(r, p, on[CustomB], QString());
    Sostituisci(r, p, off[CustomB], QString());
    Sostituisci(r, p, on[CustomC], QStringLiteral("]%$QU1["));
    Sostituisci(r, p, off[CustomC], QStringLiteral("]%$QU0["));
    Sostituisci(r, p, QStringLiteral(" \b"), QString());
    Sostituisci(r, p, QStringLiteral("\a"), QString());
    Sostituisci(r, p, QStringLiteral("\""), QString(ValoriDocumento::Virgolette240()));
    return r;
}
