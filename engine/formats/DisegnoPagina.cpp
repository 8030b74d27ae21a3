/*
 * Builds the array of positioned commands of a page from its text file and replays it onto the
 * page bitmap. The build filters the file's rows and appends their entries; the drawing decodes
 * each entry with Leggi and acts on its type, while StatoCaratteri carries the current font from
 * entry to entry. A row entry sets the height that later text entries use, so the order of the
 * array matters. Both halves turn standard exceptions into an error report and a false result.
 */
#include "engine/formats/DisegnoPagina.h"

#include "common/ErrorReport.h"
#include "common/Italiano.h"
#include "common/ListaTesto.h"
#include "common/VelmoraError.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/MotoreDocumenti.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/formats/CContatorePagina.h"
#include "engine/formats/CreazioniImmaginiArray.h"
#include "engine/formats/DisegnoCodiceABarre.h"
#include "engine/formats/InserimentoImmagine.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/formats/PausaVoci.h"
#include "engine/formats/frmNeed.h"
#include "platform/imaging/ControlloImmagine.h"
#include "platform/imaging/UnitaPagina.h"

#include <QCoreApplication>

#include <cmath>
#include <vector>

namespace {

// Failures of both the build and the drawing are reported under this class name, not under
// DisegnoPagina.
const QString Classe = QStringLiteral("CreazioniImmaginiArray");
const QString Disegna = QStringLiteral("DisegnaPaginaDocumentoAggressivo");
// Ends with an open quote: the caller appends the file name and the closing quote.
const QString Entra = QStringLiteral("CreaFileComandiPagina> Entra. File '");
const QString Esce = QStringLiteral("CreaFileComandiPagina> Esce");

// The page's text as the printer would set it: one font and one ignore-bold flag per character mode.
class StatoCaratteri {
public:
    // Sets no font by itself, so Decimi must be called before the first text is drawn.
    StatoCaratteri(ControlloImmagine& lead, const ObjFormatoPagina& formato) : m_lead(lead), m_formato(formato) {}

    // The base mode: the drawing starts in it and the three mode-off commands come back to it.
    void Decimi() { Modo(m_formato.FontDecimi(), m_formato.IgnoraComandiGrassettoDecimi()); }

    // Compares the entry's argument with the markers of the command set; a marker that matches
    // none leaves the font as it is. Modes do not nest: the off marker of one mode returns to
    // tenths even when another mode is active, so compressed followed by double-height-off ends in
    // tenths.
    void Comando(const QString& marcatore, const CComandiCaratteri& c)
    {
        if (marcatore == c.AttivazioneCompresso())
            Modo(m_formato.FontCompresso(), m_formato.IgnoraComandiGrassettoCompresso());
        else if (marcatore == c.AttivazioneDodicesimi())
            Modo(m_formato.FontDodicesimi(), m_formato.IgnoraComandiGrassettoDodicesimi());
        else if (marcatore == c.AttivazioneDoppiaAltezza())
            Modo(m_formato.FontDoppiaAltezza(), m_formato.IgnoraComandiGrassettoDoppiaAltezza());
        else if (marcatore == c.DisattivazioneDodicesimi() || marcatore == c.DisattivazioneCompresso()
                 || marcatore == c.DisattivazioneDoppiaAltezza())
            Decimi();
        else if (marcatore == c.AttivazioneGrassetto())
            Grassetto(true);
        else if (marcatore == c.DisattivazioneGrassetto())
            Grassetto(false);
        else if (marcatore == c.AttivazioneSottolineato())
            Cambia([](QFont& f) { f.setUnderline(true); });
        else if (marcatore == c.DisattivazioneSottolineato())
            Cambia([](QFont& f) { f.setUnderline(false); });
        else if (marcatore == c.AttivazioneItalico())
            Cambia([](QFont& f) { f.setItalic(true); });
        else if (marcatore == c.DisattivazioneItalico())
            Cambia([](QFont& f) { f.setItalic(false); });
        else if (marcatore == c.AttivazioneBarrato())
            Cambia([](QFont& f) { f.setStrikeOut(true); });
        else if (marcatore == c.DisattivazioneBarrato())
            Cambia([](QFont& f) { f.setStrikeOut(false); });
    }

private:
    // Replaces the whole font, so an underline, italic, strike-out or bold set by an earlier
    // command is lost at a mode change unless the new mode's font has it.
    void Modo(const QFont& font, bool ignoraGrassetto)
    {
        m_lead.setFont(font);
        // Changes together with the font, so that Grassetto tests the rule of the mode in force.
        m_ignoraGrassetto = ignoraGrassetto;
    }

