/*
 * Opens, finds and closes the console's document and report windows, and offers small helpers for
 * the status bar, list selections and empty dates. The three open routines share one template: it
 * pauses the engine, looks the document up by id, brings forward a document window that already
 * shows it, and otherwise builds a new one. No list of open windows is kept; the templates search
 * Qt's top-level widgets by type each time. Tools of the main window are reached through its
 * instance, which may be absent.
 */
#include "console/startup/FinestreComuni.h"

#include "components/ftpclient/ObjFTPClientServer.h"
#include "components/log/ObjLogs.h"
#include "console/mainwindow/frmPrincipale.h"
#include "console/startup/Comuni.h"
#include "console/startup/GestioneErrori.h"
#include "console/startup/Operatore.h"
#include "console/viewers/frmDocumento.h"
#include "console/viewers/frmRapportoTrasmissione.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ObjDocumento.h"
#include "engine/server/ObjVelmora.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <type_traits>

namespace {

const QString modulo = QStringLiteral("Comuni");

// Gives null when there is no main window, so callers must test the result.
QAction* Strumento(const QString& chiave)
{
    frmPrincipale* principale = frmPrincipale::Istanza();
    return principale ? principale->actbar->Strumento(chiave) : nullptr;
}

// A document has one page list: a second window on it would rebuild the pages under the first, so a document
// has one window, brought forward when it is opened again. Report windows have no pages: one per opening.
template <typename Finestra>
Finestra* Aperta(const ObjDocumento* documento)
{
    if constexpr (std::is_same_v<Finestra, frmDocumento>) {
        // Only visible windows count: one that was closed but still exists is not brought forward.
        // The match is on the document object itself, not on its id.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* finestra = qobject_cast<frmDocumento*>(w);
                finestra && finestra->isVisible() && finestra->mobjDocumento.data() == documento)
                return finestra;
    }
    return nullptr;
}

template <typename Finestra>
void Apri(const QString& routine, const QString& strIdDocumento)
{
    GestioneErrori::EseguiPassi(modulo, routine, {[&] {
        // The pause comes before the lookup, so an unknown id is refused with the engine already
        // paused.
        if (!PausaServer())
            return;
        ObjDocumento* documento = mobjVelmora->ListaDocumenti()->ItemDocumento(strIdDocumento);
        // a plain number is a position for the list: only the document of that very id will do
        if (!documento || documento->IdDocumento() != strIdDocumento) {
            Operatore::Chiedi({QStringLiteral("Velmora 5"),
                               QStringLiteral("Il documento '%1' non è presente nella lista dei documenti.")
                                   .arg(strIdDocumento),
                               QMessageBox::Warning});
            return;
        }
        if (Finestra* aperta = Aperta<Finestra>(documento)) {
            aperta->raise();
            aperta->activateWindow();
            return;
        }
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        auto* finestra = new Finestra;
        // The document is set before Form_Load runs, and the window is shown only once loading is
        // over.
        finestra->mobjDocumento = documento;
        finestra->Form_Load();
        finestra->show();
        QGuiApplication::restoreOverrideCursor();
    }});
}

template <typename Finestra>
bool Aperte()
{
    const auto finestre = QApplication::topLevelWidgets();
    // A closed window that has not been destroyed yet is hidden, and so does not count as open.
    return std::any_of(finestre.begin(), finestre.end(),
                       [](QWidget* w) { return qobject_cast<Finestra*>(w) && !w->testAttribute(Qt::WA_WState_Hidden); });
}

template <typename Finestra>
void Chiudi()
{
    const auto finestre = QApplication::topLevelWidgets();
    // The walk runs over a copy of the list, from last to first, so windows leaving Qt's own list
    // do not shift the indexes. The result of close() is not looked at: a window that refuses
    // stays open.
    for (qsizetype i = finestre.size() - 1; i >= 0; --i)
        if (auto* finestra = qobject_cast<Finestra*>(finestre[i]))
            finestra->close();
}

} // namespace

// Only exceptions derived from std::exception are caught; anything else passes on to the caller.
// The report takes the window's objectName, so an unnamed window is logged with an empty name.
void Protetto(const QObject& finestra, const char* routine, const std::function<void()>& corpo)
{
    try {
        corpo();
    } catch (const std::exception& errore) {
        GestioneErrori::Segnala(finestra.objectName(), QString::fromLatin1(routine), GestioneErrori::Descrizione(errore));
    }
}

