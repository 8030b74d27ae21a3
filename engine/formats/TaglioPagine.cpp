/*
 * Splits a document's body text into numbered page files and records the kept pages, with their
 * formats and copies, in the page collection. Taglia goes row by row: tags come first and may
 * change the page's format or form length or mark it for discard, then the row is written to the
 * open file. A form feed or a row beyond the form length closes the page and opens the next. The
 * steps share one Taglio, whose number N also counts a reserved cover. ChiudiPagina must run
 * before ApriPaginaSeguente, which may take the page just added off the list again.
 */
#include "engine/formats/TaglioPagine.h"

#include "common/Cp1252.h"
#include "common/Italiano.h"
#include "common/ListaTesto.h"
#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/Comuni.h"
#include "engine/document/MotoreDocumenti.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/formats/ColFormatiPagine.h"
#include "engine/formats/ObjFormatoPagina.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>
#include <optional>

// Lives on Taglia's stack for one cutting and only refers to the collection, document, engine and
// formats. N, pagina and file move together: a page needs its number, its object and its open file
// before a row can be written.
struct TaglioPagine::Taglio {
    Taglio(ColPagineDocumento& p, ObjDocumento& d, MotoreDocumenti& m, ColFormatiPagine& f,
           std::shared_ptr<ObjFormatoPagina> predefinito)
        : pagine(p), documento(d), motore(m), formati(f), formatoDefault(std::move(predefinito)),
          cartella(d.PercorsoFileIfp())
    {
    }

    ColPagineDocumento& pagine;
    ObjDocumento& documento;
    MotoreDocumenti& motore;
    ColFormatiPagine& formati;
    // Not null once Taglia has passed its check, so the steps hand it to a page or read its length
    // without testing it.
    std::shared_ptr<ObjFormatoPagina> formatoDefault;
    QString cartella;                               // the page folder
    qint32 N = 0;                                   // the page being filled, the cover included
    qint32 R = 0;                                   // rows written to page N
    qint32 L = 0;                                   // the current form length
    std::shared_ptr<ObjPaginaDocumento> pagina;     // page N
    bool scarta = false;                            // page N is not to be delivered
    QString valoreLungoCanale;                      // kept from the last row that had the long channel tags
    QString ultimaRiga;                             // the text of the last row written
    // One handle serves the pages in turn, so it is closed before ApriFilePagina opens it under
    // the next name.
    QFile file;
};

namespace {

QString NomeFilePagina(qint32 numero)
{
    // Three digits are a minimum width: 7 gives Pag_007.txt, 1000 gives Pag_1000.txt.
    return QStringLiteral("Pag_%1.txt").arg(numero, 3, 10, QLatin1Char('0'));
}

// A number of the copies tag: rounded, 0 to 255.
std::optional<qint16> Byte(const QString& testo)
{
    const std::optional<double> valore = Italiano::LeggiDecimale(testo);
    if (!valore)
        return std::nullopt;
    const qint64 intero = Italiano::Arrotonda(*valore);
    // Tested on the wide integer, before the narrowing to qint16. The nullopt keeps a bad value
    // apart from a real 0.
    if (intero < 0 || intero > 255)
        return std::nullopt;
    return static_cast<qint16>(intero);
}

enmLinguaDocumento LinguaDelTag(const QString& valore)
{
    if (valore == QLatin1String("IN"))
        return vlldInglese;
    if (valore == QLatin1String("FR"))
        return vlldFrancese;
    if (valore == QLatin1String("TE"))
        return vlldTedesco;
    // Anything else, the same codes in lower case included, counts as Italian.
    return vlldItaliano;
}

} // namespace

