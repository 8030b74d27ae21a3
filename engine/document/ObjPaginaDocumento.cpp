#include "engine/document/ObjPaginaDocumento.h"

#include "common/ErrorReport.h"
#include "common/VelmoraError.h"
#include "components/printerinfo/ObjInfoStampanti.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/ComuniStampa.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/ObjDocumento.h"
#include "engine/formats/ApiAvanzate.h"
#include "engine/formats/ColFormatiPagine.h"
#include "engine/formats/DisegnoPagina.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/formats/frmNeed.h"
#include "engine/server/CProprietaStampa.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/OccupatoGuard.h"
#include "platform/imaging/ControlloImmagine.h"
#include "platform/print/PrintControl.h"
#include "platform/richtext/LettoreRtf.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <limits>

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

void ObjPaginaDocumento::setContainer_ObjDocumento(ObjDocumento* documento)
{
    m_container = documento ? documento->GetContainerSubObject() : nullptr;
}

void ObjPaginaDocumento::setNumeroPagina(qint32 valore)
{
    if (valore < std::numeric_limits<qint16>::min() || valore > std::numeric_limits<qint16>::max())
        GeneraErrore(6, NomeMotore(), QStringLiteral("Overflow"));
    m_numeroPagina = static_cast<qint16>(valore);
}

void ObjPaginaDocumento::setColoriPrevisti(enmBitsPixel valore)
{
    if (valore >= vlbpBit1)
        m_coloriPrevisti = valore;
}

void ObjPaginaDocumento::setTipoFascicolazione(qint32 valore)
{
    m_tipoFascicolazione = valore >= vltfAutomatico && valore <= vltfNonFascicolateInPosizione
        ? static_cast<enmTipoFascicolazione>(valore)
        : vltfNonFascicolateInPosizione;
}

// ---- page image ----

namespace {

const QString Classe = QStringLiteral("ObjPaginaDocumento");

// Lets the platform process pending messages once, in asynchronous mode.
void Pausa(const ObjVelmora& engine)
{
    if (engine.ModoAsincrono())
        QCoreApplication::processEvents();
}

void Elimina(const QString& file)
{
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
    QFile::remove(file);
}

// Puts ServerOccupato back to True when the call in between has cleared it, on any exit.
class OccupatoRipristinato {
public:
    explicit OccupatoRipristinato(ObjVelmora& engine, void (*imposta)(ObjVelmora&, bool))
        : m_engine(engine), m_imposta(imposta)
    {
        m_imposta(m_engine, false);
    }
    ~OccupatoRipristinato() { m_imposta(m_engine, true); }
    OccupatoRipristinato(const OccupatoRipristinato&) = delete;
    OccupatoRipristinato& operator=(const OccupatoRipristinato&) = delete;

private:
    ObjVelmora& m_engine;
    void (*m_imposta)(ObjVelmora&, bool);
};

} // namespace

ObjVelmora* ObjPaginaDocumento::Engine() const
{
    ObjDocumento* documento = Container_ObjDocumento();
    return documento ? documento->Container_ObjVelmora() : nullptr;
}

QString ObjPaginaDocumento::NumeroTreCifre() const
{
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
        return estensione;
    }
    setFormatoImmagine(ImageFormat);
    return estensione;
}

void ObjPaginaDocumento::AdattaPaginaFax(ObjVelmora& engine, ControlloImmagine& lead, int bitsPerPixel) const
{
    const QString temporaneo = m_percorsoFileTesto + QStringLiteral("/~Pag_") + NumeroTreCifre() + QStringLiteral(".bmp");
    lead.Salva(temporaneo, FormatoFile::Bmp, bitsPerPixel, 0);
    try {
        ApiAvanzate::DimensionaPaginaFax(temporaneo, lead, &engine);
    } catch (...) {
        Elimina(temporaneo);
        throw;
    }
    Elimina(temporaneo);
}

