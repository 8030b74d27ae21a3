#include "engine/queues/testsupport/ProvaListaFax.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, so a comparison with expected contents fails
// instead of passing by accident.
QByteArray Leggi(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ColFaxInTrasm, FileIfrScrittoUnaVolta)
{
    MotoreFaxProva m;
    // With no lead fax there is no name to give, so the answer is an empty string and a log line.
    EXPECT_EQ(m.Batch().CreaFileIfr(), QString());
    EXPECT_TRUE(m.HaRiga(
        QStringLiteral("CreaFileIfr> Esce. Impossibile creare il file 'ifr'. La lista dei fax in uscita è vuota")));

    // The space inside the number is there to show that it reaches the file unchanged.
    ObjDocumento* a = m.NuovoFax(QStringLiteral("A1"), QStringLiteral("55 51"));
    ObjDocumento* b = m.NuovoFax(QStringLiteral("B2"));
    ASSERT_TRUE(ProvaFaxInTrasm::Aggiungi(m.Batch(), a));
    ASSERT_TRUE(ProvaFaxInTrasm::Aggiungi(m.Batch(), b));
    EXPECT_EQ(m.Batch().PercorsoFileIfr(), m.cartella.file(QStringLiteral("TmpVelSrv")));
    // The lead was added first, so its id, "0A1" with the fixture's leading 0, names the file.
    EXPECT_EQ(m.Batch().CreaFileIfr(), QStringLiteral("0A1.ifr"));
    const QByteArray atteso = "\"Versione file ifr\",\"01.00.00\"\r\n"
                              "\"Prefisso internazionale fax\",\"0039\"\r\n"
                              "\"Prefisso locale fax\",\"051\"\r\n"
                              "\"Numero fax\",\"55 51\"\r\n"
                              "\"Id documento\",\"0A1\"\r\n"
                              "\"Id documento\",\"0B2\"\r\n";
    const QString file = m.cartella.file(QStringLiteral("TmpVelSrv/0A1.ifr"));
    EXPECT_EQ(Leggi(file), atteso);

    // A second call finds the file and leaves it as it is, even after the batch changed.
    ProvaFaxInTrasm::Rimuovi(m.Batch(), QStringLiteral("0B2"));
    EXPECT_FALSE(QFileInfo::exists(file)) << "the lead's file goes with any removal";
    // B2 has left, so the file is written anew with the lead's id alone.
    EXPECT_EQ(m.Batch().CreaFileIfr(), QStringLiteral("0A1.ifr"));
    EXPECT_TRUE(Leggi(file).endsWith("\"Id documento\",\"0A1\"\r\n"));
    EXPECT_FALSE(Leggi(file).contains("0B2"));
    // B2 is back in the batch, but this time the file exists and its old contents stand.
    ASSERT_TRUE(ProvaFaxInTrasm::Aggiungi(m.Batch(), b));
    EXPECT_EQ(m.Batch().CreaFileIfr(), QStringLiteral("0A1.ifr"));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("CreaFileIfr> Esce. Il file 'ifr' era già stato creato")));
    EXPECT_FALSE(Leggi(file).contains("0B2"));
    // The trailing * in the pattern would also catch a leftover whose name continues after ".ifr",
    // so exactly one entry shows that no such file remains.
    EXPECT_TRUE(QDir(m.cartella.file(QStringLiteral("TmpVelSrv"))).entryList({QStringLiteral("*.ifr*")}, QDir::Files)
                    == QStringList{QStringLiteral("0A1.ifr")});

    ProvaFaxInTrasm::RimuoviTutti(m.Batch());
    EXPECT_EQ(m.Batch().CountDocumenti(), 0);
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(ColFaxInTrasm, CancellaFileIfrRifiutataSeOccupato)
{
    MotoreFaxProva m;
    ASSERT_TRUE(ProvaFaxInTrasm::Aggiungi(m.Batch(), m.NuovoFax(QStringLiteral("7"))));
    const QString nome = m.Batch().CreaFileIfr();
    // While the engine is busy the call only logs its refusal, and the file stays.
    ProvaObjVelmora::setServerOccupato(m.engine, true);
    m.Batch().CancellaFileIfr();
    EXPECT_TRUE(m.HaRiga(QStringLiteral("CancellaFileIfr> Server occupato")));
    EXPECT_TRUE(QFileInfo::exists(m.Batch().PercorsoFileIfr() + QLatin1Char('/') + nome));
    ProvaObjVelmora::setServerOccupato(m.engine, false);
    // Read-only on purpose: the deletion has to restore write permission first, because some
    // platforms will not remove such a file.
    QFile::setPermissions(m.Batch().PercorsoFileIfr() + QLatin1Char('/') + nome, QFileDevice::ReadOwner);
    m.Batch().CancellaFileIfr();
    EXPECT_FALSE(QFileInfo::exists(m.Batch().PercorsoFileIfr() + QLatin1Char('/') + nome));
    // The method writes no leaving line itself; it comes from the guard that was given the
    // method's name.
    EXPECT_TRUE(m.HaRiga(QStringLiteral("CancellaFileIfr> Esce")));
}

