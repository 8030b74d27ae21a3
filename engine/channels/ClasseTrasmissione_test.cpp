/*
 * Checks which transmission class a fax gets from the modem's chosen class and its Class 1 and
 * Class 2.0 abilities, set anew with each next attempt time.
 */
#include "engine/channels/testsupport/ProvaDatiFax.h"
#include "engine/queues/testsupport/ProvaListaFax.h"

#include <gtest/gtest.h>

TEST(ClasseTrasmissione, SceltaAdOgniProssimoTentativo)
{
    struct Caso { const char* nome; qint32 scelta, class1, class20; QList<qint32> attese; };
    const Caso casi[] = {
        {"Class 1 e 2.0", 1, 1, 1, {3, 1, 3}},
        {"solo Class 1", 1, 1, 0, {1, 1, 1}},
        {"Class 2", 2, 0, 1, {2, 2, 2}},
        {"solo Class 2.0", 3, 0, 1, {3, 3, 3}},
        {"nessun modem", 0, 0, 0, {0, 0, 0}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        MotoreFaxProva m;
        m.modem->classe = c.scelta;
        m.modem->class1 = c.class1;
        m.modem->class20 = c.class20;
        CDatiFaxModem& dati = *m.NuovoFax(QStringLiteral("1"))->DatiFaxModem();
        // No class is set until the first attempt time is given.
        EXPECT_EQ(dati.ClasseTrasmissione(), 0);
        QList<qint32> classi;
        for (int i = 0; i < 3; ++i) {
            // Each new time triggers a choice: a modem with both abilities alternates 3, 1, 3, the
            // others repeat one value.
            ProvaDatiFax::setProssimoTentativoInvio(dati, VbDate::Now().addSeconds(60 * i));
            classi << dati.ClasseTrasmissione();
        }
        EXPECT_EQ(classi, c.attese);
    }
}
