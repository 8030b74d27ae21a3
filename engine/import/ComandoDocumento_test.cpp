/*
 * Checks the command documents by running them through the whole import rather than by calling
 * ComandoDocumento directly. Comando builds a block from a sample file, Fax places a fax in the
 * test engine, and Esegui writes the block to a file, imports it and checks the outcome. The tests
 * then look at the state, error text, save count and logs left in the engine.
 */
#include "engine/import/ComandoDocumento.h"

#include "engine/import/ImportazioneEvl.h"
#include "engine/import/testsupport/MotoreProva.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Edits the sample by exact text replacement, so the sample must hold command 2, id FAX104 and
// version 1.0.0; a text that is not found would be left as it is without an error. The file check
// is an EXPECT because a fatal gtest assertion cannot be used in a function that returns a value.
QByteArray Comando(int comando, const char* id = "FAX104", const char* versione = "1.0.0")
{
    QFile file(QStringLiteral(VELMORA_TESTDATA "/evl/comando_1.0.0.evl"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray testo = file.readAll();
    testo.replace("[ComandoDelDocumento]=2", "[ComandoDelDocumento]=" + QByteArray::number(comando));
    testo.replace("[IDDocumento]=FAX104", QByteArray("[IDDocumento]=") + id);
    testo.replace("[VersioneFileDocumento]=1.0.0", QByteArray("[VersioneFileDocumento]=") + versione);
    return testo;
}

// The key has the leading "0" that the command adds to the id. The reference lets a test read what
// the import did to this same document.
MotoreProva::Documento& Fax(MotoreProva& motore, enmStatoDocumento stato)
{
    MotoreProva::Documento& d = motore.documenti[QStringLiteral("0FAX104")];
    d.tipo = vltdFax;
    d.stato = stato;
    return d;
}

// A command not valid leaves its file partial: the caller keeps it.
void Esegui(MotoreProva& motore, const QByteArray& comando, enmEsitoImportazione esito = vleiImportato)
{
    EXPECT_EQ(ImportazioneEvl(motore).ImportaFileEvl(motore.scrivi(QStringLiteral("c.evl"), comando)), esito);
}

// The moment and the user come from the sample file, so this text has to change along with it.
const QString tramite = QStringLiteral(" tramite comando esterno del '16/12/2026 10.15' dall'utente 'mario'");

} // namespace

TEST(ComandoDocumento, AnnullaUnFaxInCodaLoRespinge)
{
    MotoreProva motore;
    MotoreProva::Documento& d = Fax(motore, vlsdInCoda);
    Esegui(motore, Comando(vlcdAnnullaInvio));
    EXPECT_EQ(d.stato, vlsdRespinto);
    // The move must see the engine free although the import holds the busy flag.
    EXPECT_TRUE(d.liberoDuranteSpostamento);
    EXPECT_EQ(d.errore, QStringLiteral("Documento spostato in 'Fax respinti' da 'mario' il '16/12/2026 10.15'"));
    EXPECT_EQ(d.salvataggi, 1);
    ASSERT_EQ(d.log.size(), 1u);
    EXPECT_EQ(d.log[0].first, QStringLiteral("Documento spostato in 'Fax respinti'") + tramite);
    EXPECT_TRUE(motore.contiene(QStringLiteral("Documento Id '0FAX104' spostato in 'Fax respinti'") + tramite, lgmAvviso));
    EXPECT_TRUE(motore.contiene(QStringLiteral("ElaboraFileComando> Versione del file del documento rilevata: \"1.0.0\""),
                                lgmInformazione));
    EXPECT_TRUE(motore.contiene(QStringLiteral("ElaboraFileComando> Esce"), lgmInformazione));
    // Sposta raises the flag again after the move, so this also checks that the import lowers it
    // at its end.
    EXPECT_TRUE(motore.occupato == false && motore.occupatoInterno == false);
}

TEST(ComandoDocumento, AnnullaUnFaxInTrasmissioneAnnullaLaChiamata)
{
    MotoreProva motore;
    MotoreProva::Documento& d = Fax(motore, vlsdInCoda);
    // The fax is both queued and in transmission, so the test fails if the state is looked at
    // first: the fax would be moved and saved instead of having its call cancelled.
    d.inTrasmissione = true;
    Esegui(motore, Comando(vlcdAnnullaInvio));
    EXPECT_EQ(motore.annullamenti, 1);
    EXPECT_EQ(d.salvataggi, 0);
    ASSERT_EQ(d.log.size(), 1u);
    EXPECT_EQ(d.log[0], std::make_pair(QStringLiteral("Trasmissione fax annullata") + tramite, lgmAvviso));
    EXPECT_TRUE(motore.contiene(QStringLiteral("Trasmissione fax documento Id '0FAX104' annullata") + tramite, lgmAvviso));
}

TEST(ComandoDocumento, RinvioDiUnFaxRespinto)
{
    MotoreProva motore;
    MotoreProva::Documento& d = Fax(motore, vlsdRespinto);
    Esegui(motore, Comando(vlcdRinvio));
    EXPECT_EQ(d.stato, vlsdInCoda);
    EXPECT_TRUE(d.errore.startsWith(QStringLiteral("Documento spostato in 'Fax in coda' da '")));
    EXPECT_TRUE(motore.contiene(QStringLiteral("Documento Id '0FAX104' spostato in 'Fax in coda'") + tramite, lgmInformazione));
}

TEST(ComandoDocumento, InvioImmediatoAzzeraLOraDiInizio)
{
    MotoreProva motore;
    MotoreProva::Documento& d = Fax(motore, vlsdInCoda);
    // The 9.9.9 version shows that an unfamiliar version does not stop the command.
    Esegui(motore, Comando(vlcdInvioImmediato, "FAX104", "9.9.9"));
    EXPECT_EQ(d.stato, vlsdInCoda);
    EXPECT_TRUE(d.oraInizio.isEmpty());
    EXPECT_EQ(d.errore, QStringLiteral("Richiesto invio immediato del documento da 'mario' il '16/12/2026 10.15'"));
    EXPECT_EQ(d.salvataggi, 1);
    EXPECT_EQ(d.log[0].first, QStringLiteral("Richiesto 'invio immediato' del documento") + tramite);
    EXPECT_TRUE(motore.contiene(QStringLiteral("Richiesto invio immediato del documento Id '0FAX104'") + tramite, lgmInformazione));
}

TEST(ComandoDocumento, StatiCheIlComandoNonAccetta)
{
    struct Caso { int comando; enmStatoDocumento stato; };
    // One refused state for each command: cancelling a processed fax, requeueing a queued one and
    // sending at once a rejected one.
    const Caso casi[] = {
        {vlcdAnnullaInvio, vlsdElaborato}, {vlcdRinvio, vlsdInCoda}, {vlcdInvioImmediato, vlsdRespinto},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.comando);
        MotoreProva motore;
        MotoreProva::Documento& d = Fax(motore, c.stato);
        // The import still counts as successful, because a refused command is a valid block.
        Esegui(motore, Comando(c.comando));
        EXPECT_EQ(d.stato, c.stato);
        EXPECT_EQ(d.salvataggi, 0);
        EXPECT_TRUE(motore.contiene(QStringLiteral("Il documento Id '0FAX104' si trova in '") + ObjDocumento::DescrizioneStato(c.stato)
                                        + QStringLiteral("'. Impossibile eseguire il comando"),
                                    lgmAvviso));
    }
}

