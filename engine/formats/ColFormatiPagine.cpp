/*
 * Keeps the page formats in a list for access by position and in a hash for access by key, and
 * fills both from the formats database. A load checks the version, resets the collection to the
 * built-in format, adds the front formats and then the back ones, and finally runs the weekly
 * maintenance. Lookups for a document build keys in the form the loader stored and fall back step
 * by step to more general ones. Background images go through a cache that has to be told whenever
 * an image file is rewritten.
 */
#include "engine/formats/ColFormatiPagine.h"

#include "common/ErrorReport.h"
#include "common/Italiano.h"
#include "common/NumeroSettimana.h"
#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "components/jet/DatabaseAperto.h"
#include "components/log/ObjLogs.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/ObjDocumento.h"
#include "engine/formats/ApiAvanzate.h"
#include "engine/formats/ArchivioFormati.h"
#include "engine/formats/CampiFormato.h"
#include "engine/formats/ChiaveFormato.h"
#include "engine/formats/ChiaveCollezione.h"
#include "engine/formats/ManutenzioneFormati.h"
#include "engine/document/MotoreDocumenti.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>

namespace {

// The class name given to the error reports.
const QString classe = QStringLiteral("ColFormatiPagine");

// Keys differing just in case are the same key. Insertions and lookups in m_chiavi must both pass
// through here, or a stored format would not be found.
QString Piegata(const QString& chiave)
{
    return chiave.toCaseFolded();
}

QFont Carattere(const QString& nome, double punti, bool grassetto, bool italico, bool sottolineato, bool barrato)
{
    QFont font(nome);
    // Qt refuses a point size of zero or less, so such a value leaves the font at its default
    // size.
    if (punti > 0)
        font.setPointSizeF(punti);
    font.setBold(grassetto);
    font.setItalic(italico);
    font.setUnderline(sottolineato);
    font.setStrikeOut(barrato);
    return font;
}

// One character mode's font from its six fields, in the order the loader reads them.
QFont CarattereDaRecord(const QSqlRecord& record, const QString& prefisso, const QString& dimensione)
{
    const QString nome = CampiFormato::Testo(record, prefisso + QStringLiteral("NomeCarattere"));
    const double punti = CampiFormato::Numero(record, prefisso + dimensione);
    const bool grassetto = CampiFormato::SiNo(record, prefisso + QStringLiteral("Grassetto"));
    const bool italico = CampiFormato::SiNo(record, prefisso + QStringLiteral("Italico"));
    const bool sottolineato = CampiFormato::SiNo(record, prefisso + QStringLiteral("Sottolineato"));
    const bool barrato = CampiFormato::SiNo(record, prefisso + QStringLiteral("Barrato"));
    return Carattere(nome, punti, grassetto, italico, sottolineato, barrato);
}

// The comparison is exact; an empty, unknown or lower-case code gives Italian.
enmLinguaDocumento LinguaDaSigla(const QString& sigla)
{
    if (sigla == QLatin1String("IN"))
        return vlldInglese;
    if (sigla == QLatin1String("FR"))
        return vlldFrancese;
    if (sigla == QLatin1String("TE"))
        return vlldTedesco;
    return vlldItaliano;
}

// The reverse of LinguaDaSigla, used to build lookup keys, so the codes in the two functions must
// agree.
QString SiglaLingua(enmLinguaDocumento lingua)
{
    switch (lingua) {
    case vlldInglese: return QStringLiteral("IN");
    case vlldFrancese: return QStringLiteral("FR");
    case vlldTedesco: return QStringLiteral("TE");
    case vlldItaliano: break;
    }
    return QStringLiteral("IT");
}

// Maps a count onto a slice of the progress bar: record 4 of 10 with base 30 and width 25 gives 30
// + 10 = 40. The total must not be zero, and the result must fit in 8 bits.
quint8 Percentuale(int base, qint64 contatore, qint64 totale, int ampiezza)
{
    return static_cast<quint8>(
        base + Italiano::Arrotonda(static_cast<double>(contatore) / static_cast<double>(totale) * ampiezza));
}

} // namespace

// ---- parent link and log ----

