// The main window's command bar: the document counts, the marks at every band opening, the group change.
#include "console/mainwindow/frmPrincipale.h"

#include "components/ftpclient/ObjFTPClientServer.h"
#include "components/ftpserver/objFTPServer.h"
#include "console/startup/Comuni.h"
#include "console/startup/GestioneErrori.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaNotifica.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/ObjVelmora.h"

#include <QToolBox>

namespace {

const QString modulo = QStringLiteral("frmPrincipale");

} // namespace

// Reads the counts from the engine's print, fax and email lists and writes them into the tool
// captions. The monitor's three labels are filled only while tMonitor is marked, so Monitor() is
// not called for a pane that is switched off.
void frmPrincipale::AggiornaBarraApplicazione()
{
    GestioneErrori::EseguiPassi(modulo, QStringLiteral("AggiornaBarraApplicazione"), {[this] {
        ObjVelmora* v = mobjctVelmora;
        if (actbar->Strumento(QStringLiteral("tMonitor"))->isChecked()) {
            Velmora::frmMonitor* monitor = Monitor();
            monitor->lblStampaInCoda->setText(QString::number(v->ListaStampe()->StampeInCoda()->CountDocumenti()));
            monitor->lblFaxInCoda->setText(QString::number(v->ListaFax()->FaxInCoda()->CountDocumenti()));
            monitor->lblEmailInCoda->setText(QString::number(v->ListaEmail()->EmailInCoda()->CountDocumenti()));
        }
        // All fourteen counts are read before any caption changes. Each name must be a tool the
        // bar knows, since the loop uses the result of Strumento() without testing it.
        const std::pair<const char*, qint32> righe[] = {
            {"tStampeInCoda", v->ListaStampe()->StampeInCoda()->CountDocumenti()},
            {"tStampeEffettuate", v->ListaStampe()->StampeEffettuate()->CountDocumenti()},
            {"tStampeRespinte", v->ListaStampe()->StampeRespinte()->CountDocumenti()},
            {"tListaStampeCompleta", v->ListaStampe()->CountDocumenti()},
            {"tFaxInCoda", v->ListaFax()->FaxInCoda()->CountDocumenti()},
            {"tFaxInviati", v->ListaFax()->FaxInviati()->CountDocumenti()},
            {"tFaxRespinti", v->ListaFax()->FaxRespinti()->CountDocumenti()},
            {"tFaxInConferma", v->ListaFax()->FaxInConferma()->CountDocumenti()},
            {"tListaFaxCompleta", v->ListaFax()->CountDocumenti()},
            {"tEmailInCoda", v->ListaEmail()->EmailInCoda()->CountDocumenti()},
            {"tEmailInviate", v->ListaEmail()->EmailInviate()->CountDocumenti()},
            {"tEmailRespinte", v->ListaEmail()->EmailRespinte()->CountDocumenti()},
            {"tEmailInUscita", v->ListaEmail()->EmailInUscita()->CountDocumenti()},
            {"tListaEmailCompleta", v->ListaEmail()->CountDocumenti()},
        };
        for (const auto& [nome, conteggio] : righe) {
            QAction* strumento = actbar->Strumento(QString::fromLatin1(nome));
            // the stored caption is the label: the part before a count already written
            QString etichetta = strumento->property("etichetta").toString();
            // On the first pass the property is empty, so the tool's text is taken as the label
            // and must not carry a count yet. A tool reading "Fax" becomes "Fax (3)" and at the
            // next refresh "Fax (4)", never "Fax (3) (4)". A text set later by setTestoStrumento
            // lasts only until the next refresh, which starts again from the stored label.
            if (etichetta.isEmpty()) {
                etichetta = strumento->text();
                strumento->setProperty("etichetta", etichetta);
            }
            strumento->setText(etichetta + QStringLiteral(" (") + QString::number(conteggio) + QStringLiteral(")"));
        }
        actbar->tbSlide()->update();
    }});
}

// Refuses the SysCustomize band through Cancel, then reads the service marks afresh from the
// engine and the FTP objects, so a state changed elsewhere shows correctly when a band opens.
void frmPrincipale::actbarMDI_BandOpen(const QString& Band, bool& Cancel)
{
    if (Band == QLatin1String("SysCustomize"))
        Cancel = true;
    GestioneErrori::EseguiPassi(modulo, QStringLiteral("actbarMDI_BandOpen"), {[this] {
        // Before the engine is initialized the marks stay as they were. Cancel is already decided
        // above, so this return does not affect it.
        if (!mobjctVelmora->ServerInizializzato())
            return;
        ObjVelmora* v = mobjctVelmora;
        // setChecked() on a QAction emits toggled but not triggered, so placing a mark does not
        // count as a click on the tool.
        const auto segna = [this](const char* nome, bool valore) {
            actbar->Strumento(QString::fromLatin1(nome))->setChecked(valore);
        };
        segna("tPausaServer", v->ServerInPausa());
        segna("tServizioFaxModem", v->ProprietaFax()->ServizioFaxModemAttivo());
        segna("tServizioStampe", v->ProprietaStampa()->ServizioStampaAttivo());
        segna("tServizioNotifica", v->ProprietaNotifica()->ServizioNotificaAttivo());
        segna("tServizioEmail", v->ProprietaEmail()->ServizioEmailAttivo());
        // The FTP objects are optional. Without one, its tool keeps the mark it had.
        if (mobjFTPClientServer)
            segna("tServizioFTPClient", mobjFTPClientServer->ServizioFTPAttivo());
        if (mobjFTPServer)
            segna("tServizioFTPServer", mobjFTPServer->ServizioFTPServerAttivo());
    }});
}

// Runs at every change of group, and hiding the welcome group again does no harm. The log panes
// are refreshed here too, so they are current when the operator moves to another group.
void frmPrincipale::actbarMDI_ChildBandChange(const QString&)
{
    // the welcome group is seen only until the first change of group
    actbar->setGruppoVisibile(QStringLiteral("tbcBenvenuto"), false);
    AggiornaFinestreLog();
}
