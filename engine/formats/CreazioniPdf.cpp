/*
 * Draws the text runs and the page counter of one page as real text on the print control's open
 * page. CreaPaginaPdf builds a PaginaPdf, whose constructor checks its inputs, works out the scale
 * between format and printed page and sets the tenths font; DisegnaVoci then walks the entries in
 * order. Row entries move the current y, markers change the current font, and text runs print with
 * what those have left, so the order of the entries matters. The counter comes last, in its own
 * font and without the scale.
 */
#include "engine/formats/CreazioniPdf.h"

#include "common/ErrorReport.h"
#include "common/Italiano.h"
#include "common/VelmoraError.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/MotoreDocumenti.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/formats/CContatorePagina.h"
#include "engine/formats/CreazioniImmaginiArray.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/formats/PausaVoci.h"
#include "platform/imaging/ControlloImmagine.h"
#include "platform/imaging/UnitaPagina.h"
#include "platform/print/PrintControl.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr double TwipsPerPollice = 1440.0;

enum TipoVoce {
    tvComando = 1,
    tvTesto = 2,
    tvRiga = 4,
};

struct Voce {
    qint32 posizione = 0;
    int tipo = 0;
    QStringView argomento;   // into the entry
};

// Position (1-5), kind (6-7) and argument (13 to the end); a head that is not numbers reads as no kind.
Voce LeggiVoce(QStringView testo)
{
    Voce voce;
    bool posizioneLetta = false;
    bool tipoLetto = false;
    // mid cuts a short entry down to what is there, so an empty spare entry gives empty fields,
    // fails the number test and ends as kind 0, which DisegnaVoci passes over.
    voce.posizione = CreazioniImmaginiArray::CampoNumerico(testo.mid(0, 5), &posizioneLetta);
    voce.tipo = CreazioniImmaginiArray::CampoNumerico(testo.mid(5, 2), &tipoLetto);
    if (!posizioneLetta || !tipoLetto)
        voce.tipo = 0;
    // The second number, positions 8 to 12, is skipped: a run is placed by its start alone. The
    // view points into testo, so the entry must outlive the Voce.
    voce.argomento = testo.mid(12);
    return voce;
}

// The print control's font for a format font: name and attributes, at the size given.
QFont FontStampante(const QFont& origine, double punti)
{
    QFont font(origine.family());
    // A font sized in pixels reports -1 points; the size then stays at the default, since Qt
    // refuses sizes of zero or less.
    if (punti > 0)
        font.setPointSizeF(punti);
    font.setBold(origine.bold());
    font.setUnderline(origine.underline());
    font.setItalic(origine.italic());
    font.setStrikeOut(origine.strikeOut());
    return font;
}

// The drawing of one page. Positions on the print control are held in twips of the printed page and turned into
// its device pixels only where text is placed.
class PaginaPdf {
public:
    PaginaPdf(const ObjPaginaDocumento& pagina, PrintControl& controllo, const ControlloImmagine& leadMain);

    MotoreDocumenti& Motore() const { return *m_motore; }
    void Cedi() const;
    void DisegnaVoci(const QStringList& strArrayComandi);
    void DisegnaContatore();

private:
    void ApplicaModo(const QFont& font, bool ignoraGrassetto);
    void setFont(const QFont& font);
    void Comando(QStringView marcatore);
    void StampaTesto(QStringView testo);
    void DrawText(double x, double y, const QString& testo, const QColor& colore);
    double Dispositivo(double twips) const { return twips * m_risoluzione / TwipsPerPollice; }

    const ObjPaginaDocumento& m_pagina;
    ObjDocumento* m_documento = nullptr;
    std::shared_ptr<MotoreDocumenti> m_motore;
    const ObjFormatoPagina* m_formato = nullptr;
    const CComandiCaratteri* m_comandi = nullptr;
    PrintControl& m_controllo;
    double m_risoluzione = 0;
    qint32 m_lngMargineSinistro = 0;
    qint32 m_lngMargineSuperiore = 0;
    float m_lngFattoreScalaX = 0;
    float m_lngFattoreScalaY = 0;
    float m_sngCurrentX = 0;
    float m_sngCurrentY = 0;
    bool m_blnIgnoraComandiGrassetto = false;
    const QColor m_lngNero = QColor(0, 0, 0);
    QFont m_font;
};

[[noreturn]] void OggettoMancante()
{
    GeneraErrore(91, NomeMotore(), QStringLiteral("Variabile oggetto o variabile del blocco With non impostata"));
}

