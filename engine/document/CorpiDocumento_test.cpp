#include "engine/document/CorpiDocumento.h"

#include "common/ListaTesto.h"
#include "common/VelmoraError.h"
#include "engine/document/testsupport/FilePrivatoDiProva.h"

#include <gtest/gtest.h>

namespace {

TEST(CorpiDocumento, RigheDelCorpoOriginale)
{
    struct Caso {
        QString valore;
        bool zebra;
        QString atteso;
    };
    const QChar uno(1);
    const Caso casi[] = {
        {QStringLiteral("[%$F01]testo"), false, QStringLiteral("testo")},
        {QStringLiteral("a^b"), false, QStringLiteral("a") + QChar(15) + QStringLiteral("b")},
        {uno + QStringLiteral("XA"), true, QStringLiteral("^XA")},
        {uno + QStringLiteral("XA"), false, uno + QStringLiteral("XA")},
        {QStringLiteral("[%$F123456]x"), false, QStringLiteral("x")},
        {QStringLiteral("[%$F01]a[%$F02]b"), false, QStringLiteral("a[%$F02]b")},
        {QStringLiteral("[%$SPC][%$OAS]"), false, QString()},
        {QStringLiteral("[%$STAMPAF01]x[%$OAN]\f"), false, QStringLiteral("x\f")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valore.toStdString());
        EXPECT_EQ(CorpiDocumento::ValoreOriginale(c.valore, c.zebra, nullptr), c.atteso);
    }
}

TEST(CorpiDocumento, RigheDelCorpoImmagine)
{
    EXPECT_EQ(CorpiDocumento::ValoreImmagine(QStringLiteral("[%$F01]a^b[%$OAS]"), nullptr), QStringLiteral("[%$F01]a^b"));
}

TEST(CorpiDocumento, SezioniDelFilePrivato)
{
    FilePrivatoDiProva file = FilePrivatoDiProva::Comune(2, QStringLiteral("1"));
    file.sezione(QStringLiteral("[InizioFormatoOriginale]"), {QStringLiteral("uno^"), QStringLiteral("[%$F01]")},
                 QStringLiteral("[FineFormatoOriginale]"));
    file.sezione(QStringLiteral("[InizioFormatoImmagine]"), {}, QStringLiteral("[FineFormatoImmagine]"));
    const QByteArray originale = CorpiDocumento::CorpoOriginale(file.bytes(), QStringLiteral("Ufficio"), nullptr);
    EXPECT_EQ(originale, QByteArray("\"Riga 1\",\"uno\x0f\"\r\n\"Riga 2\",\"\"\r\n"));
    EXPECT_TRUE(CorpiDocumento::CorpoImmagine(file.bytes(), nullptr).isEmpty());
    EXPECT_THROW(CorpiDocumento::CorpoImmagine(FilePrivatoDiProva::Comune(2, QStringLiteral("1")).bytes(), nullptr), VelmoraError);
}

} // namespace
