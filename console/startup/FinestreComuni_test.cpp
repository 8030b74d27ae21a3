/*
 * Tests the shared window routines against a started console with imported documents: opening,
 * reuse, pausing, closing, and the refusal of unknown ids. The fixture starts the console, imports
 * a print and counts visible windows by type; the messages shown to the operator are checked
 * through its domande list. The last test needs no console and covers empty dates and selection
 * counts.
 */
#include "console/startup/FinestreComuni.h"

#include "components/ftpclient/ObjFTPClientServer.h"
#include "console/mainwindow/frmPrincipale.h"
#include "console/startup/Comuni.h"
#include "console/startup/Main.h"
#include "console/startup/testsupport/AmbienteConsole.h"
#include "console/viewers/frmDocumento.h"
#include "console/viewers/frmRapportoTrasmissione.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ObjDocumento.h"
#include "engine/server/ObjVelmora.h"

#include <QFile>
#include <QListView>
#include <QStringListModel>
#include <gtest/gtest.h>

namespace {

// A started console whose engine holds the documents of a print ".evl" of the test data.
class ConsoleConDocumenti : public AmbienteConsole {
public:
    // A constructor cannot use ASSERT, so the outcome goes into ok, which each test must check
    // before touching the engine.
    ConsoleConDocumenti()
    {
        ok = Main({{}, [] { return false; }, {}, [] { return false; }});
        const QString evl = dati.file(QStringLiteral("arrivo.evl"));
        // The import works on a copy in the environment's own data folder, not on the shared test
        // file.
        QFile::copy(QStringLiteral(VELMORA_TESTDATA "/evl/stampa_1.0.0.evl"), evl);
        // The import runs only if the console started. The comma drops its result: what decides is
        // that the list then holds at least one document.
        ok = ok && (mobjVelmora->ImportaFileEvl(evl), mobjVelmora->ListaDocumenti()->CountDocumenti() > 0);
    }
    template <typename Finestra>
    int Aperte() const
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<Finestra*>(w) && w->isVisible() ? 1 : 0;
        return n;
    }
    QAction* Strumento(const char* chiave) const
    {
        return frmPrincipale::Istanza()->actbar->Strumento(QString::fromLatin1(chiave));
    }
    bool ok = false;
};

} // namespace

TEST(FinestreComuni, ApriDocumentoMetteInPausaEApreUnaFinestraPerDocumento)
{
    ConsoleConDocumenti console;
    ASSERT_TRUE(console.ok);
    // Both are set to running first, so that the paused state checked below can only come from
    // ApriDocumento.
    mobjVelmora->setServerInPausa(false);
    mobjFTPClientServer->setServerInPausa(false);
    // Here the position 0 is wanted: it fetches the first document, whose real id is then used for
    // opening.
    const QString id = mobjVelmora->ListaDocumenti()->ItemDocumento(0)->IdDocumento();

    ApriDocumento(id);
    EXPECT_TRUE(mobjVelmora->ServerInPausa());
    EXPECT_TRUE(mobjFTPClientServer->ServerInPausa());
    EXPECT_TRUE(console.Strumento("tPausaServer")->isChecked());
    EXPECT_EQ(console.Strumento("tStatoServer")->toolTip(), QStringLiteral("In pausa"));
    // opened again, the document's window comes forward: a second one would rebuild the pages under it
    ApriDocumento(id);
    EXPECT_EQ(console.Aperte<frmDocumento>(), 1);
    EXPECT_TRUE(DocumentiAperti());
    EXPECT_FALSE(RapportiTrasmissioniFaxAperti());
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* finestra = qobject_cast<frmDocumento*>(w)) {
            EXPECT_EQ(finestra->mobjDocumento->IdDocumento(), id);
        }
    }

    // already paused: the tools are left as they are
    console.Strumento("tPausaServer")->setChecked(false);
    // The tool was unchecked by hand while the engine stayed paused. If PausaServer did its work
    // again, the tool would be checked once more. The document window already open does not stop
    // the report window, as reuse applies to document windows alone.
    ApriRapportoTrasmissioneFaxModem(id);
    EXPECT_FALSE(console.Strumento("tPausaServer")->isChecked());
    EXPECT_TRUE(console.domande.isEmpty());

    // reduction to the tray waits for the documents to close
    frmPrincipale::Istanza()->RiduciAIconaVl();
    // The attempt leaves one message, and the engine is still paused afterwards.
    EXPECT_EQ(console.domande,
              QStringList{QStringLiteral("Prima di riavviare il server è necessario chiudere tutti i documenti")});
    EXPECT_TRUE(mobjVelmora->ServerInPausa());

    ApriDocumento(id);
    ChiudiDocumentiAperti();
    // Lets pending events run before the windows are counted.
    QApplication::processEvents();
    EXPECT_EQ(console.Aperte<frmDocumento>(), 0);
    // Closing goes by window type: the report on the same document stays open until its own
    // routine closes it.
    EXPECT_EQ(console.Aperte<frmRapportoTrasmissioneFax>(), 1);
    EXPECT_FALSE(DocumentiAperti());
    ChiudiRapportiTrasmissioniFaxAperti();
}