bool PausaServer()
{
    // An engine already paused counts as success, and the FTP client, the log and the tools are
    // left untouched.
    if (mobjVelmora->ServerInPausa())
        return true;
    mobjVelmora->setServerInPausa(true);
    // The state is read back because the engine may decline the pause. The FTP client and the
    // tools change only after this check, so a refusal leaves them as they were.
    if (!mobjVelmora->ServerInPausa())
        return false;
    if (mobjFTPClientServer)
        mobjFTPClientServer->setServerInPausa(true);
    if (mobjLog)
        mobjLog->EventoLog(QStringLiteral("Server in pausa"), lgmInformazione);
    if (frmPrincipale* principale = frmPrincipale::Istanza()) {
        principale->actbar->Strumento(QStringLiteral("tPausaServer"))->setChecked(true);
        principale->actbar->setStatoServer(203, QStringLiteral("In pausa"));
    }
    return true;
}

void AggiornaBarra(const QString& strMessaggio)
{
    if (QAction* messaggi = Strumento(QStringLiteral("tMessaggi")))
        messaggi->setText(strMessaggio);
}

void TestoMonitorFTP(const QString& testo)
{
    QAction* monitor = Strumento(QStringLiteral("tMonitor"));
    // A tool that is not null proves the main window exists, since Strumento got it from there;
    // that is why the instance is used without another test.
    if (monitor && monitor->isChecked())
        frmPrincipale::Istanza()->Monitor()->lblInfoFTP->setText(testo);
}

void ApriDocumento(const QString& strIdDocumento)
{
    Apri<frmDocumento>(QStringLiteral("ApriDocumento"), strIdDocumento);
}

void ApriRapportoTrasmissioneFaxModem(const QString& strIdDocumento)
{
    Apri<frmRapportoTrasmissioneFax>(QStringLiteral("ApriRapportoTrasmissioneFaxModem"), strIdDocumento);
}

void ApriRapportoTrasmissioneEmail(const QString& strIdDocumento)
{
    Apri<frmRapportoTrasmissioneEmail>(QStringLiteral("ApriRapportoTrasmissioneEmail"), strIdDocumento);
}

bool DocumentiAperti()
{
    return Aperte<frmDocumento>();
}

bool RapportiTrasmissioniFaxAperti()
{
    return Aperte<frmRapportoTrasmissioneFax>();
}

bool RapportiTrasmissioniEmailAperti()
{
    return Aperte<frmRapportoTrasmissioneEmail>();
}

void ChiudiDocumentiAperti()
{
    Chiudi<frmDocumento>();
}

void ChiudiRapportiTrasmissioniFaxAperti()
{
    Chiudi<frmRapportoTrasmissioneFax>();
}

void ChiudiRapportiTrasmissioniEmailAperti()
{
    Chiudi<frmRapportoTrasmissioneEmail>();
}

qint32 NumeroElementiListaSelezionati(const QAbstractItemView* lstvw)
{
    // A view without a model has no selection model, and counts as nothing selected.
    if (!lstvw || !lstvw->selectionModel())
        return 0;
    // selectedRows lists only rows selected in all their columns, so a row with just some cells
    // selected is not counted.
    return qint32(lstvw->selectionModel()->selectedRows().size());
}

// The decision goes by the exact type held, with no conversion: the text "01/01/2000" is not a
// date here and gives true. A QDate or QDateTime is first turned into a VbDate, so QDate(1899, 12,
// 30) counts as empty.
bool IsNullDate(const QVariant& Expression)
{
    if (Expression.metaType() == QMetaType::fromType<VbDate>())
        return Expression.value<VbDate>().isZero();
    if (Expression.metaType() == QMetaType::fromType<QDateTime>())
        return VbDate::fromDateTime(Expression.toDateTime()).isZero();
    if (Expression.metaType() == QMetaType::fromType<QDate>())
        return VbDate(Expression.toDate()).isZero();
    return true;
}

// A default-constructed VbDate is the empty date, for which IsNullDate gives true.
VbDate NullDate()
{
    return VbDate();
}