    // In a mode that ignores bold both the on and the off command are dropped, so a font that the
    // format defines as bold stays bold.
    void Grassetto(bool attivo)
    {
        if (!m_ignoraGrassetto)
            Cambia([attivo](QFont& f) { f.setBold(attivo); });
    }

    // Changes one attribute on a local copy of the current font and sets it back, which keeps the
    // other attributes, so underline and italic can add up.
    template <class F>
    void Cambia(F cambio)
    {
        QFont font = m_lead.Font();
        cambio(font);
        m_lead.setFont(font);
    }

    ControlloImmagine& m_lead;
    const ObjFormatoPagina& m_formato;
    bool m_ignoraGrassetto = false;
};

// One decoded entry. The argument is a view, so the string it was read from must stay alive and
// unchanged while the Voce is in use.
struct Voce {
    qint32 posizione = 0;
    int tipo = 0;
    QStringView argomento;   // into the entry
};

// Splits an entry by fixed columns: five for the position, two for the type, five skipped, the
// rest argument. "015000200000ABC" gives position 1500, type 2 and argument "ABC".
Voce Leggi(QStringView voce)
{
    return {CreazioniImmaginiArray::CampoNumerico(voce.left(5)), CreazioniImmaginiArray::CampoNumerico(voce.mid(5, 2)),
            voce.mid(12)};
}

// Pending events run inside this call in asynchronous mode, so handlers can execute in the middle
// of a page. Without an engine it does nothing.
void Pausa(MotoreDocumenti* motore)
{
    if (motore && motore->ModoAsincrono())
        QCoreApplication::processEvents();
}

// Accepts a null engine, which lets the callers log their entry line before they have checked the
// context.
void Log(MotoreDocumenti* motore, const QString& testo, LogTipiEventi tipo)
{
    if (motore)
        motore->EventoLog(testo, tipo);
}

// Draws the caption of the format's counter in the counter's own font and at its own margins; a
// missing, hidden or blank counter draws nothing.
void ContatorePagina(ControlloImmagine& lead, const DisegnoPagina::Contesto& c)
{
    const CContatorePagina* contatore = c.formato->ContatorePagina();
    if (!contatore || !contatore->Visibile())
        return;
    QString testo = Italiano::Trim(contatore->Caption());
    if (testo.isEmpty())
        return;
    // %pt must go first because %p is its beginning. On page 2 of 5, "%p/%pt" becomes "%p/5" and
    // then "2/5"; in the other order it would end as "2/2t".
    testo.replace(QStringLiteral("%pt"), QString::number(c.numeroPagine));
    testo.replace(QStringLiteral("%p"), QString::number(c.numeroPagina));
    // The drawing has already switched persistent mode off when it gets here, so it is switched on
    // for the caption alone.
    lead.setDisegnoPersistente(true);
    lead.setColoreTesto(Qt::black);
    lead.setFont(contatore->Font());
    lead.DisegnaTesto(float(UnitaPagina::PixelX(contatore->MargineSinistro())),
                      float(UnitaPagina::PixelY(contatore->MargineSuperiore())), testo);
    lead.setDisegnoPersistente(false);
}

} // namespace

void DisegnoPagina::RiusaArrayComandiPagina(const ObjPaginaDocumento& objectPaginaDocumento)
{
    const std::shared_ptr<MotoreDocumenti> motore = MotoreDi(objectPaginaDocumento);
    Log(motore.get(), Entra + objectPaginaDocumento.FileTesto() + QLatin1Char('\''), lgmInformazione);
    Log(motore.get(), Esce, lgmInformazione);
}

