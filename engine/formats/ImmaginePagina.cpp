/*
 * Makes the finished image of one page. Crea sends a cover to Frontespizio and any other page to
 * Disegna, which builds the commands, loads the background, settles resolution and depth by
 * document type, draws, and saves if asked. Both paths work on the single LeadMain bitmap of
 * frmNeed, so one page must be finished with it before the next begins. Expected failures return
 * false after a log line, while exceptions travel up to Crea, which reports them.
 */
#include "engine/formats/ImmaginePagina.h"

#include "common/ErrorReport.h"
#include "common/VelmoraError.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/MotoreDocumenti.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/formats/ApiAvanzate.h"
#include "engine/formats/ColFormatiPagine.h"
#include "engine/formats/ComuniStampa.h"
#include "engine/formats/DisegnoPagina.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/formats/frmNeed.h"
#include "platform/imaging/ControlloImmagine.h"
#include "platform/richtext/LettoreRtf.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// Adds the owner's write permission first, because on some systems a read-only file cannot be
// removed.
void Elimina(const QString& file)
{
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
    QFile::remove(file);
}

} // namespace

// Keeps references only, so engine and page must outlive this object.
ImmaginePagina::ImmaginePagina(MotoreDocumenti& motore, ObjPaginaDocumento& pagina) : m_motore(motore), m_pagina(pagina)
{
}

// Returns true only for a finished page. On success the bitmap stays in LeadMain unless
// PulisciMemoriaVideo is set; on failure it is freed in either case.
bool ImmaginePagina::Crea(const OpzioniImmaginePagina& opzioni)
{
    bool risultato = false;
    // Stays null on the cover path, where Frontespizio frees the bitmap itself.
    ControlloImmagine* lead = nullptr;
    try {
        if (m_pagina.Copertina()) {
            Frontespizio(opzioni);
            return true;
        }
        lead = &frmNeed::Istanza().LeadMain();
        risultato = Disegna(*lead, opzioni);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("ObjPaginaDocumento"), QStringLiteral("CreaImmaginePagina"), errore);
        risultato = false;
    }
    if (lead && (opzioni.PulisciMemoriaVideo || !risultato))
        lead->Libera();
    // The caller may use its array again for another drawing, so one that was not built whole is
    // emptied, including anything it held before the call.
    if (opzioni.Comandi && !m_comandiInteri)
        opzioni.Comandi->clear();
    return risultato;
}

// Lets the platform process pending messages once, in asynchronous mode.
void ImmaginePagina::Pausa() const
{
    if (m_motore.ModoAsincrono())
        QCoreApplication::processEvents();
}

// Passes the page through a temporary BMP, because DimensionaPaginaFax takes a file along with the
// bitmap.
void ImmaginePagina::AdattaPaginaFax(ControlloImmagine& lead, int bitsPerPixel) const
{
    // The page number in the name keeps pages of the same folder from sharing a temporary file.
    const QString temporaneo = m_pagina.PercorsoFileTesto() + QStringLiteral("/~Pag_") + m_pagina.NumeroTreCifre() + QStringLiteral(".bmp");
    lead.Salva(temporaneo, FormatoFile::Bmp, bitsPerPixel, 0);
    try {
        ApiAvanzate::DimensionaPaginaFax(temporaneo, lead, &m_motore);
    } catch (...) {
        // Catches everything, so the temporary file goes away whatever the failure; the exception
        // then continues to Crea.
        Elimina(temporaneo);
        throw;
    }
    Elimina(temporaneo);
}

