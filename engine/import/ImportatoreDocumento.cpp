/*
 * Turns the bytes of one document block into the content of its private file. Importa reads the
 * parts in the order they stand in the block, from the opening tags to the closing line, and
 * gathers them in one udtDatiDocumento, while the body stays as views into the block. A refusal is
 * thrown as DocumentoNonValido and ends as an empty path. ContenutoFile then writes the header and
 * the body twice, once as read and once passed through MappaComandiStampante. Derived importers
 * supply the Tipo description and the steps that differ by type.
 */
#include "engine/import/ImportatoreDocumento.h"

#include "common/Cp1252.h"
#include "common/Italiano.h"
#include "common/VelmoraError.h"
#include "engine/document/Comuni.h"
#include "engine/document/NomeMotore.h"
#include "engine/import/CorpiDiLavoro.h"
#include "engine/import/DatiDocumento.h"
#include "engine/import/FilePrivato.h"
#include "engine/import/LettoreTag.h"
#include "engine/import/MappaComandiStampante.h"
#include "engine/import/MotoreImportazione.h"
#include "engine/import/ValoriDocumento.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

namespace {

// The order counts: the index is the order in which the tags are read and also the position in the
// catalogue arrays of the record.
const char* const tagCatalogo[udtDatiDocumento::NumeroComandiCatalogo] = {
    "[Grassetto]", "[Compresso]", "[Doppio]", "[Ripassa]", "[Dodicesimi]",
    "[LetterQuality]", "[Sottolineato]", "[Custom-A]", "[Custom-B]", "[Custom-C]",
};

// The activation and deactivation sequences of a catalogue value; the last value of each position is kept,
// since the documents of one file as a rule share their catalogue.
std::pair<QString, QString> SequenzeCatalogo(int posizione, const QString& letto)
{
    struct Ultimo {
        QString letto, attivazione, disattivazione;
        bool valido = false;
    };
    // One set for each thread, so imports running side by side need no lock here.
    thread_local std::array<Ultimo, udtDatiDocumento::NumeroComandiCatalogo> ultimi;
    Ultimo& u = ultimi[size_t(posizione)];
    // valido is needed for the first call: an empty value would otherwise equal the empty entry
    // and be returned without being converted.
    if (!u.valido || u.letto != letto)
        u = {letto, Comuni::ConvertiComandiCatalogo(letto, true), Comuni::ConvertiComandiCatalogo(letto, false), true};
    return {u.attivazione, u.disattivazione};
}

// The body's closing line: the tag between blanks, in any case.
bool FineCorpo(QByteArrayView riga)
{
    static const QLatin1String fine("[FineCorpoDocumento]");
    // A cheap way out for ordinary text, since this test runs on one body line after another.
    if (!riga.contains('['))
        return false;
    while (riga.startsWith(' '))
        riga = riga.sliced(1);
    while (riga.endsWith(' '))
        riga.chop(1);
    // Comparing the sizes first limits the decoding to lines exactly as long as the tag. Only
    // blanks were taken off, so a tab beside the tag leaves the line part of the body.
    return riga.size() == fine.size() && Cp1252::decode(riga).compare(fine, Qt::CaseInsensitive) == 0;
}

} // namespace

// Versions are compared as text, which gives the right order while each part has a single digit:
// "1.0.10" would come before "1.0.2".
bool ImportatoreDocumento::DaVersione(const udtDatiDocumento& dati, const QString& versione)
{
    return dati.VersioneFileDocumento.compare(versione) >= 0;
}

