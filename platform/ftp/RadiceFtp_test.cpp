#include "platform/ftp/RadiceFtp.h"

#include "common/Percorsi.h"
#include "common/testsupport/CartellaTemporanea.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// A name straight under the root is its root as the full walk of the root gives it, whatever lies on the
// root's way: links, a link that dangles or loops, a root that is not there.
TEST(RadiceFtp, UnNomeNellaRootComeColCamminoIntero)
{
    CartellaTemporanea c;
    QDir(c.path()).mkpath(QStringLiteral("vera/root"));
    QFile::link(c.file(QStringLiteral("vera")), c.file(QStringLiteral("link")));
    QFile::link(c.file(QStringLiteral("manca")), c.file(QStringLiteral("pendente")));
    QFile::link(c.file(QStringLiteral("anello")), c.file(QStringLiteral("anello")));
    struct Caso { const char* root; bool trovata; };
    const Caso casi[] = {
        {"vera/root", true},
        {"vera//root/", true},
        {"link/root", true},
        {"vera/../vera/root", true},
        {"pendente/root", false},
        {"anello/root", true},
        {"assente/root", true},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.root);
        const QString root = c.file(QString::fromLatin1(caso.root));
        const auto camminata = Percorsi::Unisci(root, QStringLiteral("."));
        const auto reale = RadiceFtp::Reale(root, QStringLiteral("/nuovo.evl"));
        ASSERT_EQ(reale.has_value(), caso.trovata);
        ASSERT_EQ(camminata.has_value(), caso.trovata);
        if (caso.trovata) {
            EXPECT_EQ(*reale, *camminata + QStringLiteral("/nuovo.evl"));
        }
    }
}
