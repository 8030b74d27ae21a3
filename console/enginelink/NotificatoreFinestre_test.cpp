#include "console/enginelink/NotificatoreFinestre.h"

#include "console/startup/Operatore.h"

#include <gtest/gtest.h>

// The link's messages are the operator's questions: whoever answers them (a test, an unattended run) gets
// each with its title, its text and the icon of its style, and an Ok button.
TEST(NotificatoreFinestre, IMessaggiVannoAllOperatore)
{
    QList<Operatore::Domanda> domande;
    Operatore::setRisponditore([&](const Operatore::Domanda& d) {
        domande << d;
        return QMessageBox::Ok;
    });
    NotificatoreFinestre notificatore;
    const std::pair<Notificatore::Stile, QMessageBox::Icon> casi[] = {{Notificatore::Critico, QMessageBox::Critical},
                                                                     {Notificatore::Esclamativo, QMessageBox::Warning},
                                                                     {Notificatore::Informativo, QMessageBox::Information}};
    for (const auto& [stile, icona] : casi)
        notificatore.Messaggio(QStringLiteral("<b>Documento</b> 'A1'"), stile, QStringLiteral("Velmora 5"));
    Operatore::setRisponditore({});
    ASSERT_EQ(domande.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(domande[i].titolo, QStringLiteral("Velmora 5"));
        EXPECT_EQ(domande[i].testo, QStringLiteral("<b>Documento</b> 'A1'"));
        EXPECT_EQ(domande[i].icona, casi[i].second);
        EXPECT_EQ(domande[i].pulsanti, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}