bool ObjPaginaDocumento::CreaImmaginePagina(enmImageFormat ImageFormat, enmBitsPixel BitsPixel, enmPalette Palette,
                                            enmDither Dither, bool AdattaFaxPerFileFMF, bool RuotaFaxOrizzontale,
                                            bool CreareFileImmagine, bool PulisciMemoriaVideo, bool TracciaImmagine)
{
    ObjVelmora* engine = Engine();
    if (!engine) {
        ErrorReport::Segnala(Classe, QStringLiteral("CreaImmaginePagina"),
                             QStringLiteral("Variabile oggetto non impostata"));
        return false;
    }
    if (OccupatoGuard::Rifiuta(*engine, QStringLiteral("CreaImmaginePagina")))
        return false;
    if (engine->RichiestoShutdown()) {
        engine->EventoLog(QStringLiteral("CreaImmaginePagina> Richiesto shutdown"), lgmAvviso);
        return false;
    }
    OccupatoGuard occupato(*engine, QStringLiteral("CreaImmaginePagina"));
    bool risultato = false;
    ControlloImmagine* lead = nullptr;
    try {
        if (m_copertina) {
            CreaImmagineFrontespizio(ImageFormat, BitsPixel, Palette, Dither, AdattaFaxPerFileFMF);
            return true;
        }
        lead = &frmNeed::Istanza().LeadMain();
        risultato = DisegnaPagina(*engine, *lead, ImageFormat, BitsPixel, Palette, Dither, AdattaFaxPerFileFMF,
                                  RuotaFaxOrizzontale, CreareFileImmagine, TracciaImmagine);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(Classe, QStringLiteral("CreaImmaginePagina"), errore);
        risultato = false;
    }
    if (lead && (PulisciMemoriaVideo || !risultato))
        lead->Libera();
    return risultato;
}