void ColFormatiPagine::EventoLog(const QString& testo, LogTipiEventi tipo) const
{
    // The local shared pointer keeps the engine alive during the call; with no engine the line is
    // dropped.
    if (const std::shared_ptr<MotoreDocumenti> motore = Motore())
        motore->EventoLog(testo, tipo);
}

void ColFormatiPagine::Avanzamento(const QString& messaggio, quint8 percentuale) const
{
    if (const std::shared_ptr<MotoreDocumenti> motore = Motore())
        motore->GeneraObjVelmoraInizializzazione(messaggio, percentuale);
}

QString ColFormatiPagine::CartellaImmagini() const
{
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    return (motore ? motore->PercorsoApplicazione() : QString()) + QStringLiteral("/ImmaginiFormati");
}

// ---- the collection ----

qint64 ColFormatiPagine::Indice(const QVariant& KeyFormato) const
{
    // A key such as 2 or "2" is a position and is not looked up as a text, even if it is out of
    // range.
    if (const auto posizione = ChiaveCollezione::Posizione(KeyFormato)) {
        if (*posizione < 0 || *posizione >= static_cast<qint64>(m_col.size()))
            return -1;
        return *posizione;
    }
    const auto trovato = m_chiavi.constFind(Piegata(ChiaveCollezione::Testo(KeyFormato)));
    if (trovato == m_chiavi.constEnd())
        return -1;
    // The hash gives the format but not its place, so the list is searched for the same object,
    // which takes time in proportion to its length.
    for (std::size_t n = 0; n < m_col.size(); ++n) {
        if (m_col[n] == *trovato)
            return static_cast<qint64>(n);
    }
    return -1;
}

std::shared_ptr<ObjFormatoPagina> ColFormatiPagine::ItemFormato(const QVariant& KeyFormato) const
{
    // A text key goes straight to the hash and avoids the search through the list; an unknown key
    // gives a null pointer.
    if (!ChiaveCollezione::Posizione(KeyFormato))
        return m_chiavi.value(Piegata(ChiaveCollezione::Testo(KeyFormato)));
    const qint64 indice = Indice(KeyFormato);
    return indice < 0 ? nullptr : m_col[static_cast<std::size_t>(indice)];
}

bool ColFormatiPagine::ExistsFormato(const QVariant& KeyFormato) const
{
    return ItemFormato(KeyFormato) != nullptr;
}

void ColFormatiPagine::AddFormato(const std::shared_ptr<ObjFormatoPagina>& formato)
{
    EventoLog(QStringLiteral("AddFormato> Entra"), lgmInformazione);
    // The key is read once, here. Changing the format's IDFormato afterwards does not move its
    // entry in the hash, so set it before adding.
    const QString chiave = formato->IDFormato();
    // The check comes before any change, so a refused duplicate leaves the format that holds the
    // key in place.
    if (m_chiavi.contains(Piegata(chiave))) {
        EventoLog(QStringLiteral("AddFormato> L'ID del formato è già stato inserito nell'insieme: ") + chiave,
                  lgmErrore);
        GeneraErrore(457, NomeMotore(), QStringLiteral("L'ID del formato è già stato inserito nell'insieme"));
    }
    formato->setContainer_ObjVelmora(m_motore);
    // The list and the hash must hold the same formats, so additions and removals have to touch
    // both.
    m_col.push_back(formato);
    m_chiavi.insert(Piegata(chiave), formato);
    EventoLog(QStringLiteral("AddFormato> Esce"), lgmInformazione);
}

void ColFormatiPagine::RemoveFormato(const QString& IDFormato)
{
    // The built-in format cannot be removed, and an unknown key is ignored without an error.
    if (IDFormato == ChiaveDefault())
        return;
    const auto trovato = m_chiavi.constFind(Piegata(IDFormato));
    if (trovato == m_chiavi.constEnd())
        return;
    // A copy of the pointer, not a reference: the erase below ends the life of the hash entry, and
    // the format is still needed to clear the list and the cache.
    const std::shared_ptr<ObjFormatoPagina> formato = *trovato;
    // "[Default]" in another case is still the built-in format.
    if (formato->IDFormato() == ChiaveDefault())
        return;
    m_chiavi.erase(trovato);
    std::erase(m_col, formato);
    m_sfondi.Rimuovi(formato->FileImmagine());
}

