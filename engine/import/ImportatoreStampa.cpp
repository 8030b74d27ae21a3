/*
 * Reads the print part of a document block, checks its numbers and writes them as lines of the
 * private file. Small helpers turn a tag into a rounded number, a number from a fixed list or a
 * yes/no value. Tags that came with later versions are read only from that version on, and
 * defaults set beforehand cover older blocks. For an EBCDIC catalogue the command sequences are
 * rebuilt between the reading of the catalogue and their use on the body.
 */
#include "engine/import/ImportatoreStampa.h"

#include "common/Italiano.h"
#include "common/LogTipiEventi.h"
#include "engine/document/Comuni.h"
#include "engine/import/ConversioneEbcdic.h"
#include "engine/import/DatiDocumento.h"
#include "engine/import/FilePrivato.h"
#include "engine/import/LettoreTag.h"
#include "engine/import/ValoriDocumento.h"

#include <initializer_list>
#include <limits>

namespace {

// A number tag's value as a whole number (halves to even); an omitted value gives predefinito.
qint64 Intero(LettoreTag& l, const QString& tag, qint64 predefinito)
{
    // The default travels as text through the same parsing as a value that was read, so both take
    // one path.
    const QString valore = l.Tag(tag, Comuni::TagNumero, false, QString::number(predefinito));
    const auto numero = Italiano::LeggiDecimale(valore);
    if (!numero)
        l.ValoreNonValido(tag);
    // This relies on ValoreNonValido not returning, as Scelta does at its end.
    return Italiano::Arrotonda(*numero);
}

// Gives the rounded number only when it is in ammessi; for [BinStampante] 14 passes and 5 refuses
// the document. The default is checked too, so it must be in the list.
qint64 Scelta(LettoreTag& l, const QString& tag, qint64 predefinito, std::initializer_list<qint64> ammessi)
{
    const qint64 n = Intero(l, tag, predefinito);
    for (const qint64 a : ammessi)
        if (n == a)
            return n;
    l.ValoreNonValido(tag);
}

qint16 SiNo(LettoreTag& l, const QString& tag)
{
    return qint16(l.Tag(tag, Comuni::TagSiNo, false, QStringLiteral("0")).toInt());
}

} // namespace

const ImportatoreDocumento::Tipo& ImportatoreStampa::Descrizione() const
{
    // The space at the end of the language label is part of it: a search for the line must include
    // it.
    static const Tipo tipo{QStringLiteral("CreaDocumentoStampaPrivato"),
                           {QStringLiteral("1.0.0"), QStringLiteral("1.0.1"), QStringLiteral("1.0.2"),
                            QStringLiteral("1.0.3"), QStringLiteral("1.0.4")},
                           QStringLiteral("1.0.3"),
                           QStringLiteral("1.0.2"),
                           false,
                           QStringLiteral("Tmp_corpostampa.txt"),
                           QStringLiteral(".hst"),
                           2,
                           QStringLiteral("Lingua documento "),
                           QStringLiteral("stampa"),
                           true};
    return tipo;
}

// Runs before the catalogue's closing tag is read; a 1.0.3 block holding this tag is refused for a
// sequence error.
void ImportatoreStampa::LeggiFineCatalogo(LettoreTag& l, udtDatiDocumento& d)
{
    if (DaVersione(d, QStringLiteral("1.0.4")))
        d.CatalogoEbcdic = SiNo(l, QStringLiteral("[CatalogoEbcdic]"));
}

void ImportatoreStampa::DopoCatalogo(udtDatiDocumento& d)
{
    if (!d.CatalogoEbcdic)
        return;
    // Both sequences of a command come from the same catalogue text as it was read, so the flag
    // and the whole catalogue must be in place first.
    for (int i = 0; i < udtDatiDocumento::NumeroComandiCatalogo; ++i) {
        d.AttivazioneCatalogo[i] = ConversioneEbcdic::ComandiCatalogo(d.CatalogoLetto[i], true);
        d.DisattivazioneCatalogo[i] = ConversioneEbcdic::ComandiCatalogo(d.CatalogoLetto[i], false);
    }
}

