/*
 * Prints a receipt that lists faxes of the engine's fax list as a fixed-width text table, three
 * lines per fax, and then clears their marks. The method first collects the faxes, then settles
 * the printer, then prints, and unmarks and saves the listed faxes last. Because of that order a
 * refusal or a printer error leaves the marks as they were, and a later call lists the same faxes
 * again. The helpers build the page frame and the cells.
 */
#include "engine/queues/CProprietaFax.h"

#include "common/Italiano.h"
#include "components/printerinfo/ObjInfoStampanti.h"
#include "components/printerstatus/StatoStampante.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/document/Comuni.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/OccupatoGuard.h"
#include "engine/document/ServerLibero.h"
#include "engine/formats/ComuniStampa.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/MotoreCode.h"
#include "platform/print/PrintControl.h"

#include <QFont>
#include <vector>

namespace {

const QString routine = QStringLiteral("StampaCedoliniPeriodico");

QString Intestazione()
{
    return QStringLiteral("/-------------------------------------------------------- Cedolino periodico documenti fax "
                          "del ")
        + Italiano::FormatoDataMinuti(VbDate::Now()) + QStringLiteral(" ---\\");
}

// Cells of 10, 10, 16, 18, 30 and 25 characters plus seven bars make 116 columns. The separator,
// the closing line (114 dashes and two corners) and the widths in RigheFax follow the same sum, so
// a changed width has to be changed in all of them.
const QString colonne = QStringLiteral("| ID doc.  | Doc. del |Dt. Elab./Esito |Numero Fax/Utente | Oggetto del "
                                       "documento/Errore |      Destinatario       |");
const QString separatore = QStringLiteral("+----------+----------+----------------+------------------+--------------------"
                                          "----------+-------------------------+");
const QString finePagina = u'\\' + QString(114, u'-') + u'/';

QString Campo(const QString& valore, int larghezza)
{
    return valore.leftJustified(larghezza, u' ', true) + u'|';
}

// Right-aligned: padded on the left and, when longer, cut on the left.
QString CampoADestra(const QString& valore, int larghezza)
{
    return (valore.size() > larghezza ? valore.right(larghezza) : valore.rightJustified(larghezza, u' ')) + u'|';
}

// The two data lines of one fax.
std::pair<QString, QString> RigheFax(ObjDocumento& documento)
{
    CDatiFaxModem* fax = documento.DatiFaxModem();
    const VbDate elaborato = documento.OraDocumentoElaborato();
    QString stato = QStringLiteral("Sconosciuto");
    QString errore = documento.ErroreDocumento();
    switch (documento.StatoDocumento()) {
    case vlsdInCoda: stato = QStringLiteral("I N   C O D A"); break;
    case vlsdInUscita: stato = QStringLiteral("IN  U S C I T A"); break;
    case vlsdInConferma: stato = QStringLiteral("I N   CONFERMA"); break;
    case vlsdElaborato: stato = QStringLiteral("I N V I A T O"); break;
    case vlsdRespinto: stato = QStringLiteral("R E S P I N T O"); break;
    // A state outside the five above keeps "Sconosciuto" and replaces the document's own error
    // text with the state number, so the receipt still shows which value was met.
    default: errore = QStringLiteral("Stato: %1").arg(qint32(documento.StatoDocumento())); break;
    }
    const QString prima = u'|' + Campo(documento.IdDocumento(), 10) + Campo(Italiano::FormatoData(documento.DataDocumento()), 10)
        + Campo(Comuni::DataNonImpostata(elaborato) ? QString() : Italiano::FormatoDataMinuti(elaborato), 16)
        + CampoADestra(fax->NumeroFax()->NumeroEsteso(true), 18) + Campo(fax->Oggetto(), 30)
        + Campo(fax->SocietaDestinatario(), 25);
    const QString seconda = u'|' + Campo(QString(), 10) + Campo(QString(), 10) + Campo(stato, 16)
        + Campo(documento.UtenteDocumento(), 18) + Campo(errore, 30) + Campo(fax->NomeDestinatario(), 25);
    return {prima, seconda};
}

} // namespace