QString ImportatoreDocumento::Importa(const QByteArray& contenuto, const QString& strPercorsoDocumento,
                                     CorpiDiLavoro& corpi)
{
    // Cleared first, so that FileScritto, ContenutoPrivato and GiaInserito do not still describe
    // the previous block when this one is refused early.
    m_fileScritto.clear();
    m_filePrivato.clear();
    m_giaInserito = false;
    const Tipo& tipo = Descrizione();
    LettoreTag lettore(contenuto, tipo.importatore + QStringLiteral("> "), m_motore.LogMotore());
    lettore.Log(QStringLiteral("Entra"), lgmInformazione);
    udtDatiDocumento dati;
    try {
        LeggiApertura(lettore, dati);
        LeggiIntestazione(lettore, dati);
        LeggiCatalogo(lettore, dati);
        LeggiBloccoTipo(lettore, dati);
        // The views point into contenuto, which must therefore stay unchanged until ContenutoFile
        // has run.
        const std::vector<QByteArrayView> corpo = LeggiCorpo(lettore, strPercorsoDocumento, corpi);
        lettore.Marcatore(QStringLiteral("[FineDocumento]"), false);

        // One bad image name refuses the whole document. This happens before m_fileScritto is set,
        // so FileScritto stays empty for such a document.
        for (const QByteArrayView riga : corpo) {
            const QString immagine = ValoriDocumento::ImmagineNonValida(riga);
            if (!immagine.isEmpty()) {
                lettore.Log(QStringLiteral("Nome del file immagine non valido: '") + immagine + QLatin1Char('\''),
                            lgmErrore);
                return {};
            }
        }
        // The list is searched with a "0" in front of the id: "123" is looked up as "0123". The
        // flag set below lets the caller tell a document already listed from a refused one, as
        // both give an empty path.
        if (m_motore.ExistsDocumento(QStringLiteral("0") + dati.IdDocumento)) {
            lettore.Log(QStringLiteral("il documento '") + dati.IdDocumento + QStringLiteral("' era già stato inserito"),
                        lgmAvviso);
            m_giaInserito = true;
            return {};
        }
        lettore.Log(QStringLiteral("procedo alla creazione del documento ") + tipo.parola
                        + QStringLiteral(" privato dell' ID '") + dati.IdDocumento + QLatin1Char('\''),
                    lgmInformazione);
        const QString percorso =
            strPercorsoDocumento + QStringLiteral("/Prv_") + dati.IdDocumento + tipo.estensione;
        // Name and bytes are set before the body is tested, so both can still be asked for when
        // the document is turned down for having no body.
        m_fileScritto = percorso;
        m_filePrivato = ContenutoFile(dati, corpo);
        // No path is returned without a body, whatever the type. This is the one case in which
        // Importa itself puts the private file on disk, and only for types with restaSenzaCorpo;
        // otherwise the bytes stay in memory.
        if (corpo.empty()) {
            if (tipo.restaSenzaCorpo && !FilePrivato::Scrivi(percorso, m_filePrivato))
                GeneraErrore(75, NomeMotore(), QStringLiteral("Errore di accesso al percorso/file: '%1'").arg(percorso));
            lettore.Log(QStringLiteral("documento ") + tipo.parola + QStringLiteral(" senza corpo. ID documento: '")
                            + dati.IdDocumento + QLatin1Char('\''),
                        lgmAvviso);
            return {};
        }
        lettore.Log(QStringLiteral("documento ") + tipo.parola + QStringLiteral(" privato creato. File: '") + percorso
                        + QLatin1Char('\''),
                    lgmInformazione);
        lettore.Log(QStringLiteral("Esce"), lgmInformazione);
        return percorso;
    } catch (const DocumentoNonValido&) {
        // Only refusals of the document end here. Other exceptions go on to the caller, so that a
        // work file that cannot be written is not taken for a bad document.
        return {};
    }
}

void ImportatoreDocumento::LeggiApertura(LettoreTag& l, udtDatiDocumento& dati)
{
    const Tipo& tipo = Descrizione();
    l.Marcatore(QStringLiteral("[InizioDocumento]"));
    // The value read is not kept: the type stored comes from the description of the importer that
    // is running.
    l.Tag(QStringLiteral("[FormatoDocumento]"), Comuni::TagNumero, true);
    dati.TipoDocumento = static_cast<enmTipoDocumento>(tipo.tipoPrivato);
    const QString versione = l.Tag(QStringLiteral("[VersioneFileDocumento]"), Comuni::TagTesto, true);
    // An exact match with the list, so that the later comparisons in DaVersione deal with versions
    // whose order is known.
    if (!tipo.versioni.contains(versione))
        l.VersioneNonValida(versione);
    dati.VersioneFileDocumento = versione;
    l.Log(QStringLiteral("Versione del file del documento rilevata: \"") + versione + QLatin1Char('"'),
          lgmInformazione);
}

