#include "engine/document/CorpiDocumento.h"

#include "common/Cp1252.h"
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

// The bodies read straight from the bytes are the list-text reader's and writer's: each record read as items,
// its label and value written back, the value through the line's rules; every byte, every record form.
TEST(CorpiDocumento, ICorpiDaiByteSonoQuelliDelLettoreDiTesto)
{
    QList<QByteArray> valori = {"uno", "  blanchi  ", "", "a^b", "\x01XA", "[%$F01]testo[%$OAS]", "[%$SPC", "x[%$OAN]^\x01"};
    for (int b = 1; b < 256; ++b)
        if (b != '\r')
            valori << QByteArray("a") + char(b) + "b";
    QList<QByteArray> righe;
    for (const QByteArray& v : valori) {
        righe << "\"Riga\",\"" + v + "\"";
        righe << "Riga senza virgolette ," + v + " ,\"altro\"";
        righe << "\"Ri\"ga\" x,\"" + v;
    }
    QByteArray file = "\"Tipo documento\",2\r\n";
    QByteArray attesoOriginale[2], attesoImmagine;
    for (const char* sezione : {"Originale", "Immagine"}) {
        file += QByteArray("\"x\",\"[InizioFormato") + sezione + "]\"\r\n";
        for (const QByteArray& riga : righe) {
            file += riga + "\r\n";
            if (qstrcmp(sezione, "Originale") != 0)
                continue;
            const auto voci = ListaTesto::LeggiRiga(Cp1252::decode(riga));
            for (const bool zebra : {false, true})
                attesoOriginale[zebra] += ListaTesto::Scrittore()
                                              .testo(voci.at(0).testo())
                                              .testo(CorpiDocumento::ValoreOriginale(voci.at(1).testo(), zebra, nullptr))
                                              .riga();
            attesoImmagine += ListaTesto::Scrittore()
                                  .testo(voci.at(0).testo())
                                  .testo(CorpiDocumento::ValoreImmagine(voci.at(1).testo(), nullptr))
                                  .riga();
        }
        file += QByteArray("x,[FineFormato") + sezione + "]\r\n";
    }
    EXPECT_EQ(CorpiDocumento::CorpoOriginale(file, QStringLiteral("Ufficio"), nullptr), attesoOriginale[0]);
    EXPECT_EQ(CorpiDocumento::CorpoOriginale(file, QStringLiteral("Zebra 1"), nullptr), attesoOriginale[1]);
    EXPECT_EQ(CorpiDocumento::CorpoImmagine(file, nullptr), attesoImmagine);
    // a record of one item before the section ends the reading as the reader does
    EXPECT_THROW(CorpiDocumento::CorpoOriginale("solo\r\n" + file, QStringLiteral("Ufficio"), nullptr), VelmoraError);
}

} // namespace