// The collection is left with the built-in format at position 0, provided its creation succeeds.
// The old entries must go first, or AddFormato would refuse the key as a duplicate. Callers
// holding a format keep it alive through their shared pointer.
void ColFormatiPagine::RemoveAllFormati()
{
    m_col.clear();
    m_chiavi.clear();
    m_sfondi.Svuota();
    CreaFormatoDiDefault();
}

// Loads on first use; a load error passes to the caller.
std::shared_ptr<const ControlloImmagine> ColFormatiPagine::SfondoFormato(const ObjFormatoPagina& formato)
{
    return m_sfondi.Sfondo(formato.FileImmagine());
}

// ---- the lookup ----

std::shared_ptr<ObjFormatoPagina> ColFormatiPagine::DeterminaFormatoPagina(ObjDocumento& objectDocumento,
                                                                           const QString& TagFormato,
                                                                           const QString& Suddivisione,
                                                                           enmLinguaDocumento Lingua)
{
    return DeterminaFormatoPerDocumento(objectDocumento.SiglaClienteDocumento(),
                                        objectDocumento.CodiceDittaDocumento(), objectDocumento.TipoDocumento(),
                                        objectDocumento.LinguaDocumento(), TagFormato, Suddivisione, Lingua,
                                        objectDocumento.LogDocumento());
}

// Tries keys from the most specific to the most general and stops at the first one found. For tag
// "A1", client "C01", company "D01", subdivision "X", type 2 and French for both languages, the
// order is "FA1C01D01XFR2", "FA1C01D01XIT2", "FA1C01D01FR2" and "FA1C01D01IT2". Null means that
// nothing matched; the built-in format is not substituted.
std::shared_ptr<ObjFormatoPagina> ColFormatiPagine::DeterminaFormatoPerDocumento(
    const QString& SiglaCliente, const QString& CodiceDitta, enmTipoDocumento TipoDocumento,
    enmLinguaDocumento LinguaDocumento, const QString& TagFormato, const QString& Suddivisione,
    enmLinguaDocumento Lingua, ObjLogs* logDocumento)
{
    const QString& S = SiglaCliente;
    const QString& D = CodiceDitta;
    const QString T = QString::number(static_cast<int>(TipoDocumento));
    const QString L = SiglaLingua(Lingua);
    const QString F = QStringLiteral("F");
    const QString IT = QStringLiteral("IT");

    QString chiave = F + TagFormato + S + D + Suddivisione + L + T;
    // the engine log with the routine's name, the document's own log without it
    const auto avvisa = [&](const QString& testo) {
        EventoLog(QStringLiteral("DeterminaIDFormato> ") + testo, lgmAvviso);
        if (logDocumento)
            logDocumento->EventoLog(testo, lgmAvviso);
    };
    // Logs the key that failed before replacing it, so the warning names the old key. It does not
    // search: the caller must follow it with ExistsFormato.
    const auto prova = [&](const QString& nuova, const char* messaggio) {
        avvisa(QStringLiteral("Impossibile trovare il formato pagina '") + chiave + QLatin1String(messaggio));
        chiave = nuova;
    };
    bool trovato = ExistsFormato(chiave);
    if (!trovato && Lingua != vlldItaliano) {
        prova(F + TagFormato + S + D + Suddivisione + IT + T, "'. Provo con il formato in italiano");
        trovato = ExistsFormato(chiave);
    }
    // With an empty subdivision this key would repeat one already tried.
    if (!trovato && !Suddivisione.isEmpty()) {
        prova(F + TagFormato + S + D + L + T, "'. Provo con il formato senza suddivisione");
        trovato = ExistsFormato(chiave);
    }
    if (!trovato && LinguaDocumento != vlldItaliano) {
        prova(F + TagFormato + S + D + IT + T, "'. Provo con il formato senza suddivisione in italiano");
        trovato = ExistsFormato(chiave);
    }
    if (!trovato) {
        // Tags starting with Z, Y or W have a last chance under client and company "000", in
        // Italian, with a document type fixed by the letter: "Z9" gives "FZ9000000IT2" whatever
        // the document's own type.
        const QString tipoCondiviso = TagFormato.startsWith(QLatin1Char('Z'))   ? QStringLiteral("2")
                                      : TagFormato.startsWith(QLatin1Char('Y')) ? QStringLiteral("1")
                                      : TagFormato.startsWith(QLatin1Char('W')) ? QStringLiteral("3")
                                                                                : QString();
        if (!tipoCondiviso.isEmpty()) {
            chiave = F + TagFormato + QStringLiteral("000") + QStringLiteral("000") + IT + tipoCondiviso;
            trovato = ExistsFormato(chiave);
        }
    }
    if (trovato)
        return ItemFormato(chiave);
    // Names the last key tried, which for a shared tag is the shared one.
    avvisa(QStringLiteral("Impossibile trovare il formato pagina '") + chiave + QLatin1Char('\''));
    return nullptr;
}

