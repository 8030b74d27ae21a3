#include "engine/channels/CorniceCedolino.h"

#include "common/Italiano.h"
#include "common/Percorsi.h"
#include "components/log/ObjLogs.h"
#include "components/printerinfo/ObjInfoStampanti.h"
#include "components/printerstatus/StatoStampante.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/formats/ComuniStampa.h"
#include "engine/formats/frmNeed.h"
#include "engine/server/CProprietaStampa.h"
#include "engine/server/ObjVelmora.h"
#include "platform/imaging/ControlloImmagine.h"
#include "platform/print/PrintControl.h"

#include <QCoreApplication>
#include <cmath>

bool CorniceCedolino::Rifiuta(ObjDocumento& documento, const Testi& testi)
{
    ObjVelmora* engine = documento.Container_ObjVelmora();
    return !engine || OccupatoGuard::Rifiuta(engine->Documenti(), testi.routine);
}

CorniceCedolino::CorniceCedolino(ObjDocumento& documento, Testi testi)
    : m_engine(*documento.Container_ObjVelmora()), m_documento(documento), m_testi(std::move(testi)),
      m_occupato(m_engine.Documenti(), m_testi.routine)
{
}

CorniceCedolino::~CorniceCedolino()
{
    const CProprietaStampa* stampa = m_engine.m_objProprietaStampa.get();
    if (stampa && stampa->VerificaStampante() && !m_stampanteControllata.isEmpty() && m_engine.m_objPrinterInfo)
        m_engine.m_objPrinterInfo->setNextDeviceNameToCheck(m_stampanteControllata);
    if (m_lead)
        m_lead->Libera();
    const QString cartella = m_documento.FileDiServizio(QStringLiteral("TmpVelSrv"), m_documento.IdDocumento());
    if (!cartella.isEmpty())
        Percorsi::RimuoviCartella(cartella);
}

void CorniceCedolino::Log(const QString& testo, LogTipiEventi tipo) const
{
    m_engine.EventoLog(testo, tipo);
}

PrintControl* CorniceCedolino::ScegliStampante(QString& nome, const QString& impostata, const TestiStampante& testi)
{
    const auto manca = [&](const QString& riga, const QString& errore) {
        Log(riga, lgmErrore);
        m_documento.setErroreDocumento(errore);
        m_engine.GeneraObjDocumentoError(od_ErroreStampante, &m_documento);
    };
    if (PrintControl* stampante = Comuni::DeterminaStampante(nome))
        return stampante;
    manca(testi.nonInstallata.arg(nome), testi.erroreNonInstallata);
    // Nothing to fall back to when the settings' printer is the one just tried.
    if (impostata != nome) {
        nome = impostata;
        if (PrintControl* stampante = Comuni::DeterminaStampante(nome))
            return stampante;
    }
    manca(testi.nonImpostata, testi.erroreNonImpostata);
    return nullptr;
}

bool CorniceCedolino::ControllaStampante(const QString& nome)
{
    const QString prefisso = m_testi.routineStampante + QStringLiteral("> ");
    const ObjStampante* record =
        m_engine.m_objPrinterInfo ? m_engine.m_objPrinterInfo->ListaStampanti().ItemStampante(nome) : nullptr;
    if (!record) {
        const QString motivo = QStringLiteral("Impossibile recuperare la stampante da Windows. Riavviare il sistema per "
                                              "risolvere il problema");
        const QString riga = prefisso + QStringLiteral("Errore sulla stampante '%1'. ").arg(nome) + motivo;
        Log(riga, lgmErrore);
        m_documento.LogDocumento()->EventoLog(riga, lgmErrore);
        m_documento.setErroreDocumento(motivo);
        return false;
    }
    m_stampanteControllata = record->PrinterName();
    const qint32 stato = record->status();
    if (stato != PS_PRONTO && stato != PS_POWERSAVE && stato != PS_TONER_LOW) {
        Log(prefisso + QStringLiteral("Errore sulla stampante '%1'. Richiesto intervento utente").arg(nome), lgmErrore);
        return false;
    }
    if (record->Jobs() >= 4) {
        Log(prefisso + QStringLiteral("La stampante '%1' era occupata. ").arg(nome) + m_testi.cedolinoOccupata,
            lgmAvviso);
        return false;
    }
    return true;
}

bool CorniceCedolino::Fallita(PrintControl& stampante)
{
    const long codice = stampante.ErrorCode();
    if (codice <= 0)
        return false;
    Log(m_testi.routine + QStringLiteral("> Esce. Errore Stampante: '%1'").arg(codice), lgmErrore);
    stampante.AbortDoc();
    m_engine.GeneraObjDocumentoError(od_ErroreStampaCedolino, &m_documento);
    return true;
}

