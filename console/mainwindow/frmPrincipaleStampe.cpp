// The main window's printed reports: the printer choice, the periodic fax receipt on request and the report
// of the installed printers.
#include "console/mainwindow/frmPrincipale.h"

#include "components/printerinfo/ColListaStampanti.h"
#include "components/printerinfo/ObjInfoStampanti.h"
#include "components/printerinfo/ObjStampante.h"
#include "console/mainwindow/RapportoStampanti.h"
#include "console/mainwindow/frmImpostaStampante.h"
#include "console/startup/Comuni.h"
#include "console/startup/GestioneErrori.h"
#include "console/startup/Operatore.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/server/ObjVelmora.h"
#include "platform/print/CupsPrintControl.h"

namespace {

const QString titolo = QStringLiteral("Velmora 5");
} // namespace

// Both reports call this first and leave at once on true. By then the error is logged, with the
// caller's routine name in front, and the operator has been told, so the callers add no message of
// their own.
bool frmPrincipale::NessunaStampante(const QString& routine)
{
    if (m_stampa->PrinterCount() > 0)
        return false;
    Log(routine + QStringLiteral("Nessuna stampante installata nel sistema"), lgmErrore);
    Operatore::Chiedi({titolo,
                       QStringLiteral("Impossibile stampare. E' necessario installare almento una stampante nel sistema"),
                       QMessageBox::Critical});
    return true;
}

void frmPrincipale::ImpostaStampante()
{
    // The dialog is built on m_stampa, the object from which the receipt later reads DeviceName()
    // and Copies().
    frmImpostaStampante dialogo(*m_stampa, this);
    dialogo.exec();
}

void frmPrincipale::StampaCedolinoPeriodicoFaxModem()
{
    const QString routine = QStringLiteral("StampaCedolinoPeriodicoFaxModem> ");
    if (NessunaStampante(routine))
        return;
    // Cancel leaves before anything is logged or printed. The other two answers both print and
    // differ just in the flag below.
    const auto solo = Operatore::Chiedi(
        {titolo, QStringLiteral("Stampare il cedolino solo per gli ultimi documenti elaborati ('Si' scelta consigliata)?"),
         QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel});
    if (solo == QMessageBox::Cancel)
        return;
    // Yes gives false and No gives true: the receipt is limited to the latest documents unless the
    // operator declines that.
    const bool blnIgnoraMarcatura = solo == QMessageBox::No;
    Log(routine + QStringLiteral("Stampa cedolino periodico richiesta dall'utente"), lgmInformazione);
    // The name starts as the current printer of m_stampa. The second question is asked only when
    // the options hold a printer for the receipt, and Yes empties the name, which is how the call
    // below is told to use that one. Copies below 1 count as 1, so 0 still asks for one copy.
    QString stampante = m_stampa->DeviceName();
    if (!udtSettaggi.StampanteCedPeriodico.isEmpty()
        && Operatore::Chiedi({titolo,
                              QStringLiteral("Stampare il cedolino periodico sulla stampante impostata per gli stessi "
                                             "nel pannello delle opzioni?"),
                              QMessageBox::Question, QMessageBox::Yes | QMessageBox::No})
            == QMessageBox::Yes)
        stampante.clear();
    // the copies go into the one job
    const bool blnStampaOk =
        mobjctVelmora->ProprietaFax()->StampaCedoliniPeriodico(stampante, blnIgnoraMarcatura, qMax(1, m_stampa->Copies()));
    // False doesn't tell a printing failure from having nothing to print, so the warning is worded
    // for both.
    if (blnStampaOk) {
        Log(routine + QStringLiteral("La stampa cedolino periodico richiesta dall'utente è andata a buon fine"),
            lgmInformazione);
        return;
    }
    Operatore::Chiedi({titolo,
                       QStringLiteral("La stampa del cedolino periodico non è andata a buon fine. E' possibile che non "
                                      "vi siano documenti di cui stampare il riepilogo"),
                       QMessageBox::Warning});
    Log(routine + QStringLiteral("La stampa cedolino periodico richiesta dall'utente non è andata a buon fine"),
        lgmAvviso);
}

void frmPrincipale::StampaInformazioniStampanti()
{
    const QString routine = QStringLiteral("StampaInformazioniStampanti> ");
    if (NessunaStampante(routine))
        return;
    std::vector<RapportoStampanti::Voce> stampanti;
    // With no printer information object the list stays empty and the report is still run.
    if (ObjInfoStampanti* info = mobjctVelmora->ProprietaStampa()->ObjectInfoStampanti())
        for (const auto& s : info->ListaStampanti())
            stampanti.push_back({s->Description(), s->PrinterName(), s->PortName(), s->DescrizioneStatoStampante(),
                                 s->Jobs(), s->ShareName(), s->Comment()});
    // A positive result is the error number, so 5 is logged as Errore Stampante: '5'; zero takes
    // the success path.
    const long errore = RapportoStampanti::Stampa(*m_stampa, stampanti);
    if (errore > 0) {
        Log(routine + QStringLiteral("Esce. Errore Stampante: '%1'").arg(errore), lgmErrore);
        return;
    }
    Log(routine + QStringLiteral("Stampa informazioni stampanti completata con successo"), lgmInformazione);
}