// ---- the built-in format ----

std::shared_ptr<ObjFormatoPagina> ColFormatiPagine::NuovoFormato(const QString& IDFormato)
{
    // The format is not part of the collection until AddFormato receives it.
    auto formato = std::make_shared<ObjFormatoPagina>();
    formato->setIDFormato(IDFormato);
    return formato;
}

void ColFormatiPagine::CreaFormatoDiDefault()
{
    // A failure is reported and not passed on, so the collection can be left without the built-in
    // format.
    try {
        EventoLog(QStringLiteral("CreaFormatoDiDefault> Entra"), lgmInformazione);
        const QString cartella = CartellaImmagini();
        // The folder must exist before the blank page is saved into it.
        if (!QFileInfo(cartella).isDir())
            QDir().mkpath(cartella);

        auto formato = NuovoFormato(ChiaveDefault());
        const QString courier = QStringLiteral("Courier New");
        // The fonts of the four modes are bold from the start, and the matching flags make bold
        // commands in the text have no effect on them.
        formato->setFontDecimi(Carattere(courier, 36, true, false, false, false));
        formato->setIgnoraComandiGrassettoDecimi(true);
        formato->setFontDodicesimi(Carattere(courier, 30, true, false, false, false));
        formato->setIgnoraComandiGrassettoDodicesimi(true);
        formato->setFontCompresso(Carattere(courier, 22, true, false, false, false));
        formato->setIgnoraComandiGrassettoCompresso(true);
        formato->setFontDoppiaAltezza(Carattere(courier, 36, true, false, false, false));
        formato->setIgnoraComandiGrassettoDoppiaAltezza(true);
        formato->setAltezzaCarattere(688);
        formato->setFormato(ChiaveDefault());
        formato->setDescrizione(QStringLiteral("Formato di default per le pagine di testo"));
        formato->setLunghezzaModulo(66);
        formato->setLarghezzaDecimi(435);
        formato->setLarghezzaDodicesimi(362);
        formato->setLarghezzaCompresso(255);
        formato->setLarghezzaDoppiaAltezza(435);
        formato->setMargineSinistro(255);
        formato->setMargineSuperiore(255);

        const QString paginaBianca = cartella + QStringLiteral("/Pagina bianca");
        formato->setFileImmagine(paginaBianca);
        // The blank page is written again at each reset. If that fails, the error is reported
        // there and the format is still added with this path.
        CreaFoglioBianco(paginaBianca);
        // The same size as the bitmap drawn in CreaFoglioBianco; change both together.
        formato->setLarghezzaImmagine(2355);
        formato->setAltezzaImmagine(3045);
        formato->setOrientamentoImmagine(vlopVerticale);
        formato->setDimensionePagina(vldpA4);
        formato->setElaborazioneTesto(vletACarattere);

        // The counter is switched off but filled in, so making it visible is enough to get a
        // complete caption.
        CContatorePagina* contatore = formato->ContatorePagina();
        contatore->setVisibile(false);
        contatore->setCaption(QStringLiteral("Pagina %p di %pt"));
        contatore->setMargineSinistro(0);
        contatore->setMargineSuperiore(0);
        contatore->setFont(Carattere(courier, 22, true, false, false, false));

        AddFormato(formato);
        EventoLog(QStringLiteral("CreaFormatoDiDefault> Esce"), lgmInformazione);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(classe, QStringLiteral("CreaFormatoDiDefault"), errore);
    }
}

