/*
 * Sets the tools of the main window's command bar from the shared settings, the engine's queues
 * and the presence of the FTP components. The work is a list of steps handed to
 * GestioneErrori::EseguiPassi, and the layout is recalculated in the last one, after the changes
 * of visibility it has to take into account. The steps read mobjVelmora without testing it, so the
 * engine object must exist before the call.
 */
#include "console/startup/ConfiguraLayout.h"

#include "common/Italiano.h"
#include "console/mainwindow/frmPrincipale.h"
#include "components/ftpserver/objFTPServer.h"
#include "console/startup/ApplicaSettaggiAlServer.h"
#include "console/startup/Comuni.h"
#include "console/startup/FinestreComuni.h"
#include "console/startup/GestioneErrori.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"

#include <stdexcept>

namespace {

// Does not return null: an unknown key throws with the key in the message, so callers use the
// result without a test.
QAction* Strumento(const actbarMDI& barra, const char* chiave)
{
    QAction* strumento = barra.Strumento(QString::fromLatin1(chiave));
    if (!strumento)
        throw std::runtime_error(std::string("Strumento '") + chiave + "' non trovato");
    return strumento;
}

void Mostra(const actbarMDI& barra, std::initializer_list<const char*> chiavi)
{
    // Tools are shown one by one, so those listed before an unknown key are already visible when
    // the exception leaves.
    for (const char* chiave : chiavi)
        Strumento(barra, chiave)->setVisible(true);
}

void Annulla(const actbarMDI& barra, const char* chiave, bool abilitato)
{
    QAction* strumento = Strumento(barra, chiave);
    strumento->setVisible(true);
    strumento->setChecked(false);
    strumento->setEnabled(abilitato);
}

} // namespace

void ConfiguraLayout()
{
    frmPrincipale* principale = frmPrincipale::Istanza();
    // Without a main window there is no bar to set, and the dereference that follows would fail.
    if (!principale)
        return;
    const actbarMDI& barra = *principale->actbar;
    const auto monitorMostrato = [&barra] { return Strumento(barra, "tMonitor")->isChecked(); };
    // These lambdas look at the queues when a step calls them, not here, so the state is the one
    // at the time of the step.
    const auto faxInTrasmissione = [] { return mobjVelmora->ListaFax()->FaxInTrasm()->CountDocumenti() > 0; };
    const auto emailInTrasmissione = [] { return mobjVelmora->ListaEmail()->EmailInTrasm()->CountDocumenti() > 0; };
    const auto emailInAttesaPdf = [] { return mobjVelmora->ListaEmail()->EmailInAttesaPdf()->CountDocumenti() > 0; };
    // The steps capture local variables by reference, so they have to be finished when this
    // function returns.
    GestioneErrori::EseguiPassi(
        QStringLiteral("Comuni"), QStringLiteral("ConfiguraLayout"),
        {[&] {
             for (const char* chiave : {"tbcStampe", "tbcFax", "tbcEmail"})
                 principale->actbar->setGruppoVisibile(QString::fromUtf8(chiave), true);
         },
         [&] { Mostra(barra, {"tServizioStampe", "tServizioFaxModem", "tServizioEmail", "tServizioNotifica"}); },
         [&] { Annulla(barra, "tAnnullaStampa32", false); },
         [&] { Annulla(barra, "tAnnullaStampa16", false); },
         [&] { Annulla(barra, "tAnnullaFaxModem32", faxInTrasmissione()); },
         [&] { Annulla(barra, "tAnnullaFaxModem16", faxInTrasmissione()); },
         [&] { Annulla(barra, "tAnnullaEmail32", emailInTrasmissione()); },
         [&] { Annulla(barra, "tAnnullaEmail16", emailInTrasmissione()); },
         [&] { Annulla(barra, "tAnnullaPDF32", emailInAttesaPdf()); },
         [&] { Annulla(barra, "tAnnullaPDF16", emailInAttesaPdf()); },
         [&] { Mostra(barra, {"tStampaCedolinoPeriodicoFaxModem"}); },
         [&] { Strumento(barra, "tFaxInConferma")->setVisible(udtSettaggi.SoloImmagini); },
         [&] { Mostra(barra, {"tStoricoDocumentiFax", "tStoricoDocumentiEmail"}); },
         [&] {
             // While a web update runs, its two tools keep the state they have. The QPointer
             // becomes null by itself once the update object is destroyed, and a later call then
             // sets them again.
             if (mobjNovendo)
                 return;
             // A customer code that is empty after trimming counts as missing and disables both
             // tools.
             const bool sigla = !Italiano::Trim(udtSettaggi.WebUpdateSiglaCliente).isEmpty();
             Strumento(barra, "tNovendo16")->setEnabled(sigla);
             Strumento(barra, "tNovendo32")->setEnabled(sigla);
         },
         [&] {
             QAction* client = Strumento(barra, "tServizioFTPClient");
             if (!mobjFTPClientServer) {
                 client->setVisible(false);
                 client->setChecked(false);
                 Strumento(barra, "tLogTravasio")->setVisible(false);
             } else if (udtSettaggi.FTPHost.isEmpty()) {
                 // The component exists but has no host to reach: the tool is unticked without
                 // being hidden, and the monitor gets the reason.
                 client->setChecked(false);
                 TestoMonitorFTP(QStringLiteral("Servizio FTP client disattivato. Indirizzo 'Host' non impostato"));
             } else {
                 client->setChecked(true);
                 TestoMonitorFTP(QStringLiteral("Servizio FTP client attivato"));
             }
         },
         [&] {
             QAction* server = Strumento(barra, "tServizioFTPServer");
             if (!mobjFTPServer) {
                 server->setVisible(false);
                 server->setChecked(false);
             } else if (const char* mancante = ImpostazioneServerFtpMancante(udtSettaggi)) {
                 // The pointer tested in the condition is also the message: null means that
                 // nothing is missing, otherwise it is the text for the monitor.
                 server->setChecked(false);
                 // Unticking the tool does not act on the component, so the server is told to stop
                 // explicitly. The branch below only ticks the tool and writes to the monitor; it
                 // does not start the server.
                 mobjFTPServer->setStatus(fssStop);
                 TestoMonitorFTP(QString::fromUtf8(mancante));
             } else {
                 server->setChecked(true);
                 TestoMonitorFTP(QStringLiteral("Servizio FTP server attivato"));
             }
         },
         [&] {
             if (monitorMostrato())
                 principale->Monitor()->ConfiguraMonitor();
         },
         [&] { principale->actbar->RecalcLayout(); }});
}
