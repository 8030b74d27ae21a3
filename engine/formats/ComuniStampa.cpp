/*
 * Chooses a printer, prepares its page settings and draws an image on its page, working through a
 * PrintControl. For paper size and two-sided printing, the control's error code is cleared, a
 * value is set, and a non-zero code afterwards leads to a fallback. Printer choice, two-sided
 * setup and image drawing catch exceptions and report them, while StampaPagineDocumento lets its
 * errors reach the caller.
 */
#include "engine/formats/ComuniStampa.h"

#include "common/ErrorReport.h"
#include "common/VelmoraError.h"
#include "components/log/ObjLogs.h"
#include "components/printerstatus/StatoStampante.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/Comuni.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/formats/frmNeed.h"
#include "platform/imaging/ControlloImmagine.h"
#include "platform/print/PrintControl.h"

#include <QFileInfo>

namespace {

const QString Classe = QStringLiteral("Comuni");

// Printers are numbered from 1, and the first name that matches regardless of case is selected.
// The result is the same control that was passed in, or nullptr when no name matches or the
// control throws.
PrintControl* Seleziona(PrintControl& controllo, const QString& nome, const QString& routine)
{
    try {
        const QString cercato = nome.toUpper();
        const int quante = controllo.PrinterCount();
        for (int numero = 1; numero <= quante; ++numero) {
            if (controllo.PrinterName(numero).toUpper() == cercato) {
                controllo.SelectPrinter(numero);
                return &controllo;
            }
        }
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(Classe, routine, errore);
    }
    return nullptr;
}

// Windows paper codes of the document's sizes (1 A4 .. 5 B5) and of the format's (0 A4 .. 4 B5).
constexpr long CartaDocumento[] = {9, 8, 11, 12, 13};

// The listed enum values go to the printer unchanged; other values become automatic selection.
long Cassetto(enmBinStampante bin)
{
    switch (bin) {
    case vlvsCassettoSuperiore:
    case vlvsCassettoInferiore:
    case vlvsCassettoCentrale:
    case vlvsAlimentazioneManuale:
    case vlvsCassettoPiuCapace:
    case vlvsCassettoCollegato:
        return bin;
    default:
        return vlvsSelezioneAutomatica;
    }
}

// Turns a missing page into error 9, so callers can use the reference without a null test.
ObjPaginaDocumento& Pagina(const ColPagineDocumento& pagine, qint32 indice)
{
    ObjPaginaDocumento* pagina = pagine.ItemPagina(indice);
    if (!pagina)
        GeneraErrore(9, NomeMotore(), QStringLiteral("Indice non compreso nell'intervallo"));
    return *pagina;
}

} // namespace