void ImportatoreDocumento::LeggiIntestazione(LettoreTag& l, udtDatiDocumento& d)
{
    using ValoriDocumento::Campo;
    const Tipo& tipo = Descrizione();

    const QString tagId = QStringLiteral("[IDDocumento]");
    // The id becomes part of the private file's name in Importa, so its form is checked before
    // anything is built from it.
    d.IdDocumento = l.Tag(tagId, Comuni::TagTesto, true);
    if (!ValoriDocumento::IdValido(d.IdDocumento))
        l.ValoreNonValido(tagId);

    const QString tagData = QStringLiteral("[DataDocumento]");
    const auto data = Italiano::LeggiData(l.Tag(tagData, Comuni::TagData, true));
    if (!data)
        l.ValoreNonValido(tagData);
    // Read without a further test, so ValoreNonValido must leave by throwing and not return.
    d.DataDocumento = *data;

    d.DescrizioneDocumento = Campo(l.Tag(QStringLiteral("[DescrizioneDocumento]"), Comuni::TagTesto, false));

    const QString tagPriorita = QStringLiteral("[PrioritaDocumento]");
    // A missing tag counts as 0. The test below looks at the rounded value, so a number just under
    // zero that rounds to 0 is accepted.
    const auto priorita = Italiano::LeggiDecimale(
        l.Tag(tagPriorita, Comuni::TagNumero, false, QStringLiteral("0")));
    if (!priorita || Italiano::Arrotonda(*priorita) < 0)
        l.ValoreNonValido(tagPriorita);
    // The cap works on the 64-bit number, before the narrowing to a byte: 256 gives 9, while
    // narrowing first would give 0.
    d.PrioritaDocumento = quint8(std::min<qint64>(Italiano::Arrotonda(*priorita), 9));

    d.SiglaClienteDocumento = Campo(l.Tag(QStringLiteral("[SiglaClienteDocumento]"), Comuni::TagTesto, true));
    d.CodiceDittaDocumento = Campo(l.Tag(QStringLiteral("[CodiceDittaDocumento]"), Comuni::TagTesto, true));
    // For earlier versions the tag is not asked for and the field stays empty, though
    // ContenutoFile still writes its line. A longer code is cut to two characters.
    if (DaVersione(d, tipo.versioneSuddivisione))
        d.CodiceSuddivisioneDocumento =
            Campo(l.Tag(QStringLiteral("[CodiceSuddivisioneDocumento]"), Comuni::TagTesto, false)).left(2);
    d.UtenteDocumento = Campo(l.Tag(QStringLiteral("[UtenteDocumento]"), Comuni::TagTesto, true));
    d.IndirizzoNotificaDocumento = Campo(l.Tag(QStringLiteral("[IndirizzoNotificaDocumento]"), Comuni::TagTesto, false));
    d.CodiceIntestatarioDocumento =
        Campo(l.Tag(QStringLiteral("[CodiceIntestatarioDocumento]"), Comuni::TagTesto, false));
    d.RagSocIntestatarioDocumento =
        Campo(l.Tag(QStringLiteral("[RagSocIntestatarioDocumento]"), Comuni::TagTesto, false));

    const QString tagLingua = QStringLiteral("[LinguaDocumento]");
    // Upper case makes "it" and "IT" equal, and a missing tag means Italian. A code outside the
    // four below refuses the document.
    const QString lingua = l.Tag(tagLingua, Comuni::TagTesto, false, QStringLiteral("IT")).toUpper();
    if (lingua == u"IT")
        d.LinguaDocumento = vlldItaliano;
    else if (lingua == u"IN")
        d.LinguaDocumento = vlldInglese;
    else if (lingua == u"FR")
        d.LinguaDocumento = vlldFrancese;
    else if (lingua == u"TE")
        d.LinguaDocumento = vlldTedesco;
    else
        l.ValoreNonValido(tagLingua);
}