// Works in three passes: keep the rows that have text, count their entries to reserve the space,
// then append the entries.
bool DisegnoPagina::CreaArrayComandiPagina(ObjPaginaDocumento& objectPaginaDocumento,
                                           QStringList& strArrayComandi)
{
    // Holds the engine alive for the whole build, since the code below uses the raw pointer.
    const std::shared_ptr<MotoreDocumenti> condiviso = MotoreDi(objectPaginaDocumento);
    MotoreDocumenti* motore = condiviso.get();
    const QString file = objectPaginaDocumento.FileTesto();
    Log(motore, Entra + file + QLatin1Char('\''), lgmInformazione);
    try {
        const ObjFormatoPagina* formato = objectPaginaDocumento.FormatoPagina();
        // A missing engine leaves the commands null, so the single check below also covers it.
        const CComandiCaratteri* comandi = motore ? motore->ComandiCaratteri() : nullptr;
        if (!formato || !comandi)
            GeneraErrore(91, NomeMotore(), QStringLiteral("Variabile oggetto non impostata"));
        const qint32 passoRiga = formato->AltezzaCarattere();
        qint32 passoColonna = formato->LarghezzaDecimi();
        const auto modo = static_cast<quint8>(formato->ElaborazioneTesto());

        CreazioniImmaginiArray righe(motore);
        righe.setCstLunghezza(17);
        // Cleared before the rows are processed and read again after the last one, so it speaks
        // for the whole page.
        righe.setPaginaConImmagine(false);

        const auto record = ListaTesto::LeggiFile(file);
        if (!record)
            GeneraErrore(53, NomeMotore(), QStringLiteral("Impossibile trovare il file '") + file + QLatin1Char('\''));
        std::vector<std::pair<qint32, QString>> tenute;
        for (const auto& voci : *record) {
            // A row without a second field or with only blanks produces no entry, not even a row
            // position. The trim serves the test only: the text is kept with its leading spaces.
            if (voci.size() < 2 || Italiano::Trim(voci[1].testo()).isEmpty())
                continue;
            QString testo = voci[1].testo();
            // Done before both counting and building, so the two passes see the same text.
            testo.replace(QChar(0xF0), QLatin1Char('"'));
            // Rows are numbered from 1 in the file and from 0 here, so the first row falls exactly
            // on the top margin.
            tenute.emplace_back(static_cast<qint32>(voci[0].intero().value_or(0) - 1), testo);
        }
        // reserve takes a total, not an increment, so the count starts from the entries already in
        // the array.
        qsizetype attese = strArrayComandi.size();
        for (const auto& tenuta : tenute)
            attese += CreazioniImmaginiArray::VociDellaRiga(tenuta.second);
        strArrayComandi.reserve(attese);

        // The row entry goes before the pieces of its row because the drawing applies it to the
        // texts that follow. File row 3 has index 2, and with a line step of 240 its position is
        // 480. The product is computed in 64 bits so that it cannot overflow 32.
        for (const auto& [riga, testo] : tenute) {
            CreazioniImmaginiArray::AddComandoArrayX(righe.VoceComando(qint64(riga) * passoRiga, "04", 0),
                                                     strArrayComandi);
            righe.AccodaComandoArray(riga, testo, passoRiga, passoColonna, *formato, *comandi, modo, strArrayComandi);
        }
        if (righe.blnPaginaConImmagine())
            objectPaginaDocumento.setColoriPrevisti(vlbpBits16);
        Log(motore, Esce, lgmInformazione);
        return true;
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(Classe, QStringLiteral("CreaArrayComandiPagina"), errore);
        return false;
    }
}

// Only collects: a null format or command set is not refused here but raises error 91 in the
// drawing. Format, commands and document are borrowed pointers, while the engine is shared.
DisegnoPagina::Contesto DisegnoPagina::ContestoDi(const ObjPaginaDocumento& objectPaginaDocumento)
{
    Contesto c;
    c.formato = objectPaginaDocumento.FormatoPagina();
    c.documento = objectPaginaDocumento.Container_ObjDocumento();
    c.motore = MotoreDi(objectPaginaDocumento);
    c.comandi = c.motore ? c.motore->ComandiCaratteri() : nullptr;
    c.numeroPagina = objectPaginaDocumento.NumeroPagina();
    // Zero when the page has no document or the document no page collection.
    c.numeroPagine = c.documento && c.documento->Pagine() ? c.documento->Pagine()->CountPagine() : 0;
    return c;
}

// Fills the context from the page and draws with the shared frmNeed instance.
bool DisegnoPagina::DisegnaPaginaDocumentoAggressivo(ControlloImmagine& objectLeadMain,
                                                     const ObjPaginaDocumento& objectPaginaDocumento,
                                                     const QStringList& strArrayComandi, bool blnSoloComandi,
                                                     ObjLogs* logDocumento)
{
    Contesto contesto = ContestoDi(objectPaginaDocumento);
    contesto.logDocumento = logDocumento;
    return DisegnaPaginaDocumentoAggressivo(objectLeadMain, frmNeed::Istanza(), contesto, strArrayComandi,
                                            blnSoloComandi);
}

QString DisegnoPagina::MessaggioErrore(const QString& imagError)
{
    return QStringLiteral("Errore in fase di creazione della pagina. Errore '") + imagError + QStringLiteral("'.");
}

