/*
 * Checks ObjRas with its window in a separate network space: a window closed during a call comes
 * back with the current state, and a read-only entry folder makes the four entry commands fail
 * with one logged line each.
 */
#include "components/dialup/ObjRas.h"

#include "components/dialup/enmRASCS.h"
#include "components/dialup/windows/FDialup.h"
#include "platform/dialup/testsupport/ProvePpp.h"
#include "platform/dialup/testsupport/SpazioDiRete.h"

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/mount.h>

using namespace ProvePpp;

TEST(ObjRasChiamata, LaFinestraChiusaDuranteLaChiamataSiRicaricaNascostaConLoStato)
{
    RICHIEDE_SPAZIO_DI_RETE();
    CreaVoce(QStringLiteral("ufficio"));
    ObjRas ras(ConSostituto());
    FDialup* finestra = ras.VisualizzaFinestraConnessione();
    ASSERT_TRUE(finestra);
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_EQ(finestra->lstEntries()->count(), 1);
    ASSERT_TRUE(ras.DialEntry(QStringLiteral("ufficio"), QString(), QString()));
    // Closing destroys the window once events are processed, so the old pointer must not be used
    // from here on. The call itself goes on, since it belongs to ras.
    finestra->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ras.ConnectionStateCode() == RASCS_Connected; }, 10000));
    QTest::qWait(200);
    FDialup* ricaricata = ras.VisualizzaFinestraConnessione();
    // The new window missed the signals sent before it existed; these texts can reach it through
    // the last reading that ObjRas keeps.
    EXPECT_EQ(ricaricata->PannelloStato(), QStringLiteral("8192 - Connected"));
    EXPECT_EQ(ricaricata->PannelloErrore(), QStringLiteral("0 - Everything Ok. No Error"));
    ras.HagupRasEntry();
}

TEST(ObjRasVoci, UnaCartellaNonScrivibileFaRispondereFalseAiQuattroComandi)
{
    RICHIEDE_SPAZIO_DI_RETE();
    CreaVoce(QStringLiteral("ufficio"));
    const QByteArray cartella = ImpostazioniPpp().CartellaVoci.toLocal8Bit();
    // Remounting with MS_BIND changes the flags of this mount point alone, and needs the folder to
    // be one already; otherwise the call fails and the test stops here.
    ASSERT_EQ(::mount(nullptr, cartella.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
    QStringList righe;
    // The message handler is a plain function pointer, so its lambda can capture nothing and
    // reaches the local list through this static pointer.
    static QStringList* raccolta = nullptr;
    raccolta = &righe;
    const QtMessageHandler prima = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& testo) {
        raccolta->append(testo);
    });
    ObjRas ras(ConSostituto());
    // No dialog answer is queued here: the folder is checked before any dialog opens, otherwise
    // this call would wait for an operator.
    EXPECT_FALSE(ras.CreateRasEntry());
    EXPECT_FALSE(ras.EditRasEntry(QStringLiteral("ufficio")));
    EXPECT_FALSE(ras.DeleteRasEntry(QStringLiteral("ufficio")));
    EXPECT_FALSE(ras.RenameRasEntry(QStringLiteral("ufficio"), QStringLiteral("sede")));
    // Put back before righe goes out of scope, as the handler writes into it.
    qInstallMessageHandler(prima);
    ::mount(nullptr, cartella.constData(), nullptr, MS_REMOUNT | MS_BIND, nullptr);
    ASSERT_EQ(righe.size(), 4);
    for (const char* comando : {"CreateRasEntry", "EditRasEntry", "DeleteRasEntry", "RenameRasEntry"}) {
        EXPECT_TRUE(righe.filter(QLatin1String(comando) + QStringLiteral(" > The Entry Folder Is Not Writable")).size() == 1)
            << comando << ": " << righe.join('\n').toStdString();
    }
    EXPECT_EQ(ras.EnumRasEntries(), QStringLiteral("ufficio"));
}