bool ObjPaginaDocumento::DisegnaPagina(ObjVelmora& engine, ControlloImmagine& lead, enmImageFormat ImageFormat,
                                       enmBitsPixel BitsPixel, enmPalette Palette, enmDither Dither,
                                       bool AdattaFaxPerFileFMF, bool RuotaFaxOrizzontale, bool CreareFileImmagine,
                                       bool TracciaImmagine)
{
    ObjDocumento& documento = *Container_ObjDocumento();
    const ObjFormatoPagina* formato = m_formatoPagina.get();
    if (!formato)
        GeneraErrore(91, NomeMotore(), QStringLiteral("Variabile oggetto non impostata"));
    if (!QFileInfo(formato->FileImmagine()).isFile()) {
        engine.EventoLog(QStringLiteral("CreaImmaginePagina> Il file immagine indicato nel formato non è statto trovato: '")
                             + formato->FileImmagine() + QLatin1Char('\''),
                         lgmErrore);
        engine.GeneraObjPaginaDocumentoError(opd_FileImmagineFormato_NonTrovato);
        return false;
    }

    QStringList comandi;
    DisegnoPagina::CreaArrayComandiPagina(*this, comandi);

    // The background comes from the formats' cache; a failed load fails the page instead of drawing on what
    // LeadMain held before.
    engine.EventoLog(QStringLiteral("CreaImmaginePagina> Carica Immagine"), lgmInformazione);
    long codice = 0;
    try {
        ColFormatiPagine* formati = engine.FormatiPagine();
        if (formati)
            lead.CopiaDa(*formati->SfondoFormato(*formato));
        else
            lead.Carica(formato->FileImmagine());
    } catch (const VelmoraError& errore) {
        codice = errore.Number();
    }
    engine.EventoLog(QStringLiteral("CreaImmaginePagina> Immagine caricata. Risultato: '") + QString::number(codice)
                         + QLatin1Char('\''),
                     lgmInformazione);
    if (codice != 0) {
        lead.Libera();
        engine.EventoLog(QStringLiteral("CreaImmaginePagina> Impossibile caricare il file immagine del formato: '")
                             + formato->FileImmagine() + QLatin1Char('\''),
                         lgmErrore);
        engine.GeneraObjPaginaDocumentoError(opd_FileImmagineFormato_NonTrovato);
        return false;
    }

    const enmTipoDocumento tipo = documento.TipoDocumento();
    switch (tipo) {
    case vltdFax:
        lead.setRisoluzione(200, 196);
        if (ImageFormat == vlifAutoImageFormat)
            ImageFormat = vlifTif;
        BitsPixel = vlbpBit1;
        break;
    case vltdStampa:
    case vltdEmail:
        lead.setRisoluzione(300, 300);
        if (ImageFormat == vlifAutoImageFormat)
            ImageFormat = vlifTifPackBits;
        if (BitsPixel == vlbpAutoBit) {
            const bool informazioni =
                tipo == vltdEmail || Comuni::DeterminaInfoStampante(documento.DatiStampa()->NomeStampante());
            BitsPixel = informazioni && lead.BitsPerPixel() != 1 ? vlbpBits8 : vlbpBit1;
        }
        break;
    default:
        engine.EventoLog(QStringLiteral("CreaImmaginePagina> Il formato del documento risulta essere sconosciuto a "
                                        "questa routine. Tipo documento: '")
                             + QString::number(int(tipo)) + QLatin1Char('\''),
                         lgmErrore);
        engine.GeneraObjPaginaDocumentoError(opd_TipoDocumento_Sconosciuto);
        return false;
    }
    if (Palette == vlplAutoPalette)
        Palette = vlplOptimized;
    if (Dither == vldhAutoDither)
        Dither = vldhNone;

    Pausa(engine);
    lead.CambiaColori(BitsPixel, static_cast<Tavolozza>(Palette), static_cast<::Dither>(Dither));
    Pausa(engine);

    // A failed drawing fails this page (the renderer has logged it and written the document's error); the
    // engine goes on with its other documents.
    if (!DisegnoPagina::DisegnaPaginaDocumentoAggressivo(lead, *this, comandi, !TracciaImmagine,
                                                          documento.LogDocumento())) {
        engine.EventoLog(QStringLiteral("CreaImmaginePagina> Disegno della pagina non riuscito"), lgmErrore);
        return false;
    }

    Pausa(engine);
    const QString estensione = EstensioneImmagine(ImageFormat);

    const bool fax = tipo == vltdFax;
    if (fax) {
        if (RuotaFaxOrizzontale && formato->OrientamentoImmagine() == vlopOrizzontale)
            lead.Ruota(9000, true, Qt::white);
        if (AdattaFaxPerFileFMF)
            AdattaPaginaFax(engine, lead, BitsPixel);
    }

    if (CreareFileImmagine) {
        setNomeFileImmagine(QStringLiteral("Pag_") + NumeroTreCifre() + estensione);
        setPercorsoFileImmagine(m_percorsoFileTesto);
        int bits = lead.BitsPerPixel();
        int qualita = 0;
        if (fax && AdattaFaxPerFileFMF) {
            bits = 1;
        } else if (ImageFormat == vlifJfif || ImageFormat == vlifJtif) {
            bits = 24;
            qualita = 2;
        } else if (bits > 8) {
            bits = 24;
        }
        lead.Salva(FileImmagine(), static_cast<FormatoFile>(ImageFormat), bits, qualita);
        Pausa(engine);
    }
    return true;
}

