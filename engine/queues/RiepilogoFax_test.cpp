/*
 * Checks the fax summary against a real file in a test folder. The fixture makes marked faxes with
 * a fixed time, the tests run the summary through ProvaListaFax or by removing a fax, then read
 * the lines back. They cover the line format, the line of a removed fax, a folder that is missing
 * or not set, and a failed write that is repeated.
 */
#include "common/Cp1252.h"
#include "engine/queues/testsupport/ProvaListaFax.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A fax list whose summary folder is "pub", with the summary events counted.
struct Riepilogo : MotoreFaxProva {
    int pubblicati = 0;

    Riepilogo()
    {
        QDir(cartella.path()).mkpath(QStringLiteral("pub"));
        Proprieta().setPercorsoPubblicazioneRiepilogo(cartella.file(QStringLiteral("pub")));
        // With a direct connection the lambda runs inside the emit, so the counter is already up
        // to date when the summary call returns.
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraRiepilogoFaxPubblicato, &engine,
                         [this](const QString& percorso, const QString& nome) {
                             EXPECT_EQ(percorso, cartella.file(QStringLiteral("pub")));
                             EXPECT_EQ(nome, QStringLiteral("VlCRiepilogo.txt"));
                             ++pubblicati;
                         },
                         Qt::DirectConnection);
    }

    QString File() const { return cartella.file(QStringLiteral("pub/VlCRiepilogo.txt")); }
    // A file that cannot be opened gives an empty list, the same as one without lines.
    QStringList Righe() const
    {
        QFile f(File());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList righe = Cp1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
        // The text ends with CR LF, so the split leaves one empty piece at the end.
        righe.removeLast();   // after the last CR LF
        return righe;
    }
    ObjDocumento* Segnato(const QString& id, const QString& errore)
    {
        ObjDocumento* d = NuovoFax(id);
        d->setErroreDocumento(errore);
        // Day, month, hour and minute have one digit each, so the expected text proves the zero
        // padding; the 9 seconds must not appear.
        ProvaDocumenti::setOraDocumentoElaborato(*d, VbDate(QDate(2026, 3, 5), QTime(7, 4, 9)));
        ProvaDocumenti::setMarcatoPerFileRiepilogo(*d, true);
        return d;
    }
};

} // namespace

// Three marked faxes, one per way of finding the status, and an unmarked one that must not appear.
TEST(RiepilogoFax, RigheDeiFaxSegnati)
{
    Riepilogo r;
    // 78 characters: the line must keep the 70 x and drop the last word.
    const QString lungo = QString(70, u'x') + QStringLiteral("TAGLIATO");
    r.Segnato(QStringLiteral("1234"), QString());
    ObjDocumento* inBatch = r.Segnato(QStringLiteral("ABCDEFGHIJKL"), QStringLiteral("riga\tcon\r\ncontrolli"));
    ObjDocumento* inConferma = r.Segnato(QStringLiteral("77"), QString());
    ASSERT_TRUE(inConferma->SpostaDocumentoIn(vlsdInConferma));
    inConferma->setErroreDocumento(lungo);
    ObjDocumento* nonSegnato = r.NuovoFax(QStringLiteral("5"));
    ProvaDocumenti::setMarcatoPerFileRiepilogo(*nonSegnato, false);
    // Put in the batch without SpostaDocumentoIn, so its "06" has to come from the batch lookup.
    ASSERT_TRUE(ProvaFaxInTrasm::Aggiungi(r.Batch(), inBatch));
    // A move stamps its own time: set the one the line shows again.
    ProvaDocumenti::setOraDocumentoElaborato(*inConferma, VbDate(QDate(2026, 3, 5), QTime(7, 4, 9)));

    ProvaListaFax::CreaFileDiRiepilogo(r.Fax());

    const QString quando = QStringLiteral("05/03/202607:04");
    // The tab becomes one blank and CR LF two, which is why "riga con" is followed by two blanks.
    // The twelve-character id keeps its last nine.
    const QStringList attese = {
        QStringLiteral("00000123400") + quando + QString(70, u' '),
        QStringLiteral("DEFGHIJKL06") + quando + QStringLiteral("riga con  controlli").leftJustified(70),
        QStringLiteral("00000007702") + quando + QString(70, u'x'),
    };
    EXPECT_EQ(r.Righe(), attese);
    for (const QString& riga : r.Righe())
        EXPECT_EQ(riga.size(), 96);
    EXPECT_EQ(r.pubblicati, 1);
    // The unmarked fax passes too; for the other three this shows that the write cleared the
    // marks.
    for (const auto& d : r.Fax())
        EXPECT_FALSE(ProvaDocumenti::MarcatoPerFileRiepilogo(*d)) << d->IdDocumento().toStdString();

    // Nothing marked: the file is appended nothing, the event still comes.
    ProvaListaFax::CreaFileDiRiepilogo(r.Fax());
    // Still the three lines of the first pass: the cleared marks kept the faxes from being written
    // twice.
    EXPECT_EQ(r.Righe().size(), 3);
    EXPECT_EQ(r.pubblicati, 2);
}