qint32 TaglioPagine::Taglia(ColPagineDocumento& pagine, ObjDocumento& documento, MotoreDocumenti& motore)
{
    pagine.RemoveAllPagine();
    ColFormatiPagine* formati = motore.FormatiPagine();
    // A missing collection and a missing default format end in the same error, so formati can be
    // dereferenced further down.
    std::shared_ptr<ObjFormatoPagina> formatoDefault =
        formati ? formati->ItemFormato(ColFormatiPagine::ChiaveDefault()) : nullptr;
    if (!formatoDefault)
        GeneraErrore(91, NomeMotore(), QStringLiteral("Formato pagina di default non disponibile"));
    Taglio t(pagine, documento, motore, *formati, formatoDefault);
    t.L = formatoDefault->LunghezzaModulo();

    const QString temporanea = motore.PercorsoApplicazione() + QStringLiteral("/TmpVelSrv");
    if (!QFileInfo(temporanea).isDir() && !QDir().mkpath(temporanea))
        GeneraErrore(76, NomeMotore(), QStringLiteral("Impossibile creare la cartella '%1'").arg(temporanea));
    if (t.cartella.isEmpty())
        GeneraErrore(76, NomeMotore(), QStringLiteral("Cartella delle pagine del documento non disponibile"));
    // The folder is emptied before the cover is made, because the cover's files land in it too.
    // Unlike mkpath above, mkdir makes one level only: the parent must exist.
    if (QFileInfo(t.cartella).isDir())
        Comuni::SvuotaDirectory(t.cartella, motore.LogMotore());
    else if (!QDir().mkdir(t.cartella))
        GeneraErrore(76, NomeMotore(), QStringLiteral("Impossibile creare la cartella '%1'").arg(t.cartella));

    const bool frontespizio = documento.DatiFaxModem()->InviaFrontespizio();
    const bool copertinaRiservata = frontespizio && !pagine.CreaPaginaFrontespizio().isEmpty();
    // The placeholder holds the front of the list and number 1, so the body starts at page 2. It
    // is filled in after the cutting; without a cover the body starts at page 1.
    if (copertinaRiservata) {
        t.N = 1;
        auto segnaposto = std::make_shared<ObjPaginaDocumento>();
        segnaposto->setNumeroPagina(1);
        pagine.AddPagina(segnaposto);
    }

    t.pagina = std::make_shared<ObjPaginaDocumento>();
    t.N += 1;
    t.L = formatoDefault->LunghezzaModulo();
    QFile corpo(documento.FileCorpoImmagine());
    if (!corpo.open(QIODevice::ReadOnly))
        GeneraErrore(53, NomeMotore(), QStringLiteral("Impossibile aprire il file '%1'").arg(corpo.fileName()));
    const QStringList righe = ListaTesto::Righe(corpo.readAll());
    corpo.close();
    // Opened before it is known whether there is a row to write; ChiudiUltimaPagina removes the
    // file again if nothing worth keeping came.
    ApriFilePagina(t);
    t.R = 0;

    for (const QString& linea : righe) {
        const std::vector<ListaTesto::Voce> voci = ListaTesto::LeggiRiga(linea);
        // The row's first field is not used, since rows are numbered afresh on each page. A row
        // without a second field still counts, as a blank one.
        QString testo = voci.size() > 1 ? voci[1].testo() : QString();
        if (testo.contains(QLatin1String("[%$")))
            LeggiTagPagina(t, testo);
        // With 10 rows written, "AB", a form feed and "CD" make AB row 11 of this page, which
        // closes with 11 rows, and CD row 1 of the next. With nothing before the form feed the
        // page closes with its 10 rows.
        const qsizetype salto = testo.indexOf(QChar(12));
        if (salto >= 0) {
            const QString resto = testo.mid(salto + 1);
            testo.truncate(salto);
            if (!testo.isEmpty())
                ScriviRiga(t, ++t.R, testo);
            ChiudiPagina(t, t.R);
            ApriPaginaSeguente(t);
            // The rest is written even when empty, so the new page starts at one row, not at none.
            // ChiudiUltimaPagina relies on this to recognise a body that ends with a form feed.
            t.R = 1;
            ScriviRiga(t, t.R, resto);
            continue;
        }
        // With a form length of 72, the 73rd row raises R to 73: the page closes with 72 rows and
        // the row becomes number 1 of the next. L is read after the tags, so a length set by this
        // very row already applies.
        if (++t.R > t.L) {
            ChiudiPagina(t, t.R - 1);
            ApriPaginaSeguente(t);
            t.R = 1;
        }
        ScriviRiga(t, t.R, testo);
    }
    ChiudiUltimaPagina(t);

    // Made again whenever the fax asks for a cover, so that its log lines come each time; only a reserved
    // page 1 becomes the cover: a cover found only now must not take a body page's place.
    if (frontespizio) {
        const QString nome = pagine.CreaPaginaFrontespizio();
        if (copertinaRiservata && !nome.isEmpty()) {
            // The front is still the placeholder: ApriPaginaSeguente removes only from the back,
            // and only the body page that ChiudiPagina has just added.
            ObjPaginaDocumento& copertina = *pagine.m_pagine.front();
            copertina.setCopertina(true);
            copertina.setPercorsoFileTesto(t.cartella);
            copertina.setNomeFileTesto(nome);
            copertina.setFormatoPagina(nullptr);
        } else if (!nome.isEmpty()) {
            // A cover no page was kept for: its files do not stay among the pages.
            const QString cartella = t.cartella + QLatin1Char('/');
            QFile::remove(cartella + nome);
            QFile::remove(cartella + QStringLiteral("Pag_001.bmp"));
        }
    }
    return t.N;
}