// Takes the options by value: the automatic choices are replaced by concrete ones along the way
// and the caller's copy must not change.
bool ImmaginePagina::Disegna(ControlloImmagine& lead, OpzioniImmaginePagina o)
{
    ObjDocumento& documento = *m_pagina.Container_ObjDocumento();
    const ObjFormatoPagina* formato = m_pagina.FormatoPagina();
    if (!formato)
        GeneraErrore(91, NomeMotore(), QStringLiteral("Variabile oggetto non impostata"));
    // Tested before the commands are built, so a format without its image fails early and with its
    // own message.
    if (!QFileInfo(formato->FileImmagine()).isFile()) {
        m_motore.EventoLog(QStringLiteral("CreaImmaginePagina> Il file immagine indicato nel formato non è statto trovato: '")
                               + formato->FileImmagine() + QLatin1Char('\''),
                           lgmErrore);
        m_motore.GeneraObjPaginaDocumentoError(opd_FileImmagineFormato_NonTrovato);
        return false;
    }

    // Used only when the caller passes no array; comandi then refers to this local one.
    QStringList propri;
    QStringList& comandi = o.Comandi ? *o.Comandi : propri;
    // The result is stored for Crea, which decides from it whether the caller's array can be kept.
    m_comandiInteri = DisegnoPagina::CreaArrayComandiPagina(m_pagina, comandi);

    // The background comes from the formats' cache; a failed load fails the page instead of drawing on what
    // LeadMain held before.
    m_motore.EventoLog(QStringLiteral("CreaImmaginePagina> Carica Immagine"), lgmInformazione);
    long codice = 0;
    try {
        ColFormatiPagine* formati = m_motore.FormatiPagine();
        if (formati)
            lead.CopiaDa(*formati->SfondoFormato(*formato));
        else
            lead.Carica(formato->FileImmagine());
    } catch (const VelmoraError& errore) {
        // The number is kept instead of rethrowing, so that the result line below is logged for
        // success, as 0, and for failure alike. Other exceptions go straight to Crea.
        codice = errore.Number();
    }
    m_motore.EventoLog(QStringLiteral("CreaImmaginePagina> Immagine caricata. Risultato: '") + QString::number(codice)
                           + QLatin1Char('\''),
                       lgmInformazione);
    if (codice != 0) {
        lead.Libera();
        m_motore.EventoLog(QStringLiteral("CreaImmaginePagina> Impossibile caricare il file immagine del formato: '")
                               + formato->FileImmagine() + QLatin1Char('\''),
                           lgmErrore);
        m_motore.GeneraObjPaginaDocumentoError(opd_FileImmagineFormato_NonTrovato);
        return false;
    }

    const enmTipoDocumento tipo = documento.TipoDocumento();
    switch (tipo) {
    case vltdFax:
        // A fax is always reduced to one bit, whatever depth the caller asked for; only the file
        // format can be chosen.
        lead.setRisoluzione(200, 196);
        if (o.ImageFormat == vlifAutoImageFormat)
            o.ImageFormat = vlifTif;
        o.BitsPixel = vlbpBit1;
        break;
    case vltdStampa:
    case vltdEmail:
        lead.setRisoluzione(300, 300);
        if (o.ImageFormat == vlifAutoImageFormat)
            o.ImageFormat = vlifTifPackBits;
        // An explicit depth is respected. The automatic one is 8 bits for an e-mail, or for a
        // printer whose information is found, provided the background has more than one bit;
        // otherwise it is 1. A 24-bit background in an e-mail gives 8, a 1-bit one stays at 1. For
        // an e-mail the printer data is not consulted.
        if (o.BitsPixel == vlbpAutoBit) {
            const bool informazioni =
                tipo == vltdEmail || Comuni::DeterminaInfoStampante(documento.DatiStampa()->NomeStampante());
            o.BitsPixel = informazioni && lead.BitsPerPixel() != 1 ? vlbpBits8 : vlbpBit1;
        }
        break;
    // The background is already in LeadMain at this point; returning false lets Crea free it.
    default:
        m_motore.EventoLog(QStringLiteral("CreaImmaginePagina> Il formato del documento risulta essere sconosciuto a "
                                        "questa routine. Tipo documento: '")
                               + QString::number(int(tipo)) + QLatin1Char('\''),
                           lgmErrore);
        m_motore.GeneraObjPaginaDocumentoError(opd_TipoDocumento_Sconosciuto);
        return false;
    }
    // Must be settled before CambiaColori, which receives the values cast to the imaging enums.
    if (o.Palette == vlplAutoPalette)
        o.Palette = vlplOptimized;
    if (o.Dither == vldhAutoDither)
        o.Dither = vldhNone;

    Pausa();
    // Converted before the drawing, so the text goes directly onto the final depth and the
    // conversion touches only the background.
    lead.CambiaColori(o.BitsPixel, static_cast<Tavolozza>(o.Palette), static_cast<::Dither>(o.Dither));
    Pausa();
    // a fax page saved in G3 as it is drawn is coded while it is drawn
    const bool ruotata = o.RuotaFaxOrizzontale && formato->OrientamentoImmagine() == vlopOrizzontale;
    // Coding rows early holds only if they do not change afterwards, so a page that will still be
    // turned or fitted is excluded.
    if (tipo == vltdFax && o.CreareFileImmagine && o.ImageFormat == vlifCcittG31D && !ruotata && !o.AdattaFaxPerFileFMF)
        lead.AnticipaCodificaG3();

    // A failed drawing fails this page (the renderer has logged it and written the document's error); the
    // engine goes on with its other documents.
    if (!DisegnoPagina::DisegnaPaginaDocumentoAggressivo(lead, m_pagina, comandi, !o.TracciaImmagine,
                                                          documento.LogDocumento())) {
        m_motore.EventoLog(QStringLiteral("CreaImmaginePagina> Disegno della pagina non riuscito"), lgmErrore);
        return false;
    }

    Pausa();
    // Relies on the format having been settled above, so it is no longer the automatic value.
    const QString estensione = m_pagina.EstensioneImmagine(o.ImageFormat);

    const bool fax = tipo == vltdFax;
    if (fax) {
        // Angles are in hundredths of a degree, so this is a quarter turn. It precedes the
        // fitting, which must work on the page in its final orientation.
        if (ruotata)
              lead.Ruota(9000, true, Qt::white);
        if (o.AdattaFaxPerFileFMF)
              AdattaPaginaFax(lead, o.BitsPixel);
    }

    if (o.CreareFileImmagine) {
        // Name and folder are set before the save because FileImmagine is read for the
        // destination. The image goes into the folder of the text file.
        m_pagina.setNomeFileImmagine(QStringLiteral("Pag_") + m_pagina.NumeroTreCifre() + estensione);
        m_pagina.setPercorsoFileImmagine(m_pagina.PercorsoFileTesto());
        // Picks the depth of the file, starting from that of the bitmap. A fitted fax is saved at
        // 1 bit and the JPEG formats at 24, since JPEG has no palette. For the others anything
        // above 8 becomes 24: a 16-bit page is saved at 24, an 8-bit one stays at 8.
        int bits = lead.BitsPerPixel();
        int qualita = 0;
        if (fax && o.AdattaFaxPerFileFMF) {
            bits = 1;
        } else if (o.ImageFormat == vlifJfif || o.ImageFormat == vlifJtif) {
            bits = 24;
            qualita = 2;
        } else if (bits > 8) {
            bits = 24;
        }
        lead.Salva(m_pagina.FileImmagine(), static_cast<FormatoFile>(o.ImageFormat), bits, qualita);
        Pausa();
    }
    return true;
}