// The summary is not called directly here: removing the fax must write its line, and do so without
// a mark.
TEST(RiepilogoFax, FaxRimossoRiga98AncheSenzaSegno)
{
    Riepilogo r;
    ObjDocumento* d = r.Segnato(QStringLiteral("42"), QStringLiteral("Annullato"));
    ProvaDocumenti::setMarcatoPerFileRiepilogo(*d, false);
    // The fax was made as "42": the removal must find it by the zero-padded id as well.
    r.lista->RemoveDocumento(QStringLiteral("042"));
    ASSERT_EQ(r.Righe().size(), 1);
    // 35 characters are id, status, date and time (9 + 2 + 10 + 5) plus the 9 of "Annullato".
    EXPECT_EQ(r.Righe().first().left(35), QStringLiteral("00000004298") + QStringLiteral("05/03/202607:04Annullato"));
    EXPECT_EQ(r.pubblicati, 1);
}

// Each case has its own fixture, so errors and events start from zero. An invalid folder must give
// 503, an empty path 502, and neither raises the event.
TEST(RiepilogoFax, CartellaMancanteONonImpostata)
{
    {
        Riepilogo r;
        r.Segnato(QStringLiteral("1"), QString());
        // Removed after the fixture has set it, so the path is filled in but leads nowhere.
        QDir(r.cartella.file(QStringLiteral("pub"))).removeRecursively();
        ProvaListaFax::CreaFileDiRiepilogo(r.Fax());
        EXPECT_EQ(r.errori, QList<int>{503});
        EXPECT_TRUE(r.HaRiga(QStringLiteral("ColListaFax_CreaFileRiepilogo> Percorso pubblicazione riepilogo non valido: '")
                             + r.cartella.file(QStringLiteral("pub")) + QStringLiteral("'")));
        EXPECT_EQ(r.pubblicati, 0);
    }
    {
        Riepilogo r;
        r.Proprieta().setPercorsoPubblicazioneRiepilogo(QString());
        ProvaListaFax::CreaFileDiRiepilogo(r.Fax());
        EXPECT_EQ(r.errori, QList<int>{502});
        EXPECT_EQ(r.pubblicati, 0);
    }
}

// A failed append must keep the mark and raise no event, so that the next pass can report the fax.
TEST(RiepilogoFax, ScritturaFallitaTieneISegni)
{
    Riepilogo r;
    ObjDocumento* d = r.Segnato(QStringLiteral("9"), QString());
    // A folder where the file should be: the append fails.
    QDir().mkpath(r.File());
    ProvaListaFax::CreaFileDiRiepilogo(r.Fax());
    EXPECT_TRUE(ProvaDocumenti::MarcatoPerFileRiepilogo(*d));
    EXPECT_EQ(r.pubblicati, 0);
    // Only the start is compared, because the reason at the end of the message comes from the
    // system.
    EXPECT_TRUE(std::any_of(r.righe.begin(), r.righe.end(), [](const QString& riga) {
        return riga.startsWith(QStringLiteral("ColListaFax_CreaFileRiepilogo> Errore in creazione file riepilogo: "));
    }));
    // Once the file can be written the fax is reported.
    QDir(r.File()).removeRecursively();
    // The fax is not marked again in between: its line can only come from the mark that was kept.
    ProvaListaFax::CreaFileDiRiepilogo(r.Fax());
    EXPECT_EQ(r.Righe().size(), 1);
    EXPECT_FALSE(ProvaDocumenti::MarcatoPerFileRiepilogo(*d));
}