void ColFormatiPagine::CreaFoglioBianco(const QString& strNomeFilePaginaBianca)
{
    try {
        ControlloImmagine foglio;
        // One bit per pixel is enough for a plain white sheet and keeps the file small.
        foglio.CreaBitmap(2355, 3045, 1);
        foglio.Riempi(QColor(255, 255, 255));
        foglio.Salva(strNomeFilePaginaBianca, FormatoFile::TifPackBits, 1, 0);
        // The file is new: a cached image of the same name is stale.
        m_sfondi.Rimuovi(strNomeFilePaginaBianca);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(classe, QStringLiteral("CreaFoglioBianco"), errore);
    }
}

// ---- the load from the database ----

bool ColFormatiPagine::CaricaFormati(const QString& DatabaseFormati, const QString& SiglaCliente)
{
    // Held for the whole load, so the engine cannot be destroyed while formats are being linked to
    // it.
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    if (!motore) {
        ErrorReport::Segnala(classe, QStringLiteral("CaricaFormati"),
                             QStringLiteral("Collezione non collegata al server"));
        return false;
    }
    // Refused before anything is changed, so the formats in use stay as they are.
    if (motore->ServerOccupato()) {
        EventoLog(QStringLiteral("CaricaFormati> Server occupato"), lgmAvviso);
        return false;
    }
    EventoLog(QStringLiteral("CaricaFormati> Entra"), lgmInformazione);
    // An empty client text means that no filter applies and records of every client are loaded.
    const bool conCodici = !SiglaCliente.isEmpty();
    QStringList codici;
    if (conCodici)
        codici = SiglaCliente.split(QLatin1Char(';'));
    // Outside the try block, so a missing file reaches the caller as error 53, while later
    // failures are reported and give false.
    if (!QFileInfo(DatabaseFormati).isFile())
        GeneraErrore(53, NomeMotore(), QStringLiteral("Impossibile trovare il file"));

    try {
        const QString cartella = CartellaImmagini();
        if (!QFileInfo(cartella).isDir())
            QDir().mkpath(cartella);

        // An unreadable database leaves just the built-in format, so formats from an earlier load
        // do not survive it. It returns false so that callers can return its result directly.
        const auto erroreApertura = [&] {
            EventoLog(QStringLiteral("CaricaFormati> Errore nell'apertura del database '") + DatabaseFormati
                          + QStringLiteral("'"),
                      lgmErrore);
            RemoveAllFormati();
            EventoLog(QStringLiteral("CaricaFormati> Esce"), lgmInformazione);
            return false;
        };
        {
            // The inner block closes over the database so that it is released before the
            // maintenance works on the same file.
            const auto database = ArchivioFormati::Apri(DatabaseFormati);
            if (!database)
                return erroreApertura();
            const auto versione = ArchivioFormati::Versione(*database);
            if (!versione)
                return erroreApertura();
            // Tested before the reset below: with a wrong version the formats already loaded stay,
            // and the engine's error state tells the cause.
            if (*versione != ArchivioFormati::VersioneAttesa()) {
                EventoLog(QStringLiteral("CaricaFormati> Versione del database errata. Versione database '")
                              + *versione + QStringLiteral("'. Versione classe '") + ArchivioFormati::VersioneAttesa()
                              + QStringLiteral("'"),
                          lgmErrore);
                motore->setErroreVelmora(ovl_VersioneDatabaseFormatiErrata);
                return false;
            }
            EventoLog(QStringLiteral("CaricaFormati> Versione del database corrente '") + *versione
                          + QStringLiteral("'. Versione classe '") + ArchivioFormati::VersioneAttesa()
                          + QStringLiteral("'"),
                      lgmInformazione);
            RemoveAllFormati();
            // Just a test that the table can be read; CaricaTabella counts again for the progress.
            if (!ArchivioFormati::ContaRecord(*database, QStringLiteral("Formati")))
                return erroreApertura();

            // Trailing blanks are cut here and from the record's code alike, because the filter
            // compares whole texts: "C01;C02 " selects C01 and C02.
            for (QString& codice : codici)
                codice = Italiano::RTrim(codice);
            // Fronts are read before backs. False means that the table could not be opened; a
            // single bad record does not stop the load.
            if (!CaricaTabella(*database, QStringLiteral("Formati"), false, codici, conCodici))
                return false;
            if (!CaricaTabella(*database, QStringLiteral("FormatiRetro"), true, codici, conCodici))
                return false;
        }
        // A failed repair or compaction is logged inside as a database error and does not undo the
        // formats just loaded.
        ManutenzioneSettimanale(DatabaseFormati);
        EventoLog(QStringLiteral("CaricaFormati> Esce"), lgmInformazione);
        return true;
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(classe, QStringLiteral("CaricaFormati"), errore);
        return false;
    }
}