namespace Comuni {

PrintControl* DeterminaStampante(const QString& strDeviceName)
{
    return Seleziona(frmNeed::Istanza().PrintPRO(), strDeviceName, QStringLiteral("DeterminaStampante"));
}

PrintControl* DeterminaInfoStampante(const QString& strDeviceName)
{
    return Seleziona(frmNeed::Istanza().PrintPROCheck(), strDeviceName, QStringLiteral("DeterminaInfoStampante"));
}

bool StatoStampanteUtilizzabile(qint32 status)
{
    return status == PS_PRONTO || status == PS_TONER_LOW || status == PS_POWERSAVE;
}

qint16 StampaPagineDocumento(PrintControl& objectStampante, ObjDocumento& objectDocumento, qint32 NumeroPagina,
                             enmDimensioneStampa DimensioneStampa, enmBinStampante BinStampante)
{
    ColPagineDocumento* pagine = objectDocumento.Pagine();
    if (!pagine)
        GeneraErrore(91, NomeMotore(), QStringLiteral("Variabile oggetto non impostata"));
    if (NumeroPagina < 1 || NumeroPagina > pagine->CountPagine())
        NumeroPagina = 1;
    // Page numbers count from 1, indices from 0. For a cover requested as page 1, index 0 gives
    // the cover and index 1 the page whose settings are used; a cover with no page after it ends
    // in error 9.
    ObjPaginaDocumento* pagina = &Pagina(*pagine, NumeroPagina - 1);
    const bool copertina = pagina->Copertina();
    // a cover page prints with the settings of the page after it
    if (copertina)
        pagina = &Pagina(*pagine, NumeroPagina);
    ObjDocumento* documento = pagina->Container_ObjDocumento() ? pagina->Container_ObjDocumento() : &objectDocumento;
    CDatiStampa* dati = documento->DatiStampa();
    const ObjFormatoPagina* formato = pagina->FormatoPagina();

    long orientamento = 1;
    const enmOrientamentoStampa richiesto = dati ? dati->Orientamento() : vlosAutomatico;
    // 1 is portrait and 2 landscape. An explicit request wins; otherwise landscape needs a format
    // whose image is not vertical, and a cover stays portrait.
    if (richiesto == vlosOrizzontale)
        orientamento = 2;
    else if (richiesto != vlosVerticale && !copertina && formato && formato->OrientamentoImmagine() != vlopVerticale)
        orientamento = 2;
    objectStampante.setOrientation(orientamento);
    objectStampante.setErrorCode(0);

    objectStampante.setPaperBin(Cassetto(BinStampante));

    // A size outside the enum range leaves the paper as it is and returns 0; the test also keeps
    // the table index below in bounds.
    if (DimensioneStampa < vldsAutomatico || DimensioneStampa > vldsB5)
        return 0;
    if (DimensioneStampa != vldsAutomatico) {
        // Print sizes start at 1, so vldsA4 reads entry 0, code 9. If the printer refuses, the
        // document's own size is tried next.
        objectStampante.setPaperSize(CartaDocumento[DimensioneStampa - 1]);
        if (objectStampante.ErrorCode() == 0)
            return 0;
        objectStampante.setErrorCode(0);
    }

    long carta = 0;
    const enmDimensioneStampa delDocumento = dati ? dati->DimensionePagina() : vldsAutomatico;
    if (delDocumento >= vldsA4 && delDocumento <= vldsB5) {
        carta = CartaDocumento[delDocumento - 1];
    } else {
        if (!formato)
            GeneraErrore(91, NomeMotore(), QStringLiteral("Variabile oggetto non impostata"));
        const int delFormato = formato->DimensionePagina();
        if (delFormato < vldpA4 || delFormato > vldpB5)
            return 0;
        // Format sizes start at 0, so nothing is subtracted here: vldpA4 reads entry 0 directly.
        carta = CartaDocumento[delFormato];
    }
    objectStampante.setPaperSize(carta);
    if (objectStampante.ErrorCode() == 0)
        return 0;
    objectStampante.setErrorCode(0);
    // The last resort is A4 (9), or A3 (8) when A4 itself was refused. A document size of 11 that
    // is rejected thus tries 9, and the caller gets the code of this final attempt.
    objectStampante.setPaperSize(carta == 9 ? 8 : 9);
    return static_cast<qint16>(objectStampante.ErrorCode());
}

qint16 ImpostaFronteRetro(PrintControl& objectStampante, enmStampaFronteRetro FronteRetro)
{
    try {
        objectStampante.setErrorCode(0);
        const long lati = FronteRetro == vlsfrOrizzontale ? 2 : FronteRetro == vlsfrVerticale ? 3 : 1;
        objectStampante.setDuplex(lati);
        // A refused mode falls back to 1, and the returned code then belongs to that fallback. A
        // result of 0 therefore does not prove that the requested mode was accepted.
        if (objectStampante.ErrorCode() != 0) {
            objectStampante.setErrorCode(0);
            objectStampante.setDuplex(1);
        }
        return static_cast<qint16>(objectStampante.ErrorCode());
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(Classe, QStringLiteral("ImpostaFronteRetro"), errore);
        return 0;
    }
}

void StampaImmagine(const QString& strFileImmagine, ControlloImmagine& objectLead, PrintControl& objectPrintPRO,
                    qint16 MargineSinitro, qint16 MargineSuperiore, qint16 MargineDestro, qint16 MargineInferiore,
                    bool MantieniProporzioni, qint32 RuotaImmagine, ObjLogs* log)
{
    try {
        // An empty name prints the image that objectLead already holds. A missing file ends the
        // call before anything is drawn, with a log line only if a log was given.
        if (!strFileImmagine.isEmpty()) {
            if (!QFileInfo(strFileImmagine).isFile()) {
                if (log)
                    log->EventoLog(QStringLiteral("StampaImmagine> File non trovato '") + strFileImmagine
                                       + QLatin1Char('\''),
                                   lgmErrore);
                return;
            }
            objectLead.Carica(strFileImmagine);
        }
        // Rotation comes before the size is read below, so the proportions are those of the turned
        // image.
        if (RuotaImmagine != 0)
            objectLead.Ruota(RuotaImmagine, true, Qt::white);

        // Margins share the page's units: a width of 1000 with side margins 50 and 30 leaves 920,
        // starting at 50.
        const int larghezza = objectPrintPRO.PageWidth() - MargineSinitro - MargineDestro;
        const int altezza = objectPrintPRO.PageHeight() - MargineSuperiore - MargineInferiore;
        QRect destinazione(MargineSinitro, MargineSuperiore, larghezza, altezza);
        // Without proportions the image fills the whole space between the margins. Otherwise the
        // computed area is relative to that space, so the left and top margins are added back.
        if (MantieniProporzioni) {
            udtAreaProporzionale area;
            area.LarghezzaSorgente = objectLead.Larghezza();
            area.AltezzaSorgente = objectLead.Altezza();
            area.LarghezzaDestinazione = larghezza;
            area.AltezzaDestinazione = altezza;
            CalcolaAreaDestinazionePoporzionale(area, true);
            destinazione = QRect(area.Sinistra + MargineSinitro, area.Alto + MargineSuperiore, area.Larghezza,
                                 area.Altezza);
        }

        objectPrintPRO.DrawImage(destinazione, objectLead.ImmagineBitmap());
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(Classe, QStringLiteral("StampaImmagine"), errore);
    }
}

} // namespace Comuni