PaginaPdf::PaginaPdf(const ObjPaginaDocumento& pagina, PrintControl& controllo, const ControlloImmagine& leadMain)
    : m_pagina(pagina)
    , m_controllo(controllo)
{
    m_documento = pagina.Container_ObjDocumento();
    // The shared pointer keeps the engine alive during the drawing, also while Cedi lets other
    // events run.
    m_motore = MotoreDi(pagina);
    if (!m_motore)
        OggettoMancante();
    m_motore->EventoLog(QStringLiteral("CreaPaginaPdf> Entra"), lgmInformazione);

    m_comandi = m_motore->ComandiCaratteri();
    m_formato = pagina.FormatoPagina();
    if (!m_comandi || !m_formato)
        OggettoMancante();
    m_lngMargineSinistro = m_formato->MargineSinistro();
    m_lngMargineSuperiore = m_formato->MargineSuperiore();

    // These checks come before the divisions below, which need an open page and sizes above zero.
    if (controllo.CurrentPage() <= 0)
        GeneraErrore(5, NomeMotore(), QStringLiteral("Nessuna pagina aperta sul controllo di stampa"));
    m_risoluzione = controllo.Resolution();
    const int larghezzaDispositivo = controllo.PageWidth();
    const int altezzaDispositivo = controllo.PageHeight();
    if (m_risoluzione <= 0 || larghezzaDispositivo <= 0 || altezzaDispositivo <= 0 || leadMain.Larghezza() <= 0
        || leadMain.Altezza() <= 0)
        GeneraErrore(11, NomeMotore(), QStringLiteral("Divisione per zero"));

    // twips of the format (page image pixels at the display's twips per pixel) per twip of the printed page
    const float larghezzaPagina = static_cast<float>(larghezzaDispositivo * TwipsPerPollice / m_risoluzione);
    const float altezzaPagina = static_cast<float>(altezzaDispositivo * TwipsPerPollice / m_risoluzione);
    const float twipsImmagineX = static_cast<float>(leadMain.Larghezza() * UnitaPagina::TwipsPerPixel);
    const float twipsImmagineY = static_cast<float>(leadMain.Altezza() * UnitaPagina::TwipsPerPixel);
    // An image 1728 pixels wide is 25920 twips at 15 twips per pixel; on a page 12960 twips wide
    // the factor is 2, so format position 300 lands at 150 page twips. Each axis has its own
    // factor, as image and page may differ in proportions.
    m_lngFattoreScalaX = twipsImmagineX / larghezzaPagina;
    m_lngFattoreScalaY = twipsImmagineY / altezzaPagina;

    // Needs the scale set above. A page starts in the tenths font, so attributes left on by an
    // earlier page do not carry over.
    ApplicaModo(m_formato->FontDecimi(), m_formato->IgnoraComandiGrassettoDecimi());
}

void PaginaPdf::Cedi() const
{
    if (m_motore->ModoAsincrono())
        QCoreApplication::processEvents();
}

void PaginaPdf::setFont(const QFont& font)
{
    // This copy is what Comando starts from when it changes a single attribute.
    m_font = font;
    m_controllo.setFont(m_font);
}

void PaginaPdf::ApplicaModo(const QFont& font, bool ignoraGrassetto)
{
    // The whole font is replaced, so bold, underline, italic and strike-out switched on by a
    // marker end at a mode change. The size follows the horizontal factor: 12 points become 6 at
    // factor 2.
    setFont(FontStampante(font, font.pointSizeF() / m_lngFattoreScalaX));
    m_blnIgnoraComandiGrassetto = ignoraGrassetto;
}

void PaginaPdf::DisegnaVoci(const QStringList& strArrayComandi)
{
    for (const QString& testo : strArrayComandi) {
        PausaVoci::Pausa(m_motore.get());
        const Voce voce = LeggiVoce(testo);
        switch (voce.tipo) {
        case tvComando:
            Comando(voce.argomento);
            break;
        case tvTesto:
            // The margin is in format twips like the position, so it is added before the division.
            // A negative sum goes to the page edge: 100 with a margin of -2000 prints at 0.
            m_sngCurrentX =
                std::max(0.0f, static_cast<float>(voce.posizione + m_lngMargineSinistro) / m_lngFattoreScalaX);
            StampaTesto(voce.argomento);
            PausaVoci::Pausa(m_motore.get());
            break;
        case tvRiga:
            // This y holds until the next row entry; a run before the first row prints at y 0,
            // without the top margin.
            m_sngCurrentY =
                std::max(0.0f, static_cast<float>(voce.posizione + m_lngMargineSuperiore) / m_lngFattoreScalaY);
            break;
        default:
            break;
        }
    }
}