bool ColFormatiPagine::CaricaTabella(const DatabaseAperto& database, const QString& tabella, bool retro,
                                     const QStringList& codici, bool conCodici)
{
    // The total is taken first because the progress needs it from the first record on.
    const auto totale = ArchivioFormati::ContaRecord(database, tabella);
    auto query = ArchivioFormati::ApriTabella(database, tabella);
    if (!totale || !query) {
        ErrorReport::Segnala(classe, QStringLiteral("CaricaFormati"),
                             QStringLiteral("Impossibile aprire la tabella '") + tabella + QStringLiteral("'"));
        return false;
    }
    const QString messaggio =
        retro ? QStringLiteral("Caricamento formato retro '") : QStringLiteral("Caricamento formato '");
    // Fronts fill the bar from 30 to 55 and backs from 55 to 65, the value at which the
    // maintenance messages carry on. Changing one band means adjusting its neighbours.
    const int base = retro ? 55 : 30;
    const int ampiezza = retro ? 10 : 25;
    qint64 contatore = 0;
    while (query->next()) {
        const QSqlRecord record = query->record();
        // Records that the filter skips are counted too, so the bar still reaches the end of its
        // band.
        ++contatore;
        // Taking the larger of total and counter keeps the fraction at 1 or below if records were
        // added after the count, and keeps the divisor above zero.
        Avanzamento(messaggio + CampiFormato::TestoONullo(record, QStringLiteral("DescrizioneFormato"))
                        + QStringLiteral("' in corso..."),
                    Percentuale(base, contatore, std::max<qint64>(*totale, contatore), ampiezza));
        if (conCodici) {
            // Records of client "000" are shared and pass any filter; the other codes must match
            // in full, case included.
            const QString sigla = Italiano::RTrim(CampiFormato::TestoONullo(record, QStringLiteral("SiglaCliente")));
            const bool richiesto = sigla == QLatin1String("000") || codici.contains(sigla);
            if (!richiesto)
                continue;
        }
        CreaFormatoDaDatabase(record, retro);
    }
    return true;
}