// Needs N and pagina already set for the new page, as the file name comes from N. The name and
// folder are stored on the page first, because the path to open is then asked of the page itself.
void TaglioPagine::ApriFilePagina(Taglio& t)
{
    t.pagina->setNomeFileTesto(NomeFilePagina(t.N));
    t.pagina->setPercorsoFileTesto(t.cartella);
    if (!Percorsi::ApriFileDiLavoro(t.file, t.pagina->FileTesto()))
        GeneraErrore(75, NomeMotore(), QStringLiteral("Impossibile scrivere il file '%1'").arg(t.file.fileName()));
}

void TaglioPagine::ScriviRiga(Taglio& t, qint32 numero, const QString& testo)
{
    // The text goes out as it is: it carries the printer's control codes.
    const QByteArray riga = QByteArray::number(numero) + ",\"" + Cp1252::encode(testo) + "\"\r\n";
    // A short write counts as a failure too, not only a refused one.
    if (t.file.write(riga) != riga.size())
        GeneraErrore(75, NomeMotore(), QStringLiteral("Impossibile scrivere il file '%1'").arg(t.file.fileName()));
    // Kept for ChiudiUltimaPagina, which must know whether a page's single row is blank.
    t.ultimaRiga = testo;
}

// Takes the row count as an argument because on an overflow R already counts the row that belongs
// to the next page. The page joins the list even when marked for discard; ApriPaginaSeguente then
// removes it.
void TaglioPagine::ChiudiPagina(Taglio& t, qint32 righe)
{
    t.file.close();
    t.motore.EventoLog(QStringLiteral("CreaPagine> La pagina '%1' risulta essere di '%2' righe").arg(t.N).arg(righe),
                       lgmInformazione);
    t.pagina->setNumeroPagina(t.N);
    if (!t.pagina->FormatoPagina()) {
        t.motore.EventoLog(
            QStringLiteral("CreaPagine> Non è stato specificato alcun formato pagina. Assegno quello di default"),
            lgmInformazione);
        t.pagina->setFormatoPagina(t.formatoDefault);
    }
    t.pagine.AddPagina(t.pagina);
}

void TaglioPagine::ApriPaginaSeguente(Taglio& t)
{
    // The next page carries on with the format of the closed one, even a discarded one, until a
    // tag changes it.
    const std::shared_ptr<ObjPaginaDocumento> chiusa = t.pagina;
    t.pagina = std::make_shared<ObjPaginaDocumento>();
    t.pagina->setFormatoPagina(chiusa->m_formatoPagina);
    // If page 3 is discarded, N goes from 3 to 2 and back to 3 below, so the delivered pages stay
    // numbered without gaps.
    if (t.scarta) {
        // The discarded page leaves the list; its file is overwritten by the page that takes its number.
        t.pagine.m_pagine.pop_back();
        t.N -= 1;
    }
    t.N += 1;
    t.scarta = false;
    // A format without a length of its own leaves L as it was, for instance as set by a length tag
    // on an earlier page.
    if (t.pagina->FormatoPagina() && t.pagina->FormatoPagina()->LunghezzaModulo() > 0)
        t.L = t.pagina->FormatoPagina()->LunghezzaModulo();
    ApriFilePagina(t);
}