bool CProprietaFax::StampaCedoliniPeriodico(const QString& Stampante_DeviceName, bool IgnoraMarcatura, int Copie)
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    if (!motore || !motore->ListaFax() || OccupatoGuard::Rifiuta(*motore, routine))
        return false;
    // Read before the guard is constructed, so the value is the one the caller left; it tells a
    // call from the cycle from one by the operator.
    const bool daCiclo = motore->ServerOccupatoInterno();
    OccupatoGuard occupato(*motore, routine);
    // Declared before verifica, which keeps a reference to it and reads it on destruction. It
    // stays empty until a printer record is found, so an operator's request or an early return
    // hands nothing to the poller.
    QString controllata;
    // The printer looked at goes to the status poller next, whatever the exit.
    struct Verifica {
        MotoreCode& motore;
        const QString& nome;
        ~Verifica()
        {
            if (!nome.isEmpty() && motore.ProprietaStampa() && motore.ProprietaStampa()->VerificaStampante()
                && motore.InfoStampanti())
                motore.InfoStampanti()->setNextDeviceNameToCheck(nome);
        }
    } verifica{*motore, controllata};

    // Shared pointers hold the documents for the whole job, and the unmarking at the end walks
    // this same selection, so it touches exactly the faxes that were printed.
    std::vector<std::shared_ptr<ObjDocumento>> elencati;
    for (const auto& documento : *motore->ListaFax())
        if (IgnoraMarcatura || documento->DatiFaxModem()->MarcatoPerCedolinoPeriodico())
            elencati.push_back(documento);
    // An empty selection counts as success and is settled before the printer is looked up, so a
    // missing printer is not reported when there is nothing to print.
    if (elencati.empty())
        return true;

    const QString nome = Stampante_DeviceName.isEmpty() ? m_nomeStampanteCedolinoPeriodico : Stampante_DeviceName;
    if (nome.isEmpty()) {
        motore->EventoLog(routine + QStringLiteral("> Stampante non impostata"), lgmErrore);
        return false;
    }
    PrintControl* stampante = Comuni::DeterminaStampante(nome);
    if (!stampante) {
        motore->EventoLog(routine + QStringLiteral("> Stampante non installata nel sistema '%1'").arg(nome), lgmErrore);
        return false;
    }
    // The cycle asks the printer information first; the operator's own request prints at once.
    if (daCiclo) {
        const ObjStampante* record =
            motore->InfoStampanti() ? motore->InfoStampanti()->ListaStampanti().ItemStampante(nome) : nullptr;
        const QString prefisso = routine + QStringLiteral("> Errore sulla stampante '%1'. ").arg(nome);
        if (!record) {
            motore->EventoLog(prefisso + QStringLiteral("Impossibile recuperare la stampante da Windows. Riavviare il "
                                                        "sistema per risolvere il problema"),
                              lgmErrore);
            return false;
        }
        controllata = record->PrinterName();
        if (record->status() != PS_PRONTO && record->status() != PS_POWERSAVE && record->status() != PS_TONER_LOW) {
            motore->EventoLog(prefisso + QStringLiteral("Richiesto intervento utente"), lgmErrore);
            return false;
        }
        // Three jobs are still accepted, four are not. This is logged as a warning, and the faxes
        // stay marked for a later call.
        if (record->Jobs() > 3) {
            motore->EventoLog(routine + QStringLiteral("> La stampante '%1' era occupata. Il cedolino periodico sarà "
                                                       "stampato quando possibile")
                                  .arg(nome),
                              lgmAvviso);
            return false;
        }
    }

    // Shared by the two checkpoints, after StartDoc and after EndDoc: true means an error code was
    // set and the job has already been aborted, so the caller only has to return.
    const auto fallita = [&] {
        if (stampante->ErrorCode() == 0)
            return false;
        motore->EventoLog(routine + QStringLiteral("> Esce. Errore Stampante: '%1'").arg(stampante->ErrorCode()),
                          lgmErrore);
        stampante->AbortDoc();
        return true;
    };
    stampante->setJobName(QStringLiteral("Stampa cedolino periodico fax"));
    stampante->setCopies(Copie < 1 ? 1 : Copie);
    // Cleared first, since fallita reads any nonzero code as a failure of this job and would abort
    // on one left from earlier.
    stampante->setErrorCode(0);
    stampante->StartDoc();
    if (fallita())
        return false;
    // The columns line up only in a fixed-pitch font.
    QFont carattere(QStringLiteral("Courier New"));
    carattere.setPointSizeF(8.25);
    stampante->setFont(carattere);
    stampante->PrintText(Intestazione());
    stampante->PrintText(colonne);
    int righe = 2;
    for (const auto& documento : elencati) {
        const auto [prima, seconda] = RigheFax(*documento);
        // Counted before printing: 26 faxes reach 2 + 78 = 80 and still fit, the 27th would make
        // 83 and opens a new page. The restart value 5 is the two heading lines plus the three
        // lines of the fax about to be printed. The closing line is not in the count.
        righe += 3;
        // 2 heading lines and 26 records make a page of 80 lines.
        if (righe > 80) {
            stampante->PrintText(finePagina);
            stampante->NewPage();
            stampante->PrintText(Intestazione());
            stampante->PrintText(colonne);
            righe = 5;
        }
        stampante->PrintText(separatore);
        stampante->PrintText(prima);
        stampante->PrintText(seconda);
    }
    stampante->PrintText(finePagina);
    stampante->EndDoc();
    if (fallita())
        return false;
    // Only a job that ended well clears the marks: an aborted one keeps every fax for the next receipt.
    for (const auto& documento : elencati) {
        documento->DatiFaxModem()->setMarcatoPerCedolinoPeriodico(false);
        ServerLibero libero(*motore);
        documento->SalvaDocumento();
    }
    motore->EventoLog(routine + QStringLiteral("> Stampa cedolino fax completata"), lgmInformazione);
    return true;
}