void ColFormatiPagine::CreaFormatoDaDatabase(const QSqlRecord& objRecordset, bool ImmaginiRetro)
{
    // An error in one record is reported and that record is skipped, so the rest of the table
    // still loads. AddFormato comes last, so a half-filled format does not enter the collection.
    try {
        EventoLog(QStringLiteral("CreaFormatoDaDatabase> Entra"), lgmInformazione);
        const QSqlRecord& r = objRecordset;
        auto formato = NuovoFormato(QString());
        // The mode fields are spelled this way in the table, while the counter's field below is
        // "DimensioneCarattere". The names must match the columns, or the read raises 3265 and the
        // format is lost.
        const QString dimesione = QStringLiteral("DimesioneCarattere");
        formato->setFontDecimi(CarattereDaRecord(r, QStringLiteral("Decimi"), dimesione));
        formato->setIgnoraComandiGrassettoDecimi(CampiFormato::SiNo(r, QStringLiteral("DecimiIngnoraComandiGrassetto")));
        formato->setFontDodicesimi(CarattereDaRecord(r, QStringLiteral("Dodicesimi"), dimesione));
        formato->setIgnoraComandiGrassettoDodicesimi(
            CampiFormato::SiNo(r, QStringLiteral("DodicesimiIngnoraComandiGrassetto")));
        formato->setFontCompresso(CarattereDaRecord(r, QStringLiteral("Compresso"), dimesione));
        formato->setIgnoraComandiGrassettoCompresso(
            CampiFormato::SiNo(r, QStringLiteral("CompressoIngnoraComandiGrassetto")));
        formato->setFontDoppiaAltezza(CarattereDaRecord(r, QStringLiteral("DoppiaAltezza"), dimesione));
        formato->setIgnoraComandiGrassettoDoppiaAltezza(
            CampiFormato::SiNo(r, QStringLiteral("DoppiaAltezzaIngnoraComandiGrassetto")));
        formato->setAltezzaCarattere(CampiFormato::Intero16(r, QStringLiteral("AltezzaCarattere")));
        // The bare code is kept beside the full key, which is set later from several fields.
        const QString codice = CampiFormato::Testo(r, QStringLiteral("IDFormato"));
        formato->setFormato(codice);
        const QString lingua = CampiFormato::TestoONullo(r, QStringLiteral("Lingua"));
        formato->setLingua(LinguaDaSigla(lingua));
        // The subdivision may be empty: a null one stands for the empty text rather than losing the format.
        const QString suddivisione = CampiFormato::TestoONullo(r, QStringLiteral("CodiceSuddivisione"));
        formato->setSuddivisione(suddivisione);

        // Built from the record itself, so the stored key has the form that
        // DeterminaFormatoPerDocumento searches for.
        const QString chiave = ChiaveFormato(r, ImmaginiRetro);
        formato->setIDFormato(chiave);
        QString retro;
        if (!ImmaginiRetro) {
            // The field holds the back format's key without its leading letter: "A1000000IT2"
            // becomes "RA1000000IT2". The back need not be loaded yet, since just its key is kept.
            // Back formats have no back of their own.
            const QString campoRetro = CampiFormato::TestoONullo(r, QStringLiteral("RetroFormato"));
            if (!campoRetro.isEmpty())
                retro = QStringLiteral("R") + campoRetro;
        }
        formato->setIDFormatoRetro(retro);
        formato->setFormatoRetro(ImmaginiRetro);

        formato->setDescrizione(CampiFormato::Testo(r, QStringLiteral("DescrizioneFormato")));
        formato->setLunghezzaModulo(CampiFormato::Intero32(r, QStringLiteral("RigheModulo")));
        formato->setLarghezzaCompresso(CampiFormato::Intero16(r, QStringLiteral("LarghezzaCompresso")));
        formato->setLarghezzaDecimi(CampiFormato::Intero16(r, QStringLiteral("LarghezzaDecimi")));
        formato->setLarghezzaDodicesimi(CampiFormato::Intero16(r, QStringLiteral("LarghezzaDodicesimi")));
        formato->setLarghezzaDoppiaAltezza(CampiFormato::Intero16(r, QStringLiteral("LarghezzaDoppiaAltezza")));
        formato->setMargineSinistro(CampiFormato::Intero32(r, QStringLiteral("MargineSinistro")));
        formato->setMargineSuperiore(CampiFormato::Intero32(r, QStringLiteral("MargineSuperiore")));

        // The image is written to disk under the key, so the key must be known by now. An empty
        // path means that there is no image, and the format is added all the same.
        formato->setFileImmagine(ScriviImmagine(chiave, r));
        formato->setLarghezzaImmagine(CampiFormato::Intero32(r, QStringLiteral("LarghezzaImmagine")));
        formato->setAltezzaImmagine(CampiFormato::Intero32(r, QStringLiteral("AltezzaImmagine")));
        // Other texts, and a null, count as vertical.
        formato->setOrientamentoImmagine(
            CampiFormato::TestoONullo(r, QStringLiteral("OrientamentoImmagine")) == QLatin1String("Orizzontale")
                ? vlopOrizzontale
                : vlopVerticale);
        formato->setDimensionePagina(
            static_cast<enmDimensioniPagine>(CampiFormato::Intero32(r, QStringLiteral("DimensionePaginaImmagine"))));
        formato->setElaborazioneTesto(
            static_cast<enmElaborazioneTesto>(CampiFormato::Intero32(r, QStringLiteral("TipoElaborazioneTesto"))));

        // The counter belongs to the format and is filled in place, so it needs no setting back.
        CContatorePagina* contatore = formato->ContatorePagina();
        contatore->setVisibile(CampiFormato::SiNo(r, QStringLiteral("ContatorePaginaAbilitato")));
        contatore->setCaption(CampiFormato::Testo(r, QStringLiteral("ContatorePaginaTesto")));
        contatore->setMargineSinistro(CampiFormato::Intero32(r, QStringLiteral("ContatorePaginaMargineSinistro")));
        contatore->setMargineSuperiore(CampiFormato::Intero32(r, QStringLiteral("ContatorePaginaMargineSuperiore")));
        contatore->setFont(CarattereDaRecord(r, QStringLiteral("ContatorePagina"), QStringLiteral("DimensioneCarattere")));

        AddFormato(formato);
        EventoLog(QStringLiteral("CreaFormatoDaDatabase> Esce"), lgmInformazione);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(classe, QStringLiteral("CreaFormatoDaDatabase"), errore);
    }
}