// Goes through the array once for text, bar codes and positions, then finishes with pictures,
// counter and rotation. The first text that fails ends the page, so none of the final steps run.
bool DisegnoPagina::DisegnaPaginaDocumentoAggressivo(ControlloImmagine& objectLeadMain, frmNeed& form,
                                                     const Contesto& contesto, const QStringList& strArrayComandi,
                                                     bool blnSoloComandi)
{
    MotoreDocumenti* motore = contesto.motore.get();
    Log(motore, Disegna + QStringLiteral("> Entra"), lgmInformazione);
    try {
        if (!contesto.formato || !contesto.comandi)
            GeneraErrore(91, NomeMotore(), QStringLiteral("Variabile oggetto non impostata"));
        const ObjFormatoPagina& formato = *contesto.formato;
        StatoCaratteri caratteri(objectLeadMain, formato);
        // Stays on for the whole loop; the failed-text exit, the normal end and the exception
        // handler each switch it off again.
        objectLeadMain.setDisegnoPersistente(true);
        objectLeadMain.setColoreTesto(Qt::black);
        caratteri.Decimi();

        // Height in pixels set by the latest type 4 entry. Text that comes before such an entry is
        // drawn at 0, without the top margin.
        float lngRiga = 0;
        std::vector<qsizetype> lngComandiImmagini;
        qint32 lngRotazioneFinale = 0;
        for (qsizetype i = 0; i < strArrayComandi.size(); ++i) {
            PausaVoci::Pausa(motore);
            const Voce voce = Leggi(strArrayComandi[i]);
            // Type 0 falls into the default branch, so in commands-only mode texts and font
            // changes are skipped while bar codes, rows, pictures and rotation still work.
            const int tipo = blnSoloComandi && (voce.tipo == 1 || voce.tipo == 2) ? 0 : voce.tipo;
            switch (tipo) {
            case 1:
                caratteri.Comando(voce.argomento.toString(), *contesto.comandi);
                break;
            case 2: {
                // The margin is added in twips, before the conversion to pixels.
                const auto x = float(UnitaPagina::PixelX(double(voce.posizione) + formato.MargineSinistro()));
                // the run read in place: the entry outlives the call
                const QString testo = QString::fromRawData(voce.argomento.data(), voce.argomento.size());
                if (objectLeadMain.DisegnaTesto(x, lngRiga, testo) != 0) {
                    const QString messaggio = MessaggioErrore(objectLeadMain.UltimoErrore());
                    Log(motore, Disegna + QStringLiteral("> ") + messaggio, lgmErrore);
                    // The document gets the logged message plus advice for the user.
                    if (contesto.documento)
                        contesto.documento->setErroreDocumento(
                            messaggio + QStringLiteral(" Provare a riavviare il sistema. Se il problema persiste "
                                                       "contattare il fornitore."));
                    // the document is rejected; the engine keeps running (no shutdown request)
                    if (motore)
                        motore->setErroreVelmora(ovl_ErroreInCreazioneImmagine);
                    objectLeadMain.setDisegnoPersistente(false);
                    return false;
                }
                PausaVoci::Pausa(motore);
                break;
            }
            case 3:
                DisegnoCodiceABarre::DisegnaCodiceABarre(objectLeadMain, form, voce.argomento.toString(), motore);
                break;
            case 4:
                // Rounded once here, so every text of the row starts at the same whole pixel:
                // position 480 with a margin of 400 gives 880 / 15 = 58.67, hence 59.
                lngRiga = float(std::nearbyint(UnitaPagina::PixelY(double(voce.posizione) + formato.MargineSuperiore())));
                objectLeadMain.TestoSotto(lngRiga);   // rows are mostly in order: those passed can be coded
                break;
            case 5:
                // Only the index is noted; the entry is decoded again after the loop.
                lngComandiImmagini.push_back(i);
                break;
            case 6:
                // Each rotation entry overwrites the one before, so the last one counts. An
                // argument that is not a number gives 0, which means no rotation.
                lngRotazioneFinale = voce.argomento.left(5).toInt();
                break;
            default:
                break;
            }
        }
        objectLeadMain.setDisegnoPersistente(false);

        for (const qsizetype indice : lngComandiImmagini) {
            InserimentoImmagine::InserisiImmagine(objectLeadMain, form.LeadSourceCopy(), motore,
                                                  contesto.logDocumento,
                                                  Leggi(strArrayComandi[indice]).argomento.toString());
            Pausa(motore);
        }

        // After the pictures, so that they cannot cover it, and before the rotation, so that it
        // turns with the page.
        ContatorePagina(objectLeadMain, contesto);
        Pausa(motore);
        if (lngRotazioneFinale > 0)
            objectLeadMain.Ruota(lngRotazioneFinale, true, Qt::white);
        Log(motore, Disegna + QStringLiteral("> Esce"), lgmInformazione);
        return true;
    } catch (const std::exception& errore) {
        // The exception may come from the middle of the loop, with persistent mode still on.
        objectLeadMain.setDisegnoPersistente(false);
        ErrorReport::Segnala(Classe, Disegna, errore);
        return false;
    }
}
