/*
 * Turns the fax part of a document block into fields of udtDatiDocumento, and those fields into
 * labelled lines of the private file. The base class is given a constant description of the type,
 * one method that reads and one that writes. Only the data structure links reading to writing, so
 * a value that an older block has no tag for is still written, from the field as it stands.
 */
#include "engine/import/ImportatoreFax.h"

#include "engine/document/Comuni.h"
#include "engine/import/DatiDocumento.h"
#include "engine/import/FilePrivato.h"
#include "engine/import/LettoreTag.h"
#include "engine/import/MotoreImportazione.h"
#include "engine/import/ValoriDocumento.h"

namespace {

// enmStampaCedolinoFax
constexpr qint32 vlscfMai = 0;
// Any setting other than these two leaves the choice to the document's own tag.
constexpr qint32 vlscfSempre = 1;

} // namespace

const ImportatoreDocumento::Tipo& ImportatoreFax::Descrizione() const
{
    // Built on the first call and shared by all fax imports, so the reference outlives the
    // importer that returned it.
    static const Tipo tipo{QStringLiteral("CreaDocumentoFaxPrivato"),
                           {QStringLiteral("1.0.0"), QStringLiteral("1.0.1"), QStringLiteral("1.0.2"),
                            QStringLiteral("1.0.3"), QStringLiteral("1.0.4")},
                           QStringLiteral("1.0.4"),
                           QStringLiteral("1.0.3"),
                           true,
                           QStringLiteral("Tmp_corpofax.txt"),
                           QStringLiteral(".hfx"),
                           1,
                           QStringLiteral("Lingua documento"),
                           QStringLiteral("fax"),
                           true};
    return tipo;
}

// Tags are read in the order of the block's lines. A false last argument lets the value be empty,
// not the line be absent: without its [NotaFrontespizioFax4] line a document is refused for a
// sequence error.
void ImportatoreFax::LeggiBloccoTipo(LettoreTag& l, udtDatiDocumento& d)
{
    using ValoriDocumento::Campo;
    const auto testo = [&](const char* tag, bool richiesto) {
        return Campo(l.Tag(QString::fromLatin1(tag), Comuni::TagTesto, richiesto));
    };
    l.Marcatore(QStringLiteral("[InizioDatiFax]"));
    d.PrefissoInternazionaleFax = testo("[PrefissoInternazionaleFax]", false);
    d.PrefissoLocaleFax = testo("[PrefissoLocaleFax]", false);
    d.NumeroFax = testo("[NumeroFax]", true);
    d.NomeDestinatarioFax = testo("[NomeDestinatarioFax]", true);
    d.SocietaDestinatarioFax = testo("[SocietaDestinatarioFax]", true);
    d.OggettoFax = testo("[OggettoFax]", false);
    d.MittenteFax = testo("[MittenteFax]", true);
    d.OraRichiestaInizioInvioFax = l.Tag(QStringLiteral("[OraRichiestaInizioInvioFax]"), Comuni::TagOra, false);
    d.OraRichiestaFineInvioFax = l.Tag(QStringLiteral("[OraRichiestaFineInvioFax]"), Comuni::TagOra, false);
    d.InviaFrontespizioFax =
        qint16(l.Tag(QStringLiteral("[InviaFrontespizioFax]"), Comuni::TagSiNo, false, QStringLiteral("0")).toInt());
    for (int i = 0; i < 10; ++i)
        d.NotaFrontespizioFax[i] =
            Campo(l.Tag(QStringLiteral("[NotaFrontespizioFax%1]").arg(i), Comuni::TagTesto, false));
    d.EmailDestinatarioFax = testo("[EmailDestinatarioFax]", false);
    // Older blocks must not be asked for this tag: in a 1.0.0 block it counts as out of sequence.
    if (DaVersione(d, QStringLiteral("1.0.1")))
        d.NomeStampanteCedolinoFax = testo("[NomeStampanteCedolinoFax]", false);

    const qint32 impostazione = m_motore.StampaCedolinoFax();
    bool stampare = impostazione == vlscfSempre;
    // The tag is consumed even when the setting decides, or the reading would stop on it. With
    // setting 2 an S arrives as -1 and prints; with setting 1 an N still prints; with setting 0 an
    // S does not.
    if (DaVersione(d, QStringLiteral("1.0.2"))) {
        // An omitted value follows the setting alone.
        const QString valore = l.Tag(QStringLiteral("[StampareCedolinoFax]"), Comuni::TagSiNo, false);
        if (impostazione != vlscfSempre && impostazione != vlscfMai)
            stampare = valore == u"-1";
    }
    d.StampareCedolinoFax = stampare ? -1 : 0;
}

// The lines are the same for every version, which keeps their count and positions constant. Their
// order is not that of the tags: the slip choice comes before its printer's name here, after it in
// the block.
void ImportatoreFax::ScriviRigheTipo(FilePrivato& f, const udtDatiDocumento& d) const
{
    f.Testo(QStringLiteral("Prefisso internazionale"), d.PrefissoInternazionaleFax);
    f.Testo(QStringLiteral("Prefisso locale"), d.PrefissoLocaleFax);
    f.Testo(QStringLiteral("Numero fax"), d.NumeroFax);
    f.Testo(QStringLiteral("Nome destinatario"), d.NomeDestinatarioFax);
    f.Testo(QStringLiteral("Società destinatario"), d.SocietaDestinatarioFax);
    f.Testo(QStringLiteral("Oggetto"), d.OggettoFax);
    f.Testo(QStringLiteral("Mittente"), d.MittenteFax);
    f.Testo(QStringLiteral("Ora richiesta inizio invio"), d.OraRichiestaInizioInvioFax);
    f.Testo(QStringLiteral("Ora richiesta fine invio"), d.OraRichiestaFineInvioFax);
    f.Numero(QStringLiteral("Stampare cedolino fax"), d.StampareCedolinoFax);
    f.Testo(QStringLiteral("Nome stampante cedolino fax"), d.NomeStampanteCedolinoFax);
    f.Numero(QStringLiteral("Inviare frontespizio"), d.InviaFrontespizioFax);
    for (int i = 0; i < 10; ++i)
        f.Testo(QStringLiteral("Nota frontespizio fax %1").arg(i), d.NotaFrontespizioFax[i]);
    f.Testo(QStringLiteral("Email destinatario fax"), d.EmailDestinatarioFax);
}