// The cover page is always fitted to the fax sheet.
void ImmaginePagina::Frontespizio(const OpzioniImmaginePagina& o)
{
    // Local copies, because the options are const here and the automatic values must be replaced.
    qint32 ImageFormat = o.ImageFormat;
    qint32 BitsPixel = o.BitsPixel;
    qint32 Palette = o.Palette;
    qint32 Dither = o.Dither;
    m_motore.EventoLog(QStringLiteral("CreaImmagineFrontespizio> Entra"), lgmInformazione);
    // A fixed name common to all covers, so only one can be in progress at a time; both exits
    // below delete it.
    const QString copertina = m_motore.PercorsoApplicazione() + QStringLiteral("/TmpVelSrv/Frontespizio.bmp");
    frmNeed& form = frmNeed::Istanza();
    ControlloImmagine& lead = form.LeadMain();
    try {
        QFile rtf(m_pagina.FileTesto());
        if (!rtf.open(QIODevice::ReadOnly))
            GeneraErrore(53, NomeMotore(), QStringLiteral("Impossibile trovare il file '") + m_pagina.FileTesto() + QLatin1Char('\''));
        // The cover text is loaded into the form's rich text control, from which the image is then
        // generated.
        LettoreRtf::Leggi(rtf.readAll(), form.rtbFrontespizio());
        // Drops the four characters of the extension: "Pagina.rtf" leads to "Pagina.bmp" in the
        // same folder.
        const QString sorgente = m_pagina.FileTesto().chopped(4) + QStringLiteral(".bmp");
        ApiAvanzate::GeneraImmagineFrontespizio(sorgente, copertina, form.rtbFrontespizio());

        m_motore.EventoLog(QStringLiteral("CreaImmagineFrontespizio> Carica Immagine"), lgmInformazione);
        lead.Carica(copertina);
        m_motore.EventoLog(QStringLiteral("CreaImmagineFrontespizio> Immagine caricata. Risultato: '0'"),
                           lgmInformazione);

        lead.setRisoluzione(200, 196);
        if (ImageFormat == vlifAutoImageFormat)
            ImageFormat = vlifTif;
        if (Palette == vlplAutoPalette)
            Palette = vlplOptimized;
        if (Dither == vldhAutoDither)
            Dither = vldhNone;
        // One bit regardless of the option, as for the other fax pages.
        BitsPixel = vlbpBit1;
        lead.CambiaColori(BitsPixel, static_cast<Tavolozza>(Palette), static_cast<::Dither>(Dither));
        lead.Ridimensiona(1686, 2135, ModoRidimensiona::Ricampiona);
        AdattaPaginaFax(lead, 1);

        const QString estensione = m_pagina.EstensioneImmagine(static_cast<enmImageFormat>(ImageFormat));
        m_pagina.setNomeFileImmagine(QStringLiteral("Pag_") + m_pagina.NumeroTreCifre() + estensione);
        m_pagina.setPercorsoFileImmagine(m_pagina.PercorsoFileTesto());
        // The cover is saved without looking at CreareFileImmagine.
        lead.Salva(m_pagina.FileImmagine(), static_cast<FormatoFile>(ImageFormat), 1, 0);
    } catch (...) {
        // The failure may come before the file was created, hence the test. The bitmap is freed
        // here because Crea does not hold it on this path.
        if (QFileInfo::exists(copertina))
            Elimina(copertina);
        lead.Libera();
        throw;
    }
    if (QFileInfo::exists(copertina))
        Elimina(copertina);
    // Freed on success too, whatever PulisciMemoriaVideo says: a cover remains only as a file.
    lead.Libera();
    m_pagina.setCopertina(true);
    m_motore.EventoLog(QStringLiteral("CreaImmagineFrontespizio> Esce"), lgmInformazione);
}