void ImportatoreDocumento::LeggiCatalogo(LettoreTag& l, udtDatiDocumento& d)
{
    const Tipo& tipo = Descrizione();
    l.Marcatore(QStringLiteral("[InizioCatalogoDocumento]"));
    for (int i = 0; i < udtDatiDocumento::NumeroComandiCatalogo; ++i) {
        const QString tag = QString::fromLatin1(tagCatalogo[i]);
        d.CatalogoLetto[i] = l.Tag(tag, Comuni::TagTesto, true);
        // Both halves come from the same text, converted once for activation and once for
        // deactivation. The position picks the remembered entry, so a catalogue repeated from the
        // previous document is not converted again.
        std::tie(d.AttivazioneCatalogo[i], d.DisattivazioneCatalogo[i]) = SequenzeCatalogo(i, d.CatalogoLetto[i]);
        // An empty sequence is an error only for the types that require the catalogue; for the
        // others it is simply stored empty.
        if (tipo.catalogoObbligatorio && (d.AttivazioneCatalogo[i].isEmpty() || d.DisattivazioneCatalogo[i].isEmpty()))
            l.ValoreNonValido(tag);
    }
    LeggiFineCatalogo(l, d);
    l.Marcatore(QStringLiteral("[FineCatalogoDocumento]"));
    DopoCatalogo(d);
    if (DaVersione(d, tipo.versioneAnteprima)) {
        // Neither value is kept; the two calls take the reader past these tags to the block of the
        // type.
        l.Tag(QStringLiteral("[IPDelPCDelDocumento]"), Comuni::TagTesto, false);
        l.Tag(QStringLiteral("[AnteprimaDocumento]"), Comuni::TagSiNo, false);
    }
}

std::vector<QByteArrayView> ImportatoreDocumento::LeggiCorpo(LettoreTag& l, const QString& strPercorsoDocumento,
                                                             CorpiDiLavoro& corpi)
{
    const QString inizio = QStringLiteral("[InizioCorpoDocumento]");
    l.Marcatore(inizio);
    std::vector<QByteArrayView> corpo;
    corpo.reserve(size_t(l.Rimaste()));
    // the lines' own bytes: decoded and encoded again they would be the same
    QByteArrayView riga;
    l.Riga(riga);
    qsizetype byte = 0;
    while (!FineCorpo(riga) && !l.Finito()) {
        corpo.push_back(riga);
        byte += riga.size() + 2;
        l.Riga(riga);
    }
    // The sum must be exact, since the buffer starts uninitialised and is not cut afterwards.
    // Lines of 3 and 0 bytes need 5 + 2 = 7 bytes with their CR LF.
    QByteArray contenuto(byte, Qt::Uninitialized);
    char* p = contenuto.data();
    for (const QByteArrayView r : corpo) {
        p = std::copy(r.begin(), r.end(), p);
        *p++ = '\r';
        *p++ = '\n';
    }
    // Handed over before the test for the end of the data, so the lines gathered from a cut body
    // reach the work file as well.
    corpi.Scrivi(strPercorsoDocumento + QLatin1Char('/') + Descrizione().fileCorpo, contenuto);
    if (l.Finito())
        l.FileFinito(inizio);
    return corpo;
}

