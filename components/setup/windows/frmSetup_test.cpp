/*
 * Drives the installation window from outside while ObjVlSetup::ShowSetup waits in its modal loop.
 * Each test queues its steps in a Passi before that call, and the timer inside Passi runs them
 * from within the loop. The steps share the test's local variables by reference: the window
 * pointer found by the first step serves the later ones, and texts collected on the way are
 * compared afterwards. The queue must therefore be built before ShowSetup is called, and a test
 * that leaves the window open would hang but for the deadline in Passi.
 */
#include "components/setup/windows/frmSetup.h"

#include "common/VelmoraError.h"
#include "components/setup/ObjVlSetup.h"
#include "components/setup/testsupport/ArchivioDiProva.h"
#include "engine/document/testsupport/TaglioDiProva.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

// Steps run one after the other while a modal window waits, each until it answers true (at most 20 s in all).
class Passi {
public:
    // The timer starts here but can fire only once an event loop runs, so the first step runs
    // inside the modal loop opened later. The deadline counts from construction, not from the
    // first step.
    explicit Passi(std::deque<std::function<bool()>> passi) : m_passi(std::move(passi))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_scadenza.hasExpired()) {
                m_timer.stop();
                ADD_FAILURE() << "passo non concluso, ne restavano " << m_passi.size();
                // the dialogs opened over the window first, so that no nested loop is left waiting
                while (QWidget* modale = QApplication::activeModalWidget()) {
                    // The loop stops at the setup window because close() has no effect on it; the
                    // only way out from here is its Annulla button, clicked below so that
                    // ShowSetup can return and the test can fail normally.
                    if (qobject_cast<frmSetup*>(modale))
                        break;
                    modale->close();
                    QApplication::processEvents();
                }
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* f = qobject_cast<frmSetup*>(w))
                        f->cmdAnnulla->click();
                return;
            }
            // At most one step runs per tick. A step that answers false stays at the head and is
            // tried again about 10 ms later, which is how the tests wait for a window or a text to
            // appear. The check for an empty queue is needed because the timer goes on after the
            // last step.
            if (!m_passi.empty() && m_passi.front()())
                m_passi.pop_front();
        });
        m_timer.start();
    }
    bool Finiti() const { return m_passi.empty(); }

private:
    std::deque<std::function<bool()>> m_passi;
    QDeadlineTimer m_scadenza{20000};
    // Declared last and so destroyed first: the handler, which captures this, can't fire once the
    // queue and the deadline are gone.
    QTimer m_timer;
};

// The first visible top-level widget of type T, or null when there is none. Steps poll it until
// the window they expect has opened; a hidden window is not found.
template <typename T>
T* Visibile()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// The folder typed into the folder chooser, then accepted (a selection made in code is lost while the name field has
// the focus).
void Digita(QFileDialog& scelta, const QString& cartella)
{
    // This field exists only in the chooser that Qt draws with its own widgets, so the helper
    // depends on that kind of dialog being in use.
    scelta.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(cartella);
    // QFileDialog declares accept() protected while QDialog has it public, hence the cast. The
    // call is virtual, so the chooser's own accept() still runs and takes the typed folder.
    static_cast<QDialog&>(scelta).accept();
}

// The open message box: its text, then Ok (or the button given).
bool Rispondi(QString& testo, QMessageBox::StandardButton pulsante = QMessageBox::Ok)
{
    // False while something other than a message box is the active modal window, so that a step
    // returning this result is repeated until the box appears. The box must offer the requested
    // button, since button() returns null for one it lacks.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return false;
    testo = box->text();
    box->button(pulsante)->click();
    return true;
}

// The direct children only, in display order, with " [x]" after the ticked ones. A partly ticked
// item gets no mark, just like an unticked one.
QStringList Testi(const QTreeWidgetItem* voce)
{
    QStringList testi;
    for (int i = 0; i < voce->childCount(); ++i)
        testi << voce->child(i)->text(0) + (voce->child(i)->checkState(0) == Qt::Checked ? QStringLiteral(" [x]") : QString());
    return testi;
}

// The invisible root has the top-level items as its children, so one function serves both a whole
// widget and a single branch.
QStringList Lista(const QTreeWidget* lista)
{
    return Testi(lista->invisibleRootItem());
}