TEST(FinestreComuni, IdSconosciutoRifiutatoConUnMessaggio)
{
    ConsoleConDocumenti console;
    ASSERT_TRUE(console.ok);
    // "0" is a position for the engine's list: it names the first document, whose id is another
    for (const char* id : {"NON-ESISTE", "0"}) {
        SCOPED_TRACE(id);
        // Emptied on each pass, so the comparison below sees only the message for this id.
        console.domande.clear();
        ApriRapportoTrasmissioneEmail(QString::fromLatin1(id));
        EXPECT_EQ(console.Aperte<frmRapportoTrasmissioneEmail>(), 0);
        EXPECT_EQ(console.domande,
                  QStringList{QStringLiteral("Il documento '%1' non è presente nella lista dei documenti.").arg(id)});
        // The refusal does not undo the pause, which was made before the id was looked up.
        EXPECT_TRUE(mobjVelmora->ServerInPausa());
    }
}

TEST(FinestreComuni, DateVuoteSelezioniECentratura)
{
    struct Caso {
        const char* nome;
        QVariant valore;
        bool vuota;
    };
    // The first two cases hold no date type, the next two hold the empty date in two different
    // types, and the last two hold real dates.
    const Caso casi[] = {
        {"vuoto", QVariant(), true},
        {"testo", QVariant(QStringLiteral("01/01/2000")), true},
        {"data zero", QVariant::fromValue(NullDate()), true},
        {"30/12/1899", QVariant(QDate(1899, 12, 30)), true},
        {"1 gennaio 2000", QVariant::fromValue(VbDate(QDate(2000, 1, 1))), false},
        {"QDateTime", QVariant(QDateTime(QDate(2000, 1, 1), QTime(10, 0))), false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(IsNullDate(c.valore), c.vuota) << c.nome;

    QStringListModel modello({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    QListView lista;
    // The list has no model yet, and so no selection model: the count must be 0 rather than a
    // crash.
    EXPECT_EQ(NumeroElementiListaSelezionati(&lista), 0);
    lista.setModel(&modello);
    lista.setSelectionMode(QAbstractItemView::MultiSelection);
    EXPECT_EQ(NumeroElementiListaSelezionati(&lista), 0);
    lista.selectionModel()->select(modello.index(0), QItemSelectionModel::Select);
    lista.selectionModel()->select(modello.index(2), QItemSelectionModel::Select);
    // Rows 0 and 2 are selected with a gap between them, so the count is of selected rows, not of
    // the span they cover, which would be 3.
    EXPECT_EQ(NumeroElementiListaSelezionati(&lista), 2);
}