QByteArray ImportatoreDocumento::ContenutoFile(const udtDatiDocumento& d,
                                               const std::vector<QByteArrayView>& corpo) const
{
    const Tipo& tipo = Descrizione();
    // The 32 bytes added for each line are the most its frame can take: 12 for the label, quotes,
    // comma and CR LF, and up to 20 for the number.
    qsizetype caratteri = 0;
    for (const QByteArrayView riga : corpo)
        caratteri += riga.size() + 32;
    FilePrivato f;
    f.Riserva(2 * caratteri + 4096);   // the header's fields and both sections
    f.Numero(QStringLiteral("Tipo documento"), tipo.tipoPrivato);
    f.Testo(QStringLiteral("ID documento"), d.IdDocumento);
    f.Data(QStringLiteral("Data documento"), d.DataDocumento);
    f.Testo(QStringLiteral("Descrizione documento"), d.DescrizioneDocumento);
    f.Numero(QStringLiteral("Priorita documento"), d.PrioritaDocumento);
    f.Testo(QStringLiteral("Sigla cliente documento"), d.SiglaClienteDocumento);
    f.Testo(QStringLiteral("Codice ditta documento"), d.CodiceDittaDocumento);
    f.Testo(QStringLiteral("Codice suddivisione documento"), d.CodiceSuddivisioneDocumento);
    f.Testo(QStringLiteral("Utente documento"), d.UtenteDocumento);
    // The blank at the end of this label and of the next two belongs to the label and is written
    // to the file.
    f.Testo(QStringLiteral("Indirizzo notifica documento "), d.IndirizzoNotificaDocumento);
    f.Testo(QStringLiteral("Codice intestatario documento "), d.CodiceIntestatarioDocumento);
    f.Testo(QStringLiteral("Ragione sociale intestatario documento "), d.RagSocIntestatarioDocumento);
    f.Numero(tipo.etichettaLingua, d.LinguaDocumento);
    // The lines of the type stand between the common header and the two body sections.
    ScriviRigheTipo(f, d);

    // Opening and closing are ordinary text records with the bracketed name as both label and
    // value. An empty body still gives both records, with nothing between them.
    const auto sezione = [&](const QString& nome, const auto& righe) {
        const QString apre = QStringLiteral("[Inizio") + nome + QLatin1Char(']');
        const QString chiude = QStringLiteral("[Fine") + nome + QLatin1Char(']');
        f.Testo(apre, apre);
        righe();
        f.Testo(chiude, chiude);
    };
    // the original lines with their double quotes as character 240 (SostituisciVirgolette)
    qsizetype inizioRighe = 0, fineRighe = 0;
    sezione(QStringLiteral("FormatoOriginale"), [&] {
        // Offsets and not pointers, because the buffer may move as it grows. They enclose the
        // numbered lines alone, without the section's opening and closing records.
        inizioRighe = f.Contenuto().size();
        f.RigheSenzaVirgolette(corpo);
        fineRighe = f.Contenuto().size();
    });
    MappaComandiStampante mappa(d, m_motore.ComandiCaratteri());
    // The test is needed because front and back have no meaning on an empty vector. The span goes
    // from the start of the first line to the end of the last, so it also takes in the line ends
    // between them.
    if (!corpo.empty())   // the lines are views of one block, in order
        mappa.SoloPerCorpo(QByteArrayView(corpo.front().data(), corpo.back().data() + corpo.back().size()));
    sezione(QStringLiteral("FormatoImmagine"), [&] {
        if (mappa.SoloVirgolette()) {   // each image line is then its original line as written above
            // Numbering starts from 1 in both sections, so the copied records already carry the
            // right labels.
            f.Ripeti(inizioRighe, fineRighe);
            return;
        }
        for (size_t i = 0; i < corpo.size(); ++i) {
            const qint64 n = qint64(i) + 1;
            // When the mapping can work on bytes, its result goes straight into the buffer;
            // otherwise the line is decoded, mapped as text and encoded again by Riga. Neither way
            // replaces double quotes after the mapping, so that is up to Elimina.
            if (mappa.SuByte())
                f.RigaScritta(n, [&](QByteArray& contenuto) { mappa.Elimina(corpo[i], contenuto); });
            else
                f.Riga(n, mappa.Elimina(Cp1252::decode(corpo[i])));
        }
    });
    return f.Contenuto();
}