// Keeps a picture of the window as a PNG in the build folder's test-output; nothing is compared
// with it.
void Schermata(QWidget* finestra, const char* nome)
{
    const QString cartella = QStringLiteral(VELMORA_BUILDDIR "/test-output");
    QDir().mkpath(cartella);
    finestra->grab().save(cartella + QLatin1Char('/') + QString::fromLatin1(nome) + QStringLiteral(".png"));
}

} // namespace

TEST(frmSetup, SuUnaCartellaNuovaInstallaLaSceltaStandardEIlMotoreTrovaIlFrontespizio)
{
    ArchivioDiProva macchina;
    TaglioDiProva p;
    CartellaTemporanea cd;
    ArchivioDiProva::Scrivi(cd.path());
    // With the source set, the window finds the archive without the operator: the steps below
    // expect its folder already in the text field and never open the chooser.
    macchina.Sorgente(cd.path());
    frmSetup* f = nullptr;
    QStringList albero;
    QStringList lista;
    Passi passi({
        [&] { return (f = Visibile<frmSetup>()) != nullptr; },
        [&] {
            // searching: the buttons wait
            EXPECT_FALSE(f->cmdInstalla->isEnabled());
            return true;
        },
        [&] { return f->lblMessaggi->text() == QStringLiteral("Seleziona le immagini da installare"); },
        [&] {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Installazione di Velmora 5"));
            EXPECT_EQ(f->lblInstallazione->text(), QStringLiteral("Velmora 5"));
            EXPECT_EQ(f->txtPercorsoFileZip->text(), cd.path() + QStringLiteral("/Immagini Documenti"));
            // The root comes first and its children follow, which gives the six entries compared
            // after the window has closed.
            albero = Lista(f->TreeView);
            albero += Testi(f->TreeView->topLevelItem(0));
            EXPECT_TRUE(f->TreeView->topLevelItem(0)->isExpanded());
            lista = Lista(f->ListView);
            // neither the close box nor Esc closes it
            f->close();
            // Esc reaches a dialog through reject() and close() through closeEvent(), so both of
            // the window's overrides are exercised.
            QTest::keyClick(f, Qt::Key_Escape);
            EXPECT_TRUE(f->isVisible());
            // the first folder does not collapse
            f->TreeView->topLevelItem(0)->setExpanded(false);
            EXPECT_TRUE(f->TreeView->topLevelItem(0)->isExpanded());
            Schermata(f, "frmSetup elenco");
            // The last step: a complete installation closes the window, and that lets ShowSetup
            // return.
            f->cmdInstalla->click();
            return true;
        },
    });
    // The folder is passed with a trailing slash here and without one in the next test, so both
    // forms are covered.
    ObjVlSetup().ShowSetup(p.cartella.path() + u'/', QStringLiteral("Velmora 5"));
    ASSERT_TRUE(passi.Finiti());
    // FirmeEmail and Loghi carry no mark: the standard choice leaves them out.
    EXPECT_EQ(albero, (QStringList{"Immagini Documenti [x]", "FirmeEmail", "Frontespizio Standard [x]", "Loghi",
                                   "Pagine Bianche [x]", "Pagine Bianche_Bassa Risoluzione [x]"}));
    EXPECT_EQ(lista, QStringList{"FORMATI.MDB [x]"});
    // One file from a ticked subfolder and one from the archive's main folder, because the tree
    // and the list select them separately.
    EXPECT_TRUE(QFileInfo::exists(p.cartella.file(QStringLiteral("Immagini Documenti/Pagine Bianche/A4.bmp"))));
    EXPECT_TRUE(QFileInfo::exists(p.cartella.file(QStringLiteral("Immagini Documenti/FORMATI.MDB"))));

    // the cover page went where the engine takes it
    ObjDocumento* d = p.Fax(QStringLiteral("70"), 0, true);
    ASSERT_NE(d, nullptr);
    TaglioDiProva::Corpo(*d, {QStringLiteral("riga")});
    d->Pagine()->CreaPagine();
    // Two pages for a single line of body: the cover, checked next as page 0, and the page with
    // the text.
    ASSERT_EQ(d->Pagine()->CountPagine(), 2);
    EXPECT_TRUE(d->Pagine()->ItemPagina(0)->Copertina());
}