TEST(ColFaxInTrasm, AggiuntaSegnaSalvaELasciaIlFlagComeEra)
{
    MotoreFaxProva m;
    // Both starting values are tried, since lifting the flag for the save must restore true as
    // well as false.
    for (const bool occupato : {false, true}) {
        ObjDocumento* d = m.NuovoFax(occupato ? QStringLiteral("S1") : QStringLiteral("S2"));
        // Cleared first, so that the mark found afterwards can only come from the addition.
        ProvaDocumenti::setMarcatoPerFileRiepilogo(*d, false);
        auto righe = ProvaDocumenti::Registra(ProvaDocumenti::LogDocumento(*d));
        ProvaObjVelmora::setServerOccupato(m.engine, occupato);
        m.righe.clear();
        ASSERT_TRUE(ProvaFaxInTrasm::Aggiungi(m.Batch(), d));
        EXPECT_EQ(m.engine.ServerOccupato(), occupato);
        EXPECT_TRUE(ProvaDocumenti::MarcatoPerFileRiepilogo(*d));
        EXPECT_TRUE(m.HaRiga(QStringLiteral("SalvaDocumento> Esce")));
        EXPECT_TRUE(righe->contains(
            QStringLiteral("ColFaxInUscita_AddDocumento> Documento aggiunto alla lista dei fax in uscita")));
        // Joining the batch is not a move: the state is unchanged and the fax is still listed in
        // its state queue.
        EXPECT_EQ(d->StatoDocumento(), vlsdInCoda);
        EXPECT_TRUE(m.Fax().FaxInCoda()->ExistsDocumento(d->IdDocumento()));
    }
}

TEST(ColFaxInTrasm, PagineDellaTrasmissione)
{
    MotoreFaxProva m;
    // In transmission pages the faxes cover 1 to 3, 4 to 5 and 6 to 9.
    const int pagine[] = {3, 2, 4};
    QList<ObjDocumento*> fax;
    for (int i = 0; i < 3; ++i) {
        fax << m.NuovoFax(QStringLiteral("P%1").arg(i));
        for (int p = 1; p <= pagine[i]; ++p)
            ProvaPagine::Aggiungi(*fax.last()->Pagine(), p);
        ASSERT_TRUE(ProvaFaxInTrasm::Aggiungi(m.Batch(), fax.last()));
    }
    m.modem->pagine = 9;
    struct Caso { qint16 pagina; qint16 relativa; int documento; };
    // Each row holds a transmission page, the page within its fax and the index of that fax. Page
    // 9 is 9 - 3 - 2 = 4 in the third; page 10 lies past the end, so it leaves 1 and no fax (-1).
    const Caso casi[] = {{1, 1, 0}, {3, 3, 0}, {4, 1, 1}, {5, 2, 1}, {9, 4, 2}, {10, 1, -1}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.pagina);
        EXPECT_EQ(ProvaFaxInTrasm::PaginaRelativa(m.Batch(), c.pagina), c.relativa);
        EXPECT_EQ(ProvaFaxInTrasm::DocumentoRelativo(m.Batch(), c.pagina), c.documento < 0 ? nullptr : fax[c.documento]);
    }
    // Page 0 is the page being sent: pages completed plus one, never past the last.
    const qint16 inviate[][2] = {{0, 1}, {4, 5}, {8, 9}, {9, 9}};
    for (const auto& v : inviate) {
        m.modem->pagineInviate = v[0];
        EXPECT_EQ(m.Batch().PaginaInTrasmissione(), v[1]);
        // Page 5 is the second page of the second fax, page 9 the fourth of the third, and page 1
        // the first of the first.
        EXPECT_EQ(ProvaFaxInTrasm::PaginaRelativa(m.Batch(), 0), v[1] == 5 ? 2 : v[1] == 9 ? 4 : 1);
    }
    EXPECT_EQ(m.Batch().CountPagine(), 9);
    m.modem->pagine = 0;
    m.modem->pagineInviate = 0;
    // Completed plus one would be 1, but the cap at the page count brings it down to 0.
    EXPECT_EQ(m.Batch().PaginaInTrasmissione(), 0);


    QList<std::shared_ptr<QStringList>> logs;
    for (ObjDocumento* d : fax)
        logs << ProvaDocumenti::Registra(ProvaDocumenti::LogDocumento(*d));
    ProvaFaxInTrasm::ScriviTuttiLog(m.Batch(), QStringLiteral("riga comune"));
    // Comparing the whole list also proves that each fax got the line just once.
    for (const auto& righe : logs)
        EXPECT_EQ(*righe, QStringList{QStringLiteral("riga comune")});
}
