/*
 * Keeps a page's paths and settings within their rules and guards the way to drawing and printing
 * it. A page knows only its document, so MotoreDi goes through the document to reach the engine.
 * CreaImmaginePagina and StampaPagina first check that there is an engine and that it is free,
 * then hold an OccupatoGuard while the engine does the work.
 */
#include "engine/document/ObjPaginaDocumento.h"

#include "common/ErrorReport.h"
#include "common/VelmoraError.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/MotoreDocumenti.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/OccupatoGuard.h"

#include <limits>

// Gives an empty path while no image has been named, so callers can test for that. FileTesto has
// no such check and gives "/" when folder and name are both empty.
QString ObjPaginaDocumento::FileImmagine() const
{
    if (m_nomeFileImmagine.isEmpty())
        return QString();
    return m_percorsoFileImmagine + QLatin1Char('/') + m_nomeFileImmagine;
}

QString ObjPaginaDocumento::FileTesto() const
{
    return m_percorsoFileTesto + QLatin1Char('/') + m_nomeFileTesto;
}

ObjDocumento* ObjPaginaDocumento::Container_ObjDocumento() const
{
    return CContainer::Proprietario<ObjDocumento>(m_container);
}

// The page keeps the document's shared container object, not a pointer to the document itself;
// passing null detaches the page.
void ObjPaginaDocumento::setContainer_ObjDocumento(ObjDocumento* documento)
{
    m_container = documento ? documento->GetContainerSubObject() : nullptr;
}

void ObjPaginaDocumento::setNumeroPagina(qint32 valore)
{
    // The range is checked on the 32-bit value before narrowing: 32767 is accepted, while 32768
    // raises error 6 instead of wrapping to a negative number.
    if (valore < std::numeric_limits<qint16>::min() || valore > std::numeric_limits<qint16>::max())
        GeneraErrore(6, NomeMotore(), QStringLiteral("Overflow"));
    m_numeroPagina = static_cast<qint16>(valore);
}

void ObjPaginaDocumento::setColoriPrevisti(enmBitsPixel valore)
{
    // A value below vlbpBit1 is ignored and the previous depth stays.
    if (valore >= vlbpBit1)
        m_coloriPrevisti = valore;
}

void ObjPaginaDocumento::setTipoFascicolazione(qint32 valore)
{
    // A code outside the range on either side becomes vltfNonFascicolateInPosizione; it is not
    // moved to the nearest limit.
    m_tipoFascicolazione = valore >= vltfAutomatico && valore <= vltfNonFascicolateInPosizione
        ? static_cast<enmTipoFascicolazione>(valore)
        : vltfNonFascicolateInPosizione;
}

// ---- page image and printing: the checks here, the drawing in the page formats ----

namespace {

const QString Classe = QStringLiteral("ObjPaginaDocumento");

} // namespace

// Null when the page has no document, so callers must test the result before using it.
std::shared_ptr<MotoreDocumenti> MotoreDi(const ObjPaginaDocumento& pagina)
{
    const ObjDocumento* documento = pagina.Container_ObjDocumento();
    return documento ? MotoreDi(*documento) : nullptr;
}

QString ObjPaginaDocumento::NumeroTreCifre() const
{
    // Pads to at least three digits without cutting longer numbers: 7 gives "007" and 1234 gives
    // "1234".
    return QStringLiteral("%1").arg(m_numeroPagina, 3, 10, QLatin1Char('0'));
}

QString ObjPaginaDocumento::EstensioneImmagine(enmImageFormat ImageFormat)
{
    QString estensione;
    switch (ImageFormat) {
    case vlifTif:
    case vlifCcittG31D:
    case vlifTifPackBits:
        estensione = QStringLiteral(".tif");
        break;
    case vlifBmp:
        estensione = QStringLiteral(".bmp");
        break;
    case vlifJfif:
        estensione = QStringLiteral(".jpg");
        break;
    default:
        // Returns before the setter, so an unknown code leaves the page's earlier image format
        // untouched.
        return estensione;
    }
    setFormatoImmagine(ImageFormat);
    return estensione;
}

bool ObjPaginaDocumento::CreaImmaginePagina(enmImageFormat ImageFormat, enmBitsPixel BitsPixel, enmPalette Palette,
                                            enmDither Dither, bool AdattaFaxPerFileFMF, bool RuotaFaxOrizzontale,
                                            bool CreareFileImmagine, bool PulisciMemoriaVideo, bool TracciaImmagine)
{
    // The values fill OpzioniImmaginePagina by position, so their order must follow its fields;
    // the adjacent bools would swap without a compile error.
    return CreaImmaginePagina({ImageFormat, BitsPixel, Palette, Dither, AdattaFaxPerFileFMF, RuotaFaxOrizzontale,
                               CreareFileImmagine, PulisciMemoriaVideo, TracciaImmagine, nullptr});
}

bool ObjPaginaDocumento::CreaImmaginePagina(const OpzioniImmaginePagina& opzioni)
{
    // Emptied before the checks, so a refused call cannot leave the caller with the commands of an
    // earlier page.
    if (opzioni.Comandi)
        opzioni.Comandi->clear();
    const std::shared_ptr<MotoreDocumenti> motore = MotoreDi(*this);
    if (!motore) {
        ErrorReport::Segnala(Classe, QStringLiteral("CreaImmaginePagina"),
                             QStringLiteral("Variabile oggetto non impostata"));
        return false;
    }
    // The busy check must come before the guard, which does not refuse by itself and would clear
    // the running routine's flag on exit.
    if (OccupatoGuard::Rifiuta(*motore, QStringLiteral("CreaImmaginePagina")))
        return false;
    // Checked before the guard, so a refusal for shutdown raises no state event and logs no entry
    // line.
    if (motore->RichiestoShutdown()) {
        motore->EventoLog(QStringLiteral("CreaImmaginePagina> Richiesto shutdown"), lgmAvviso);
        return false;
    }
    OccupatoGuard occupato(*motore, QStringLiteral("CreaImmaginePagina"));
    return motore->CreaImmaginePagina(*this, opzioni);
}

void ObjPaginaDocumento::StampaPagina(const QString& Stampante_DeviceName)
{
    const std::shared_ptr<MotoreDocumenti> motore = MotoreDi(*this);
    // May be null here, but it is used only after the engine check, and an engine is found only
    // through a document.
    ObjDocumento* documento = Container_ObjDocumento();
    if (!motore) {
        ErrorReport::Segnala(Classe, QStringLiteral("StampaPagina"), QStringLiteral("Variabile oggetto non impostata"));
        return;
    }
    if (OccupatoGuard::Rifiuta(*motore, QStringLiteral("StampaPagina")))
        return;
    OccupatoGuard occupato(*motore, QStringLiteral("StampaPagina"));
    const QString nome =
        Stampante_DeviceName.isEmpty() ? documento->DatiStampa()->NomeStampante() : Stampante_DeviceName;
    // The guard is already held at this point, so its destructor frees the engine on this way out
    // too.
    if (nome.isEmpty()) {
        motore->EventoLog(QStringLiteral("StampaPagina> Stampante non impostata"), lgmErrore);
        GeneraErrore(482, Classe, QStringLiteral("Stampante non impostata"));
    }
    motore->StampaPagina(*this, *documento, nome);
}