TEST(frmSetup, LaCartellaSceltaDallOperatore)
{
    ArchivioDiProva macchina;
    CartellaTemporanea dati;
    CartellaTemporanea cd;
    const QString archivio = ArchivioDiProva::Scrivi(cd.path());
    frmSetup* f = nullptr;
    QString avviso;
    // No source is set in this test, so the window ends its search without an archive and enables
    // the folder button for the operator.
    Passi passi({
        [&] { return (f = Visibile<frmSetup>()) && f->cmbPercorsoFileZip->isEnabled(); },
        [&] {
            EXPECT_EQ(f->lblMessaggi->text(), QStringLiteral("Selezionare il percorso contenete il file 'Immagini Documenti.zip'"));
            // Posted instead of clicked directly: the click doesn't return until the chooser
            // closes, so a direct call would keep this step at the head of the queue and the next
            // one, which answers the chooser, would never get its turn.
            QTimer::singleShot(0, f->cmbPercorsoFileZip, &QPushButton::click);
            return true;
        },
        // cancelled: nothing listed, nothing said
        [&] {
            auto* scelta = Visibile<QFileDialog>();
            if (scelta)
                scelta->reject();
            return scelta != nullptr;
        },
        [&] {
            EXPECT_EQ(f->TreeView->topLevelItemCount(), 0);
            // With the setup window itself as the active modal widget, no message box has been
            // opened by the cancelled choice.
            EXPECT_EQ(QApplication::activeModalWidget(), f);
            QTimer::singleShot(0, f->cmbPercorsoFileZip, &QPushButton::click);
            return true;
        },
        // a folder without the archive
        [&] {
            auto* scelta = Visibile<QFileDialog>();
            if (scelta) {
                Digita(*scelta, cd.path());
            }
            return scelta != nullptr;
        },
        [&] { return Rispondi(avviso); },
        [&] {
            EXPECT_EQ(avviso, QStringLiteral("Impossbile trovare il file 'Immagini Documenti.zip' nel percorso specificato"));
            QTimer::singleShot(0, f->cmbPercorsoFileZip, &QPushButton::click);
            return true;
        },
        [&] {
            auto* scelta = Visibile<QFileDialog>();
            if (scelta) {
                // The folder returned by Scrivi holds the archive, while its parent area cd.path()
                // was refused above.
                Digita(*scelta, archivio);
            }
            return scelta != nullptr;
        },
        [&] { return f->TreeView->topLevelItemCount() == 1; },
        [&] {
            // the operator unticks the formats database and ticks the logos' folder
            QTreeWidgetItem* formati = f->ListView->topLevelItem(0);
            formati->setCheckState(0, Qt::Unchecked);
            // Index 2 follows the order seen in the first test: FirmeEmail 0, Frontespizio
            // Standard 1, Loghi 2.
            QTreeWidgetItem* loghi = f->TreeView->topLevelItem(0)->child(2);
            EXPECT_EQ(loghi->text(0), QStringLiteral("Loghi"));
            loghi->setCheckState(0, Qt::Checked);
            // Ticking the folder also switches the list to it, with its file ticked; the formats
            // database is no longer among the rows.
            EXPECT_EQ(Lista(f->ListView), QStringList{"Logo.bmp [x]"});
            f->cmdAnnulla->click();
            return true;
        },
    });
    ObjVlSetup().ShowSetup(dati.path(), QStringLiteral("Velmora 5"));
    EXPECT_TRUE(passi.Finiti());
    // cancelled: nothing installed
    EXPECT_TRUE(QDir(dati.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(frmSetup, CartellaDelProgrammaMancanteNonApreLaFinestra)
{
    ArchivioDiProva macchina;
    CartellaTemporanea c;
    Passi chiudi({[] {
        frmSetup* f = Visibile<frmSetup>();
        if (f && f->cmdAnnulla->isEnabled())
            f->cmdAnnulla->click();
        // Visibility has to be read in the same pass as the click. On the next tick Visibile would
        // skip the hidden window and return null, and the step could never finish.
        return f && !f->isVisible();
    }});
    ObjVlSetup().ShowSetup(c.path(), QStringLiteral("Velmora 5"));
    ASSERT_TRUE(chiudi.Finiti());
    try {
        // No steps are queued for this call, because it must throw before any window opens.
        ObjVlSetup().ShowSetup(c.file(QStringLiteral("manca")), QStringLiteral("Altro"));
        FAIL();
    } catch (const VelmoraError& errore) {
        EXPECT_EQ(errore.Number(), 76);
        // the name of the call before: this one's is written after the folder
        EXPECT_EQ(errore.Source(), QStringLiteral("Velmora 5"));
    }
    EXPECT_EQ(Visibile<frmSetup>(), nullptr);
    EXPECT_EQ(ObjVlSetup().Versione(), QStringLiteral("01.00.00"));
}
