/*
 * Checks how a queue of the print list finds its documents by key and in which order it walks
 * them. Documents enter and leave through the document list, and the queue is then read with
 * position, digit and id keys. The last test exercises the key type alone, without a queue.
 */
#include "engine/queues/ColCodaDocumenti.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "engine/document/testsupport/ProvaDocumenti.h"

#include <gtest/gtest.h>

namespace {

class Coda : public ::testing::Test {
protected:
    // The order of these members matters: Prepara needs the folder and the engine, and the queue
    // is fetched from the engine it has prepared.
    CartellaTemporanea cartella;
    ObjVelmora engine;
    ColListaDocumenti& lista = ProvaDocumenti::Prepara(engine, cartella.path());
    ColStampeInCoda& coda = *ProvaDocumenti::ListaStampe(engine).StampeInCoda();

    void Aggiungi(std::initializer_list<const char*> ids)
    {
        for (const char* id : ids) {
            auto d = std::make_shared<ObjDocumento>();
            ProvaDocumenti::setIdDocumento(*d, QString::fromLatin1(id));
            ProvaDocumenti::setTipoDocumento(*d, vltdStampa);
            ProvaDocumenti::AddDocumento(lista, d, false);
        }
        ProvaObjVelmora::setServerOccupato(engine, false);
    }
    QString Id(const ChiaveDocumento& chiave) const
    {
        const ObjDocumento* d = coda.ItemDocumento(chiave);
        return d ? d->IdDocumento() : QStringLiteral("-");
    }
};

TEST_F(Coda, CodaVuota)
{
    EXPECT_EQ(coda.CountDocumenti(), 0);
    EXPECT_FALSE(coda.ExistsDocumento(0));
    EXPECT_EQ(coda.ItemDocumento(0), nullptr);
    EXPECT_EQ(coda.begin(), coda.end());
}

TEST_F(Coda, RegolaDelleChiavi)
{
    Aggiungi({"A", "B", "C"});
    struct Caso {
        ChiaveDocumento chiave;
        const char* atteso;
    };
    // Digits count as a position from 0, so "0" is A and 3 lies past the end. Ids match without
    // regard to case. Forms such as "+1", "01" or "1.0" are neither a position nor a held id.
    const Caso casi[] = {
        {0, "A"},        {"0", "A"},  {2, "C"},    {3, "-"},   {-1, "-"},  {"-1", "-"},  {"abc", "-"},
        {"b", "B"},      {"B", "B"},  {"+1", "-"}, {"01", "-"}, {" 1", "-"}, {"1.0", "-"}, {"1E0", "-"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.chiave.Testo().toStdString());
        EXPECT_EQ(Id(c.chiave), QString::fromLatin1(c.atteso));
        EXPECT_EQ(coda.ExistsDocumento(c.chiave), QString::fromLatin1(c.atteso) != QStringLiteral("-"));
    }
    lista.RemoveDocumento(QStringLiteral("B"));
    EXPECT_EQ(Id(1), QStringLiteral("C"));
    EXPECT_EQ(coda.CountDocumenti(), 2);
}

TEST_F(Coda, IdNumericoRaggiuntoSoloPerPosizione)
{
    // With five documents the text "12" is taken as position 12 and finds nothing, although a
    // document with that id is held. Eight more make thirteen, and position 12 is then L.
    Aggiungi({"A", "12", "B", "C", "D"});
    EXPECT_FALSE(coda.ExistsDocumento(QStringLiteral("12")));
    EXPECT_TRUE(coda.ExistsDocumento(QStringLiteral("A")));
    Aggiungi({"E", "F", "G", "H", "I", "J", "K", "L"});
    EXPECT_EQ(Id(QStringLiteral("12")), QStringLiteral("L"));
}

TEST_F(Coda, PercorreInOrdineDiArrivo)
{
    Aggiungi({"Z", "Y", "X"});
    QStringList ids;
    for (const auto& d : coda)
        ids.append(d->IdDocumento());
    EXPECT_EQ(ids, (QStringList{QStringLiteral("Z"), QStringLiteral("Y"), QStringLiteral("X")}));
}

TEST(ChiaveDocumento, PosizioniDellaListaDocumentiSenzaSegno)
{
    EXPECT_EQ(ChiaveDocumento(QStringLiteral("7")).Posizione(false), 7);
    // The flag allows a minus sign in a text key, though "-0" is refused even then; a key built
    // from a number keeps its sign with the flag off.
    EXPECT_EQ(ChiaveDocumento(QStringLiteral("-3")).Posizione(false), std::nullopt);
    EXPECT_EQ(ChiaveDocumento(QStringLiteral("-3")).Posizione(true), -3);
    EXPECT_EQ(ChiaveDocumento(QStringLiteral("-0")).Posizione(true), std::nullopt);
    EXPECT_EQ(ChiaveDocumento(QStringLiteral("")).Posizione(true), std::nullopt);
    EXPECT_EQ(ChiaveDocumento(-3).Posizione(false), -3);
}

} // namespace