QString ColFormatiPagine::ScriviImmagine(const QString& chiave, const QSqlRecord& record)
{
    const QString cartella = CartellaImmagini();
    QString file;
    // The key becomes a file name, so one that is not a plain name is refused: path characters in
    // it could lead outside the image folder.
    if (!Percorsi::NomeSemplice(chiave)) {
        EventoLog(QStringLiteral("CreaFormatoDaDatabase> Chiave del formato non valida come nome di file '") + chiave
                      + QStringLiteral("': immagine non scritta"),
                  lgmAvviso);
    } else if (const auto percorso = Percorsi::Unisci(cartella, chiave)) {
        // A result of 0 or less counts as no image, and the path then stays empty.
        if (ApiAvanzate::WriteBLOB(*percorso, record, QStringLiteral("Immagine"), Motore().get()) > 0) {
            file = cartella + QLatin1Char('/') + chiave;
            // The file has just been rewritten, so an image cached from the old content must go.
            m_sfondi.Rimuovi(file);
        }
    }
    // One signal to the engine covers the three causes: an unusable key, a path that could not be
    // joined and an image that was not written.
    if (file.isEmpty()) {
        if (const std::shared_ptr<MotoreDocumenti> motore = Motore())
            motore->GeneraObjFormatoDocumentoError(ofp_FileImmagineFormato_NonTrovato);
    }
    return file;
}

void ColFormatiPagine::ManutenzioneSettimanale(const QString& DatabaseFormati)
{
    // The mark holds the number of the week in which the maintenance last succeeded; the same
    // number means that nothing is due.
    const int segno = ManutenzioneFormati::LeggiSegno();
    const int settimana = NumeroSettimana(QDate::currentDate());
    if (segno == settimana)
        return;
    try {
        Avanzamento(QStringLiteral("Riparazione database 'Formati.mdb' in corso..."), 65);
        // Repair runs before compaction, and the mark is written after both. If either step raises
        // a VelmoraError, the mark stays old and the next load tries again.
        ManutenzioneFormati::Ripara(DatabaseFormati);
        Avanzamento(QStringLiteral("Compattazione database 'Formati.mdb' in corso..."), 65);
        ManutenzioneFormati::Compatta(DatabaseFormati);
        ManutenzioneFormati::ScriviSegno(settimana);
    } catch (const VelmoraError& errore) {
        EventoLog(QStringLiteral("CaricaFormati> Errore database: '") + QString::number(errore.Number())
                      + QStringLiteral(" - ") + errore.Description() + QStringLiteral("'"),
                  lgmErrore);
    }
}
