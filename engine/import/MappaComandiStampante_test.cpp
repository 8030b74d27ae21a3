#include "engine/import/MappaComandiStampante.h"

#include "common/Cp1252.h"
#include "engine/document/Comuni.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/import/DatiDocumento.h"

#include <gtest/gtest.h>

namespace {

udtDatiDocumento Catalogo(int indice, const QString& valore)
{
    udtDatiDocumento d;
    d.AttivazioneCatalogo[indice] = Comuni::ConvertiComandiCatalogo(valore, true);
    d.DisattivazioneCatalogo[indice] = Comuni::ConvertiComandiCatalogo(valore, false);
    return d;
}

QString Esc(const char* testo)
{
    QString t = QString::fromLatin1(testo);
    t.replace(QLatin1Char('~'), QChar(27));
    t.replace(QLatin1Char('#'), QChar(0x00EF));
    return t;
}

} // namespace

TEST(MappaComandiStampante, CatalogoVuotoCambiaSoloIPassiFissi)
{
    const CComandiCaratteri comandi;
    const udtDatiDocumento vuoto;
    struct Caso { QString riga; QString attesa; };
    const Caso casi[] = {
        {QStringLiteral("[%$DO1]testo[%$DO0]"), QStringLiteral("]%$DO1[testo]%$DO0[")},
        {QStringLiteral("a \bb"), QStringLiteral("ab")},
        {QStringLiteral("a \b\bb"), QStringLiteral("a\bb")},
        {QStringLiteral("a\bb"), QStringLiteral("a\bb")},
        {QStringLiteral("x\ay"), QStringLiteral("xy")},
        {QStringLiteral("\"]%$GR1[\""), QString(QChar(0xF0)) + QStringLiteral("]%$GR1[") + QChar(0xF0)},
        {QString(), QString()},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.riga.toStdString());
        EXPECT_EQ(MappaComandiStampante::EliminaCaratteriUnix(c.riga, vuoto, &comandi), c.attesa);
    }
}

TEST(MappaComandiStampante, SequenzeDelCatalogoDiventanoMarcatori)
{
    const CComandiCaratteri comandi;
    const QString valore = QStringLiteral("27;69;0;0;0;0;0;27;70;0;0;0;0;0;");
    struct Caso { int indice; QString attesa; };
    const Caso casi[] = {
        {0, QStringLiteral("]%$GR1[testo]%$GR0[")},
        {1, QStringLiteral("]%$CM1[testo]%$CM0[")},
        {2, QStringLiteral("]%$DA1[testo]%$DA0[")},
        {3, QStringLiteral("]%$GR1[testo]%$GR0[")},
        {4, QStringLiteral("]%$DO1[testo]%$DO0[")},
        {5, QStringLiteral("testo")},
        {6, QStringLiteral("]%$ST1[testo]%$ST0[")},
        {7, QStringLiteral("]%$IT1[testo]%$IT0[")},
        {8, QStringLiteral("testo")},
        {9, QStringLiteral("]%$QU1[testo]%$QU0[")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.indice);
        const udtDatiDocumento d = Catalogo(c.indice, valore);
        EXPECT_EQ(MappaComandiStampante::EliminaCaratteriUnix(Esc("~E#####testo~F#####"), d, &comandi), c.attesa);
    }
}

TEST(MappaComandiStampante, IlPassoPrecedenteVince)
{
    const CComandiCaratteri comandi;
    udtDatiDocumento d = Catalogo(0, QStringLiteral("27;0;0;0;0;0;0;27;0;0;0;0;0;0"));
    d.AttivazioneCatalogo[1] = Esc("~######") + QStringLiteral("X");
    EXPECT_EQ(MappaComandiStampante::EliminaCaratteriUnix(Esc("~######X"), d, &comandi), QStringLiteral("]%$GR1[X"));
}

TEST(MappaComandiStampante, SenzaComandiLaRigaEVuota)
{
    EXPECT_EQ(MappaComandiStampante::EliminaCaratteriUnix(QStringLiteral("testo"), udtDatiDocumento(), nullptr), QString());
}