ControlloImmagine& CorniceCedolino::LeadMain()
{
    m_lead = &frmNeed::Istanza().LeadMain();
    return *m_lead;
}

void CorniceCedolino::CreaPagine()
{
    ServerLibero libero(m_engine.Documenti());
    m_documento.Pagine()->CreaPagine();
}

void CorniceCedolino::CreaImmagine(ObjPaginaDocumento& pagina)
{
    ServerLibero libero(m_engine.Documenti());
    pagina.CreaImmaginePagina(vlifAutoImageFormat, vlbpAutoBit, vlplAutoPalette, vldhAutoDither, false, true, true,
                              true, true);
}

void CorniceCedolino::LasciaLavorare() const
{
    if (m_engine.ModoAsincrono())
        QCoreApplication::processEvents();
}

qint16 CorniceCedolino::StampaRighe(PrintControl& stampante, const QStringList& righe, int righeAltezza)
{
    stampante.setFont(QFont(QStringLiteral("Courier New"), 9));
    const double inizio = stampante.CurrentY();
    for (const QString& riga : righe)
        stampante.PrintText(riga);
    // The height of one line is what one printed line moves the position down.
    const double riga = righe.isEmpty() ? 0.0 : (stampante.CurrentY() - inizio) / double(righe.size());
    return qint16(Italiano::Arrotonda(riga * righeAltezza));
}

QString CorniceCedolino::DataOra(const VbDate& valore)
{
    const QTime ora = valore.time();
    return Italiano::FormatoData(valore) + QStringLiteral(" %1.%2").arg(ora.hour(), 2, 10, QLatin1Char('0'))
                                                .arg(ora.minute(), 2, 10, QLatin1Char('0'));
}

QString CorniceCedolino::In(const QString& valore, int n)
{
    return valore.leftJustified(n, u' ', true);
}

QString CorniceCedolino::Riga(const char* etichetta, const QString& valore, int blanks)
{
    return QStringLiteral("|    ") + QString::fromUtf8(etichetta) + QStringLiteral(": ") + valore + QString(blanks, u' ')
        + u'|';
}

bool CorniceCedolino::SoloTesto(PrintControl& stampante, const QString& lavoro, const TestoCedolino& testo)
{
    stampante.setJobName(lavoro);
    stampante.setCopies(1);
    stampante.setErrorCode(0);
    stampante.setOrientation(1);
    stampante.StartDoc();
    if (Fallita(stampante))
        return false;
    testo(stampante);
    return true;
}

bool CorniceCedolino::ConImmagine(PrintControl& stampante, const QString& lavoro, bool saltaCopertine,
                                  bool ruotaSeOrizzontale, const TestoCedolino& testo)
{
    CreaPagine();
    ControlloImmagine& lead = LeadMain();
    stampante.setJobName(lavoro);
    stampante.setCopies(1);
    stampante.setErrorCode(0);
    for (const auto& pagina : *m_documento.Pagine()) {
        if (saltaCopertine && pagina->Copertina())
            continue;
        CreaImmagine(*pagina);
        LasciaLavorare();
        Comuni::StampaPagineDocumento(stampante, m_documento, pagina->NumeroPagina(), vldsA4, vlvsSelezioneAutomatica);
        if (Fallita(stampante))
            return false;
        stampante.StartDoc();
        if (Fallita(stampante))
            return false;
        const qint16 altezza = testo(stampante);
        // The portrait image of a landscape page is turned back onto the landscape sheet.
        const qint32 rotazione = ruotaSeOrizzontale && stampante.Orientation() != 1 ? -9000 : 0;
        Comuni::StampaImmagine(pagina->FileImmagine(), lead, stampante, 0, altezza, 0, 0, false, rotazione,
                               m_engine.objLog());
        LasciaLavorare();
        break;
    }
    return true;
}

bool CorniceCedolino::Concludi(PrintControl& stampante, const QString& completata, const QString& rigaDocumento)
{
    stampante.EndDoc();
    if (Fallita(stampante))
        return false;
    Riuscita(completata, rigaDocumento);
    return true;
}

void CorniceCedolino::Riuscita(const QString& completata, const QString& rigaDocumento)
{
    Log(m_testi.routine + QStringLiteral("> ") + completata, lgmInformazione);
    const VbDate adesso = VbDate::Now();
    m_documento.LogDocumento()->EventoLog(
        rigaDocumento + QStringLiteral(" il '%1 %2'").arg(Italiano::FormatoData(adesso), Italiano::FormatoOra(adesso)),
        lgmInformazione);
    m_risultato = true;
}