TEST(ComandoDocumento, DocumentoAssenteONonFax)
{
    MotoreProva motore;
    motore.documenti[QStringLiteral("0STA1")].tipo = vltdStampa;
    // Two blocks in one file: the second must be handled even though the first names a missing
    // document. Neither problem makes the import partial.
    Esegui(motore, Comando(vlcdRinvio, "NESSUNO") + Comando(vlcdRinvio, "STA1"));
    EXPECT_TRUE(motore.contiene(QStringLiteral("ElaboraFileComando> Il documento Id 'NESSUNO' non è stato trovato nella lista dei documenti"),
                                lgmAvviso));
    EXPECT_TRUE(motore.contiene(QStringLiteral("ElaboraFileComando> Il documento Id 'STA1' non è di tipo fax"), lgmErrore));
}

// Tries the values just outside 0 to 2. A 3 is refused while the block is read, so the closing
// "Esce" line is missing and the import is partial; -1 is read as valid and does nothing.
TEST(ComandoDocumento, ValoriDelComando)
{
    MotoreProva motore;
    MotoreProva::Documento& d = Fax(motore, vlsdInCoda);
    Esegui(motore, Comando(3), vleiParziale);
    EXPECT_TRUE(motore.contiene(QStringLiteral("ElaboraFileComando> Valore del tag non valido. Tag: '[ComandoDelDocumento]'"), lgmErrore));
    EXPECT_FALSE(motore.contiene(QStringLiteral("ElaboraFileComando> Esce"), lgmInformazione));
    Esegui(motore, Comando(-1));
    EXPECT_EQ(d.stato, vlsdInCoda);
    EXPECT_EQ(d.salvataggi, 0);
    // The log holds both runs by now, so this covers the refused block as well as the ignored one.
    EXPECT_FALSE(motore.contiene(QStringLiteral("ImportaFile> File non valido \"Tmp_0001.tmp\""), lgmAvviso));
}