void ImportatoreStampa::LeggiBloccoTipo(LettoreTag& l, udtDatiDocumento& d)
{
    l.Marcatore(QStringLiteral("[InizioDatiStampa]"));
    d.NomeStampante = ValoriDocumento::Campo(l.Tag(QStringLiteral("[NomeStampante]"), Comuni::TagTesto, true));

    const QString tagCopie = QStringLiteral("[NumeroCopie]");
    const qint64 copie = Intero(l, tagCopie, 1);
    // Checked before narrowing to 16 bits: 40000 is refused, not wrapped to a negative number.
    // Zero then becomes 1, while -2 is kept.
    if (copie < std::numeric_limits<qint16>::min() || copie > std::numeric_limits<qint16>::max())
        l.ValoreNonValido(tagCopie);
    d.NumeroCopie = copie == 0 ? 1 : qint16(copie);
    d.StampareBanner = SiNo(l, QStringLiteral("[StampareBanner]"));

    // A 1.0.0 block has no tags for these four, so they must be set before the version checks.
    d.DimensioneStampa = 0;
    d.OrientamentoStampa = 0;
    d.BinStampante = 7;
    d.StampaFronteRetro = 1;
    if (DaVersione(d, QStringLiteral("1.0.1"))) {
        d.DimensioneStampa = qint32(Scelta(l, QStringLiteral("[DimensioneStampa]"), 0, {0, 1, 2, 3, 4, 5}));
        d.OrientamentoStampa = qint32(Scelta(l, QStringLiteral("[OrientamentoStampa]"), 0, {0, 1, 2}));
        d.BinStampante = qint32(Scelta(l, QStringLiteral("[BinStampante]"), 7, {1, 2, 3, 4, 7, 11, 14}));
        d.StampaDiretta = SiNo(l, QStringLiteral("[StampaDiretta]"));
        d.StampaDirettaFinePagina = SiNo(l, QStringLiteral("[StampaDirettaFinePagina]"));
        d.StampaDirettaFoglioBianco = SiNo(l, QStringLiteral("[StampaDirettaFoglioBianco]"));
        const QString tagRighe = QStringLiteral("[StampaDirettaRigheBianche]");
        qint64 righe = Intero(l, tagRighe, 0);
        // Too many lines only cost a warning, a negative number the document: 255 is kept, 256
        // becomes 0, -1 is refused. What is left fits quint8.
        if (righe > 255) {
            l.Log(QStringLiteral("Il valore del tag '") + tagRighe
                      + QStringLiteral("' era superiore a 255. E' stato impostato a zero"),
                  lgmAvviso);
            righe = 0;
        }
        if (righe < 0)
            l.ValoreNonValido(tagRighe);
        d.StampaDirettaRigheBianche = quint8(righe);
    }
    if (DaVersione(d, QStringLiteral("1.0.2"))) {
        const QString tagFronte = QStringLiteral("[StampaFronteRetro]");
        const QString valore = l.Tag(tagFronte, Comuni::TagNumero, false, QStringLiteral("1"));
        const auto numero = Italiano::LeggiDecimale(valore);
        if (!numero)
            l.ValoreNonValido(tagFronte);
        const qint64 fronte = Italiano::Arrotonda(*numero);
        // Comparing the text as well turns away a number that merely rounds into 1 to 3. An unfit
        // number gives 1 and a warning, where Scelta would refuse the document.
        if (fronte >= 1 && fronte <= 3 && valore == QString::number(fronte)) {
            d.StampaFronteRetro = qint32(fronte);
        } else {
            l.Log(QStringLiteral("Il valore del tag '") + tagFronte + QStringLiteral("' contiene '") + valore
                      + QStringLiteral("'. Il valore è stato impostatao a 1 (Foglio singolo)"),
                  lgmAvviso);
            d.StampaFronteRetro = 1;
        }
    }
}

void ImportatoreStampa::ScriviRigheTipo(FilePrivato& f, const udtDatiDocumento& d) const
{
    f.Testo(QStringLiteral("Nome stampante"), d.NomeStampante);
    f.Numero(QStringLiteral("Numero copie"), d.NumeroCopie);
    f.Numero(QStringLiteral("Stampare banner"), d.StampareBanner);
    f.Numero(QStringLiteral("Dimensione stampa"), d.DimensioneStampa);
    f.Numero(QStringLiteral("Orientamento stampa"), d.OrientamentoStampa);
    f.Numero(QStringLiteral("Bin stampante"), d.BinStampante);
    f.Numero(QStringLiteral("Stampa diretta"), d.StampaDiretta);
    f.Numero(QStringLiteral("Stampa diretta fine pagina"), d.StampaDirettaFinePagina);
    f.Numero(QStringLiteral("Stampa diretta foglio bianco"), d.StampaDirettaFoglioBianco);
    f.Numero(QStringLiteral("Stampa diretta righe bianche"), d.StampaDirettaRigheBianche);
    f.Numero(QStringLiteral("Stampa fronte retro"), d.StampaFronteRetro);
}