void ObjPaginaDocumento::CreaImmagineFrontespizio(qint32 ImageFormat, qint32 BitsPixel, qint32 Palette,
                                                  qint32 Dither, bool /*AdattaFaxPerFileFMF: always fitted*/)
{
    ObjVelmora& engine = *Engine();
    engine.EventoLog(QStringLiteral("CreaImmagineFrontespizio> Entra"), lgmInformazione);
    const QString copertina = engine.PercorsoApplicazione() + QStringLiteral("/TmpVelSrv/Frontespizio.bmp");
    frmNeed& form = frmNeed::Istanza();
    ControlloImmagine& lead = form.LeadMain();
    try {
        QFile rtf(FileTesto());
        if (!rtf.open(QIODevice::ReadOnly))
            GeneraErrore(53, NomeMotore(), QStringLiteral("Impossibile trovare il file '") + FileTesto() + QLatin1Char('\''));
        LettoreRtf::Leggi(rtf.readAll(), form.rtbFrontespizio());
        const QString sorgente = FileTesto().chopped(4) + QStringLiteral(".bmp");
        ApiAvanzate::GeneraImmagineFrontespizio(sorgente, copertina, form.rtbFrontespizio());

        engine.EventoLog(QStringLiteral("CreaImmagineFrontespizio> Carica Immagine"), lgmInformazione);
        lead.Carica(copertina);
        engine.EventoLog(QStringLiteral("CreaImmagineFrontespizio> Immagine caricata. Risultato: '0'"),
                         lgmInformazione);

        lead.setRisoluzione(200, 196);
        if (ImageFormat == vlifAutoImageFormat)
            ImageFormat = vlifTif;
        if (Palette == vlplAutoPalette)
            Palette = vlplOptimized;
        if (Dither == vldhAutoDither)
            Dither = vldhNone;
        BitsPixel = vlbpBit1;
        lead.CambiaColori(BitsPixel, static_cast<Tavolozza>(Palette), static_cast<::Dither>(Dither));
        lead.Ridimensiona(1686, 2135, ModoRidimensiona::Ricampiona);
        AdattaPaginaFax(engine, lead, 1);

        const QString estensione = EstensioneImmagine(static_cast<enmImageFormat>(ImageFormat));
        setNomeFileImmagine(QStringLiteral("Pag_") + NumeroTreCifre() + estensione);
        setPercorsoFileImmagine(m_percorsoFileTesto);
        lead.Salva(FileImmagine(), static_cast<FormatoFile>(ImageFormat), 1, 0);
    } catch (...) {
        if (QFileInfo::exists(copertina))
            Elimina(copertina);
        lead.Libera();
        throw;
    }
    if (QFileInfo::exists(copertina))
        Elimina(copertina);
    lead.Libera();
    setCopertina(true);
    engine.EventoLog(QStringLiteral("CreaImmagineFrontespizio> Esce"), lgmInformazione);
}

// ---- page printing ----

void ObjPaginaDocumento::StampaPagina(const QString& Stampante_DeviceName)
{
    ObjVelmora* engine = Engine();
    ObjDocumento* documento = Container_ObjDocumento();
    if (!engine) {
        ErrorReport::Segnala(Classe, QStringLiteral("StampaPagina"), QStringLiteral("Variabile oggetto non impostata"));
        return;
    }
    if (OccupatoGuard::Rifiuta(*engine, QStringLiteral("StampaPagina")))
        return;
    OccupatoGuard occupato(*engine, QStringLiteral("StampaPagina"));
    const QString nome =
        Stampante_DeviceName.isEmpty() ? documento->DatiStampa()->NomeStampante() : Stampante_DeviceName;
    if (nome.isEmpty()) {
        engine->EventoLog(QStringLiteral("StampaPagina> Stampante non impostata"), lgmErrore);
        GeneraErrore(482, Classe, QStringLiteral("Stampante non impostata"));
    }
    try {
        StampaPaginaSuStampante(*engine, *documento, nome);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(Classe, QStringLiteral("StampaPagina"), errore);
    }
    // the printer just used is read at the status poller's next tick
    const CProprietaStampa* proprieta = engine->ProprietaStampa();
    if (ObjInfoStampanti* info = proprieta ? proprieta->ObjectInfoStampanti() : nullptr;
        info && proprieta->VerificaStampante())
        info->setNextDeviceNameToCheck(nome);
    frmNeed::Istanza().LeadMain().Libera();
}

