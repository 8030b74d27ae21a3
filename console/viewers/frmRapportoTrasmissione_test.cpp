/*
 * Checks the report windows from both ends: through the console's openers, with four documents
 * that do or do not have a report file, and through a window built directly on a path that cannot
 * be read. ScriviRapporto puts the file where the engine looks for it, the openers create the
 * windows, and Documenti::Aperte finds them again. An absent report must leave the box silently
 * empty, while an unreadable one must be reported in the box and in the log.
 */
#include "console/viewers/frmRapportoTrasmissione.h"

#include "console/startup/FinestreComuni.h"
#include "console/viewers/testsupport/Documenti.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/channels/CDatiFaxModem.h"

#include <QFile>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

enum class Rapporto { Presente, Assente };

// The report file of the document, written under the name its channel gives it.
void ScriviRapporto(const Documenti& d, const QString& id, bool fax, Rapporto rapporto)
{
    // The id must be the engine's own: for the email 0E1 the path ends in "/FileDocumenti/Rapporti
    // Email/0E1.ert", for the fax 0F1 in "/FileDocumenti/Rapporti Fax/0F1.frt".
    const QString file = d.m.engine.PercorsoApplicazione() +
                         (fax ? QStringLiteral("/FileDocumenti/Rapporti Fax/") : QStringLiteral("/FileDocumenti/Rapporti Email/")) +
                         id + (fax ? QStringLiteral(".frt") : QStringLiteral(".ert"));
    // The folder is made in both cases, so an absent report lacks just the file.
    QDir().mkpath(QFileInfo(file).path());
    if (rapporto == Rapporto::Presente) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // the system's code page, and text that a rich text box would take for markup
        f.write("{\\rtf1 Consegna a <b>mario</b>: riuscita \xe8 confermata\r\nSeconda riga\r\n");
    }
}

// A report window whose report is a file that opens and fails at its first read, whoever reads it (the engine
// gives no such path of its own: it never names a file outside its folder).
const frmRapportoTrasmissione::Canale kIlleggibile{"frmRapportoTrasmissioneEmail", "Rapporto trasmissione email ",
                                                   [](ObjDocumento&) { return QStringLiteral("/proc/self/mem"); }};
// Derives from the base to reach its protected constructor. kIlleggibile has static storage, as
// the reference kept by the window requires.
struct RapportoIlleggibile : frmRapportoTrasmissione {
    RapportoIlleggibile() : frmRapportoTrasmissione(kIlleggibile) {}
};

} // namespace

TEST(frmRapportoTrasmissione, PresenteOAssente)
{
    Documenti d;
    struct Caso {
        const char* id;
        bool fax;
        Rapporto rapporto;
        const char* testo;
        const char* caption;
    };
    // The expected text shows the conversion: byte \xe8 is read as è, each \r\n becomes one line
    // break, and the rtf and html marks stay literal.
    const Caso casi[] = {
        {"E1", false, Rapporto::Presente,
         "{\\rtf1 Consegna a <b>mario</b>: riuscita è confermata\nSeconda riga\n", "Rapporto trasmissione email 0E1 - "},
        {"E2", false, Rapporto::Assente, "", "Rapporto trasmissione email 0E2 - "},
        {"F1", true, Rapporto::Presente,
         "{\\rtf1 Consegna a <b>mario</b>: riuscita è confermata\nSeconda riga\n", "Rapporto trasmissione fax 0F1 - "},
        {"F2", true, Rapporto::Assente, "", "Rapporto trasmissione fax 0F2 - "},
    };
    for (const Caso& c : casi) {
        const QString id = QString::fromLatin1(c.id);
        d.m.Importa(c.fax ? MotoreListe::Fax(id) : MotoreListe::Email(id));
        // Imported as E1, the document is known to the engine as 0E1, so the report file and the
        // openers take the longer form.
        ScriviRapporto(d, QLatin1Char('0') + id, c.fax, c.rapporto);
    }
    // all open at once, each on its own document
    for (const Caso& c : casi) {
        const QString id = QStringLiteral("0") + QLatin1String(c.id);
        if (c.fax)
            ApriRapportoTrasmissioneFaxModem(id);
        else
            ApriRapportoTrasmissioneEmail(id);
    }
    QList<frmRapportoTrasmissione*> aperte = Documenti::Aperte<frmRapportoTrasmissione>();
    ASSERT_EQ(aperte.size(), int(std::size(casi)));
    // Windows are matched by caption and not by their place in the list. The caption contains the
    // document's id, so it picks out one window.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.id);
        const QString caption = QString::fromUtf8(c.caption) + QStringLiteral("Documento di prova");
        frmRapportoTrasmissione* f = nullptr;
        for (frmRapportoTrasmissione* aperta : aperte)
            if (aperta->windowTitle() == caption)
                f = aperta;
        ASSERT_NE(f, nullptr) << caption.toStdString();
        EXPECT_EQ(f->rtbRapportoTrasmissione()->toPlainText(), QString::fromUtf8(c.testo));
        EXPECT_TRUE(f->rtbRapportoTrasmissione()->isReadOnly());
        // The placeholder carries the error message, so an empty one shows that a missing file was
        // not treated as a failure.
        EXPECT_EQ(f->rtbRapportoTrasmissione()->placeholderText(), QString());
    }
    // closing one leaves the others and the pause as they were
    EXPECT_TRUE(d.m.engine.ServerInPausa());
    aperte.front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Documenti::Aperte<frmRapportoTrasmissione>().size(), int(std::size(casi)) - 1);
    EXPECT_TRUE(d.m.engine.ServerInPausa());
    // Each function closes the windows of its own channel; the deferred deletes are then delivered
    // here, while the engine still exists.
    ChiudiRapportiTrasmissioniEmailAperti();
    ChiudiRapportiTrasmissioniFaxAperti();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(frmRapportoTrasmissione, IlleggibileSegnalatoConCaptionECentratura)
{
    Documenti d;
    d.m.Importa(MotoreListe::Email(QStringLiteral("E1")));
    // The window lives on the stack but is set to delete itself on close, so this test must not
    // close it.
    RapportoIlleggibile f;
    f.mobjDocumento = d.m.Documento(QStringLiteral("E1"));
    // Starts in the corner, so that the centring done by Form_Load shows as a change of position.
    f.move(0, 0);
    f.Form_Load();
    EXPECT_EQ(f.rtbRapportoTrasmissione()->toPlainText(), QString());
    const QString segnalato = QStringLiteral("Impossibile leggere il rapporto di trasmissione '/proc/self/mem'");
    EXPECT_TRUE(f.rtbRapportoTrasmissione()->placeholderText().startsWith(segnalato));
    // The failure must be logged once, not once by the loader and again by the window.
    EXPECT_EQ(d.m.console.righe.filter(segnalato).size(), 1) << d.m.console.righe.join(u'\n').toStdString();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Rapporto trasmissione email 0E1 - Documento di prova"));
    EXPECT_NE(f.pos(), QPoint(0, 0));
}