void TaglioPagine::ChiudiUltimaPagina(Taglio& t)
{
    t.file.close();
    // Drops a discarded page, a page without rows and one whose only row is blank, as left by a
    // closing form feed. Two or more rows keep the page, even if they are all blank.
    const bool resta = !t.scarta && (t.R > 1 || (t.R == 1 && !Italiano::Trim(t.ultimaRiga).isEmpty()));
    if (!resta) {
        QFile::remove(t.pagina->FileTesto());
        // The page was never added to the list, so only its file and its number are taken back. An
        // empty body thus gives 0, or 1 with a reserved cover.
        t.N -= 1;
        return;
    }
    if (!t.pagina->FormatoPagina()) {
        t.motore.EventoLog(
            QStringLiteral("CreaPagine> Non è stato specificato alcun formato pagina. Assegno quello di default"),
            lgmInformazione);
        t.pagina->setFormatoPagina(t.formatoDefault);
    }
    t.motore.EventoLog(QStringLiteral("CreaPagine> La pagina '%1' risulta essere di '%2' righe").arg(t.N).arg(t.R),
                       lgmInformazione);
    t.pagina->setNumeroPagina(t.N);
    t.pagine.AddPagina(t.pagina);
}

// ---- page tags ----

void TaglioPagine::LeggiTagPagina(Taglio& t, QString& riga)
{
    ObjLogs* log = t.motore.LogMotore();
    const enmTipoDocumento tipo = t.documento.TipoDocumento();
    const auto tag = [&](const char* apertura, quint8 lunghezza) {
        return Comuni::TagPagina(QString::fromLatin1(apertura), lunghezza, riga, log);
    };
    struct Canale {
        enmTipoDocumento tipo;
        const char* apertura;
        quint8 corto;
        quint8 lungo;
    };
    constexpr Canale canali[] = {
        {vltdStampa, "[%$STAMPAF", 13, 17}, {vltdFax, "[%$FAXF", 10, 14}, {vltdEmail, "[%$EMAILF", 12, 16}};

    QString codiceCanale;
    // The tags of all three channels are asked for, but only the value for the document's own type
    // is kept.
    for (const Canale& c : canali) {
        const QString valore = tag(c.apertura, c.corto);
        if (tipo == c.tipo)
            codiceCanale = Italiano::Trim(valore);
    }
    // If a tag opening is still in the row after the short forms, the kept value is replaced, even
    // by an empty one. Otherwise the value of an earlier row stays and still counts in
    // LeggiTagFormato.
    if (riga.contains(QLatin1String("[%$"))) {
        QString lungo;
        for (const Canale& c : canali) {
            const QString valore = tag(c.apertura, c.lungo);
            if (tipo == c.tipo)
                lungo = Italiano::Trim(valore);
        }
        t.valoreLungoCanale = lungo;
    }

    struct Scarto {
        const char* testo;
        bool vale;
    };
    // The first tag discards the page for every document type, the others only for the type they
    // name.
    const Scarto scarti[] = {{"[%$SPC]", true},
                             {"[%$SPS]", tipo == vltdStampa},
                             {"[%$SPF]", tipo == vltdFax},
                             {"[%$SPE]", tipo == vltdEmail}};
    for (const Scarto& s : scarti) {
        // The tag is read before its validity is tested, so those of other channels are read too.
        // The mark only takes effect when the page is closed; rows go on being written until then.
        if (tag(s.testo, 7).isEmpty() || !s.vale)
            continue;
        t.scarta = true;
        const QString testo = QStringLiteral("Trovato segnalazione di scarto pagina nella pagina '%1'").arg(t.N);
        t.documento.EventoLogDocumento(testo, lgmAvviso);
        t.motore.EventoLog(testo + QStringLiteral("'. Documento Id '%1'").arg(t.documento.IdDocumento()), lgmAvviso);
    }

    LeggiTagCopie(t, riga);
    LeggiTagFormato(t, riga, codiceCanale);
}

void TaglioPagine::LeggiTagCopie(Taglio& t, QString& riga)
{
    const QString valore = Comuni::TagPagina(QStringLiteral("[%$CPP"), 12, riga, t.motore.LogMotore());
    if (valore.isEmpty())
        return;
    // The value is read in parts of two, two and one characters. "03051" gives 3 copies, starting
    // copy 5 and collation type 1. The first part that is not a valid number ends the reading, and
    // the parts before it stay set.
    const std::optional<qint16> copie = Byte(valore.mid(0, 2));
    if (!copie)
        return;
    t.pagina->setNumeroCopie(*copie);
    const std::optional<qint16> inizio = Byte(valore.mid(2, 2));
    if (!inizio)
        return;
    t.pagina->setCopiaDiInizioStampa(*inizio);
    const std::optional<qint16> fascicolazione = Byte(valore.mid(4, 1));
    if (!fascicolazione)
        return;
    t.pagina->setTipoFascicolazione(*fascicolazione);
    const qint16 copieDocumento = t.documento.DatiStampa()->NumeroCopie();
    // The limit is the document's number of copies, not the page's: with 4 document copies, a
    // starting copy of 5 becomes 4.
    if (t.pagina->CopiaDiInizioStampa() > copieDocumento)
        t.pagina->setCopiaDiInizioStampa(copieDocumento);
}