void ObjPaginaDocumento::StampaPaginaSuStampante(ObjVelmora& engine, ObjDocumento& documento,
                                                 const QString& nomeStampante)
{
    PrintControl* stampante = Comuni::DeterminaStampante(nomeStampante);
    if (!stampante) {
        engine.EventoLog(QStringLiteral("StampaPagina> Stampante non installata nel sistema"), lgmErrore);
        engine.GeneraObjDocumentoError(od_StampanteNonInstallata, &documento);
        return;
    }

    bool disegnata = false;
    {
        // the drawing marks the engine busy itself
        OccupatoRipristinato libero(engine, [](ObjVelmora& e, bool v) { e.setServerOccupato(v); });
        disegnata = CreaImmaginePagina();
    }
    // Without a fresh image the page is not printed: the file or LeadMain would hold an earlier picture.
    if (!disegnata) {
        engine.EventoLog(QStringLiteral("StampaPagina> Immagine della pagina non creata: pagina non stampata"),
                         lgmErrore);
        return;
    }
    ControlloImmagine& lead = frmNeed::Istanza().LeadMain();

    stampante->setJobName(documento.DescrizioneDocumento() + QStringLiteral(" Pagina ")
                          + QString::number(m_numeroPagina));
    stampante->setCopies(1);
    stampante->setErrorCode(0);
    Comuni::StampaPagineDocumento(*stampante, documento, 1, vldsAutomatico, documento.DatiStampa()->BinStampante());

    bool riuscita = false;
    if (stampante->ErrorCode() <= 0) {
        stampante->StartDoc();
        if (stampante->ErrorCode() <= 0) {
            Comuni::StampaImmagine(FileImmagine(), lead, *stampante, 0, 0, 0, 0, false, 0, engine.objLog());
            stampante->EndDoc();
            riuscita = stampante->ErrorCode() <= 0;
        }
    }
    if (!riuscita) {
        engine.GeneraObjPaginaDocumentoError(opd_ErroreStampante);
        engine.EventoLog(QStringLiteral("StampaPagina> Errore Stampante: '") + QString::number(stampante->ErrorCode())
                             + QLatin1Char('\''),
                         lgmErrore);
    }
}

bool ObjPaginaDocumento::StampaPaginaPerDocumento(ControlloImmagine& objectLead, PrintControl& objectStampante,
                                                  bool IgnoraFronteRetro, qint16 MargineSinitro,
                                                  qint16 MargineSuperiore, qint16 MargineDestro,
                                                  qint16 MargineInferiore, bool MantieniProporzioni)
{
    bool annulla = false;
    ObjVelmora* engine = Engine();
    ObjDocumento* documento = Container_ObjDocumento();
    if (!engine) {
        ErrorReport::Segnala(Classe, QStringLiteral("StampaPaginaPerDocumento"),
                             QStringLiteral("Variabile oggetto non impostata"));
        return annulla;
    }
    try {
        const QString retro = m_formatoPagina ? m_formatoPagina->IDFormatoRetro() : QString();
        const bool fronteRetro = !IgnoraFronteRetro && !retro.isEmpty() && objectStampante.Duplex() != 1;

        Pausa(*engine);
        // the page goes on the front of a sheet
        if (fronteRetro && objectStampante.CurrentPage() % 2 == 0)
            objectStampante.NewPage();
        Comuni::StampaImmagine(FileImmagine(), objectLead, objectStampante, MargineSinitro, MargineSuperiore,
                               MargineDestro, MargineInferiore, MantieniProporzioni, 0, engine->objLog());
        const QString riga = QStringLiteral("StampaDocumento> Pagina '") + QString::number(m_numeroPagina)
            + QStringLiteral("' stampata. ID Documento: '") + documento->IdDocumento() + QLatin1Char('\'');
        engine->EventoLog(riga, lgmInformazione);
        Pausa(*engine);

        ColFormatiPagine* formati = engine->FormatiPagine();
        if (fronteRetro && formati && formati->ExistsFormato(retro)) {
            const QString file = formati->ItemFormato(retro)->FileImmagine();
            // a missing back image leaves the back of the sheet blank: one new page, as for a present one
            if (!QFileInfo(file).isFile()) {
                const QString testo =
                    QStringLiteral("StampaPaginaPerDocumento> File non trovato '") + file + QLatin1Char('\'');
                engine->EventoLog(testo, lgmErrore);
                documento->EventoLogDocumento(testo, lgmErrore);
            }
            objectStampante.NewPage();
            Comuni::StampaImmagine(file, objectLead, objectStampante, MargineSinitro, MargineSuperiore, MargineDestro,
                                   MargineInferiore, MantieniProporzioni, 0, engine->objLog());
        }
        Pausa(*engine);
        engine->EventoLog(riga, lgmInformazione);
        engine->GeneraObjDocumentoAvanzamentoStampa(m_numeroPagina, documento, annulla);
        Pausa(*engine);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(Classe, QStringLiteral("StampaPaginaPerDocumento"), errore);
    }
    return annulla;
}