void PaginaPdf::Comando(QStringView marcatore)
{
    const CComandiCaratteri& c = *m_comandi;
    const ObjFormatoPagina& f = *m_formato;
    QFont font = m_font;
    // Markers are matched exactly, capitals included, and one that matches nothing leaves the font
    // as it is.
    if (marcatore == c.AttivazioneCompresso()) {
        ApplicaModo(f.FontCompresso(), f.IgnoraComandiGrassettoCompresso());
    } else if (marcatore == c.AttivazioneDodicesimi()) {
        ApplicaModo(f.FontDodicesimi(), f.IgnoraComandiGrassettoDodicesimi());
    } else if (marcatore == c.AttivazioneDoppiaAltezza()) {
        ApplicaModo(f.FontDoppiaAltezza(), f.IgnoraComandiGrassettoDoppiaAltezza());
    } else if (marcatore == c.DisattivazioneDodicesimi() || marcatore == c.DisattivazioneCompresso()
               || marcatore == c.DisattivazioneDoppiaAltezza()) {
        // The end marker of any mode leads back to tenths, whichever mode is on, so modes do not
        // nest.
        ApplicaModo(f.FontDecimi(), f.IgnoraComandiGrassettoDecimi());
    } else if (marcatore == c.AttivazioneGrassetto() || marcatore == c.DisattivazioneGrassetto()) {
        // A mode that ignores bold markers keeps the weight of its own font: a bold one is not
        // made plain either.
        if (!m_blnIgnoraComandiGrassetto) {
            font.setBold(marcatore == c.AttivazioneGrassetto());
            setFont(font);
        }
    } else if (marcatore == c.AttivazioneSottolineato() || marcatore == c.DisattivazioneSottolineato()) {
        font.setUnderline(marcatore == c.AttivazioneSottolineato());
        setFont(font);
    } else if (marcatore == c.AttivazioneItalico() || marcatore == c.DisattivazioneItalico()) {
        font.setItalic(marcatore == c.AttivazioneItalico());
        setFont(font);
    } else if (marcatore == c.AttivazioneBarrato() || marcatore == c.DisattivazioneBarrato()) {
        font.setStrikeOut(marcatore == c.AttivazioneBarrato());
        setFont(font);
    }
}

// Text with its top-left corner at the current position.
void PaginaPdf::StampaTesto(QStringView testo)
{
    // 1440 twips are one inch, so at a resolution of 600 they become 600 device pixels.
    m_controllo.setCurrentX(Dispositivo(m_sngCurrentX));
    m_controllo.setCurrentY(Dispositivo(m_sngCurrentY));
    m_controllo.PrintText(testo);
}

// x and y are display pixels of the printed page (1/96 inch); the text's top-left corner is there.
void PaginaPdf::DrawText(double x, double y, const QString& testo, const QColor& colore)
{
    m_controllo.DrawText(Dispositivo(x * UnitaPagina::TwipsPerPixel), Dispositivo(y * UnitaPagina::TwipsPerPixel),
                         testo, colore);
}

void PaginaPdf::DisegnaContatore()
{
    const CContatorePagina* contatore = m_formato->ContatorePagina();
    if (!contatore || !contatore->Visibile())
        return;
    QString caption = Italiano::Trim(contatore->Caption());
    if (caption.isEmpty())
        return;
    const ColPagineDocumento* pagine = m_documento->Pagine();
    // "%pt" has to be replaced before "%p", which is its beginning: on page 2 the other order
    // would turn it into "2t".
    caption.replace(QStringLiteral("%pt"), QString::number(pagine ? pagine->CountPagine() : 0));
    caption.replace(QStringLiteral("%p"), QString::number(m_pagina.NumeroPagina()));
    // The counter's size and margins are measured on the printed page, so no scale is applied.
    // This font remains set on the control afterwards.
    setFont(FontStampante(contatore->Font(), contatore->Font().pointSizeF()));
    DrawText(contatore->MargineSinistro() / UnitaPagina::TwipsPerPixel,
             contatore->MargineSuperiore() / UnitaPagina::TwipsPerPixel, caption, m_lngNero);
}

} // namespace

namespace CreazioniPdf {

void CreaPaginaPdf(const ObjPaginaDocumento& objectPaginaDocumento, const QStringList& strArrayComandi,
                   PrintControl& objectPrintPRO, const ControlloImmagine& objectLeadMain)
{
    try {
        // The constructor runs inside the try block too, so a page it rejects is reported like an
        // error in the drawing.
        PaginaPdf pagina(objectPaginaDocumento, objectPrintPRO, objectLeadMain);
        pagina.DisegnaVoci(strArrayComandi);
        pagina.Cedi();
        pagina.DisegnaContatore();
        pagina.Cedi();
        // Written when all steps went through; a log with "Entra" but no "Esce" marks a page cut
        // short.
        pagina.Motore().EventoLog(QStringLiteral("CreaPaginaPdf> Esce"), lgmInformazione);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("CreazioniPdf"), QStringLiteral("CreaPaginaPdf"), errore);
    } catch (...) {
        ErrorReport::Segnala(QStringLiteral("CreazioniPdf"), QStringLiteral("CreaPaginaPdf"),
                             QStringLiteral("errore sconosciuto"));
    }
}

} // namespace CreazioniPdf