void TaglioPagine::LeggiTagFormato(Taglio& t, QString& riga, const QString& codiceCanale)
{
    ObjLogs* log = t.motore.LogMotore();
    ObjDocumento& documento = t.documento;
    const QString corto = Italiano::Trim(Comuni::TagPagina(QStringLiteral("[%$F"), 7, riga, log));
    const QString lungo = Italiano::Trim(Comuni::TagPagina(QStringLiteral("[%$F"), 11, riga, log));
    // Later assignments win: the short general tag gives way to a two-character long one, that to
    // the kept long channel value, and all of them to the short channel tag of this row.
    QString codice = corto;
    if (lungo.size() == 2)
        codice = lungo;
    if (t.valoreLungoCanale.size() == 2)
        codice = t.valoreLungoCanale;
    if (!codiceCanale.isEmpty())
        codice = codiceCanale;
    if (!codice.isEmpty()) {
        std::shared_ptr<ObjFormatoPagina> formato = t.formati.DeterminaFormatoPagina(
            documento, codice, documento.CodiceSuddivisioneDocumento(), documento.LinguaDocumento());
        // An unknown code still gives the page a format. The form length changes at once, for the
        // page being filled, unless the format has none.
        if (!formato)
            formato = t.formatoDefault;
        t.pagina->setFormatoPagina(formato);
        if (formato->LunghezzaModulo() > 0)
            t.L = formato->LunghezzaModulo();
    }

    const QString suddivisione = Comuni::TagPagina(QStringLiteral("[%$S"), 7, riga, log);
    // Looks the format up again with its own code and language and only the subdivision changed.
    // It follows the format tag, so with both in one row it refines the format just chosen. If
    // nothing is found, closing the page assigns the default.
    if (!suddivisione.isEmpty()) {
        if (const ObjFormatoPagina* attuale = t.pagina->FormatoPagina())
            t.pagina->setFormatoPagina(
                t.formati.DeterminaFormatoPagina(documento, attuale->Formato(), suddivisione, attuale->Lingua()));
        else
            t.pagina->setFormatoPagina(t.formatoDefault);
    }

    // Same step for the language, keeping the code and the subdivision that the tags before it
    // have settled.
    const QString lingua = Comuni::TagPagina(QStringLiteral("[%$U"), 7, riga, log);
    if (!lingua.isEmpty()) {
        if (const ObjFormatoPagina* attuale = t.pagina->FormatoPagina())
            t.pagina->setFormatoPagina(t.formati.DeterminaFormatoPagina(documento, attuale->Formato(),
                                                                        attuale->Suddivisione(), LinguaDelTag(lingua)));
        else
            t.pagina->setFormatoPagina(t.formatoDefault);
    }

    const QString modulo = Comuni::TagPagina(QStringLiteral("[%$L"), 7, riga, log);
    if (!modulo.isEmpty()) {
        const std::optional<double> righe = Italiano::LeggiDecimale(modulo);
        if (!righe) {
            // A bad value must not stop the cutting half-way: the tag is dropped.
            t.motore.EventoLog(QStringLiteral("CreaPagine> Il valore '%1' del tag della lunghezza modulo non è un "
                                              "numero e viene ignorato. Documento Id '%2'")
                                   .arg(modulo, documento.IdDocumento()),
                               lgmAvviso);
            return;
        }
        const qint64 valore = Italiano::Arrotonda(*righe);
        const ObjFormatoPagina* attuale = t.pagina->FormatoPagina();
        // The tag only fills a gap: "66" sets L to 66 when the format has length 0 or the page has
        // no format, but is ignored when the format says 72. Zero, negative and over-large values
        // are ignored too.
        if (valore > 0 && valore <= std::numeric_limits<qint32>::max()
            && (!attuale || attuale->LunghezzaModulo() == 0))
            t.L = static_cast<qint32>(valore);
    }
}
