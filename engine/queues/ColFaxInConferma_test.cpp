/*
 * Feeds outcome files to EleboraFileNef and checks the returned id, the outcome value, the fax's
 * state and error text, and the log. Each case builds a fresh engine with one fax waiting, so
 * cases cannot affect one another. The first two tests walk tables of applied and discarded files;
 * the other two follow one engine through several calls, where an earlier call or an engine flag
 * decides the later result.
 */
#include "engine/queues/testsupport/ProvaListaFax.h"

#include <gtest/gtest.h>

namespace {

// A fax list with the fax "0100" awaiting confirmation.
struct Conferma : MotoreFaxProva {
    ObjDocumento* fax = nullptr;

    Conferma()
    {
        // The fixture puts a 0 in front of the name given, so "100" becomes the id "0100" that the
        // files below refer to.
        fax = NuovoFax(QStringLiteral("100"));
        fax->SpostaDocumentoIn(vlsdInConferma);
        // Drops the log lines of the set-up, so a later check sees only what the call under test
        // wrote.
        righe.clear();
    }

    // The file name is the same for each call, so a second call on one fixture offers new contents
    // at the same path.
    QString Elabora(const QByteArray& contenuto, enmEsitoFileNef* esito = nullptr)
    {
        return Fax().FaxInConferma()->EleboraFileNef(cartella.scrivi(QStringLiteral("esito.nef"), contenuto), esito);
    }
    bool Inizia(const QString& testo) const
    {
        return std::any_of(righe.begin(), righe.end(), [&](const QString& r) { return r.startsWith(testo); });
    }
};

// Builds the four label and value records. The outcome goes in without quotes, so a case that
// wants a quoted one brings its own, as "\"False\"" does.
QByteArray Nef(const QByteArray& versione, const QByteArray& id, const QByteArray& esito, const QByteArray& errore)
{
    return "\"Versione\",\"" + versione + "\"\r\n\"Id\",\"" + id + "\"\r\n\"Esito\"," + esito + "\r\n\"Errore\",\"" + errore
        + "\"\r\n";
}

} // namespace

TEST(EleboraFileNef, EsitiLetti)
{
    struct Caso { const char* nome; QByteArray contenuto; int stato; const char* errore; };
    // 1, True, #TRUE# and -1 lead to the sent queue, 0 and False to the rejected one, with or
    // without quotes. Spaces around the id and the error text are dropped. The "una riga" case
    // shows that neither the labels nor the line breaks matter, only the order of the values, and
    // that a comma inside quotes stays part of the text.
    const Caso casi[] = {
        {"uno", Nef("01.00.00", "0100", "1", ""), vlsdElaborato, ""},
        {"True", Nef("01.00.00", "0100", "True", " consegnato "), vlsdElaborato, "consegnato"},
        {"#TRUE#", Nef("01.00.00", "0100", "#TRUE#", ""), vlsdElaborato, ""},
        {"zero", Nef("01.00.00", "0100", "0", "Occupato"), vlsdRespinto, "Occupato"},
        {"False", Nef("01.00.00", "0100", "\"False\"", "Numero inesistente"), vlsdRespinto, "Numero inesistente"},
        {"id con spazi", Nef("01.00.00", "  0100 ", "-1", ""), vlsdElaborato, ""},
        // Only the first bytes of the file are read.
        {"coda lunga", Nef("01.00.00", "0100", "1", "") + QByteArray(4 << 20, 'x'), vlsdElaborato, ""},
        {"una riga", "\"v\",\"01.00.00\",\"i\",\"0100\",\"e\",False,\"t\",\"Rifiutato, occupato\"\r\n", vlsdRespinto,
         "Rifiutato, occupato"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Conferma m;
        // An earlier error text makes the empty cases meaningful: for "uno" the file's empty text
        // has to replace "di prima".
        m.fax->setErroreDocumento(QStringLiteral("di prima"));
        enmEsitoFileNef esito = vlefScartato;
        EXPECT_EQ(m.Elabora(c.contenuto, &esito), QStringLiteral("0100"));
        EXPECT_EQ(esito, vlefApplicato);
        EXPECT_EQ(m.fax->StatoDocumento(), c.stato);
        EXPECT_EQ(m.fax->ErroreDocumento(), QString::fromUtf8(c.errore));
        EXPECT_TRUE(m.HaRiga(QStringLiteral("EleboraFileNef> Entra")));
        EXPECT_TRUE(m.HaRiga(QStringLiteral("EleboraFileNef> Esce.")));
        // The busy frame must be gone once the call has returned.
        EXPECT_FALSE(m.engine.ServerOccupato());
    }
}

TEST(EleboraFileNef, FileNonApplicati)
{
    struct Caso { const char* nome; QByteArray contenuto; const char* riga; };
    // The version must match exactly: "1.00.00" and "01.00.00 " are both unknown, although the id
    // tolerates spaces. "Si" is not accepted as an outcome and gives error 13; a file that ends
    // after three records gives error 62.
    const Caso casi[] = {
        {"versione", Nef("1.00.00", "0100", "1", ""), "EleboraFileNef> Versione file 'nef' sconosciuta: '1.00.00'"},
        {"versione con spazio", Nef("01.00.00 ", "0100", "1", ""),
         "EleboraFileNef> Versione file 'nef' sconosciuta: '01.00.00 '"},
        {"Si", Nef("01.00.00", "0100", "Si", ""),
         "EleboraFileNef> Errore in fase di lettura del file 'nef': '13 - Tipo non corrispondente'"},
        {"tre record", "\"v\",\"01.00.00\"\r\n\"i\",\"0100\"\r\n\"e\",1\r\n",
         "EleboraFileNef> Errore in fase di lettura del file 'nef': '62 - Input oltre la fine del file'"},
        {"altro fax", Nef("01.00.00", "0999", "1", ""),
         "EleboraFileNef> Il documento '0999' non era più nella lista dei fax in conferma"},
        // An id made of digits is an id, never a position in the queue.
        {"posizione", Nef("01.00.00", "0", "1", ""),
         "EleboraFileNef> Il documento '0' non era più nella lista dei fax in conferma"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Conferma m;
        // Set to a value the call must not leave behind, so the check proves that Esito was
        // written.
        enmEsitoFileNef esito = vlefApplicato;
        EXPECT_EQ(m.Elabora(c.contenuto, &esito), QString());
        EXPECT_EQ(esito, vlefScartato);
        EXPECT_TRUE(m.HaRiga(QString::fromUtf8(c.riga)));
        EXPECT_EQ(m.fax->StatoDocumento(), vlsdInConferma);
        // No error code is raised for these files; they are only logged, unlike a missing file.
        EXPECT_TRUE(m.errori.isEmpty());
    }
}

TEST(EleboraFileNef, FileMancanteEFileRipetuto)
{
    Conferma m;
    // Only the path is built here; nothing is written at it.
    const QString manca = m.cartella.file(QStringLiteral("manca.nef"));
    enmEsitoFileNef esito = vlefApplicato;
    EXPECT_EQ(m.Fax().FaxInConferma()->EleboraFileNef(manca, &esito), QString());
    EXPECT_EQ(esito, vlefScartato);
    // The log keeps its records unquoted: the path's double quotes read as single ones there.
    EXPECT_TRUE(m.HaRiga(QStringLiteral("EleboraFileNef> Il file '") + manca + QStringLiteral("' non è stato trovato.")));
    // The missing file is reported to the fax properties as well as to the log, and exactly once.
    EXPECT_EQ(m.errori, QList<int>{6});

    EXPECT_EQ(m.Elabora(Nef("01.00.00", "0100", "1", "")), QStringLiteral("0100"));
    // The first file has already taken the fax out of this queue, so a late "0" finds nothing
    // waiting and cannot turn a sent fax into a rejected one.
    EXPECT_EQ(m.Elabora(Nef("01.00.00", "0100", "0", "tardi")), QString());
    EXPECT_EQ(m.fax->StatoDocumento(), vlsdElaborato);
    EXPECT_TRUE(m.HaRiga(QStringLiteral("EleboraFileNef> Il documento '0100' non era più nella lista dei fax in conferma")));
}

TEST(EleboraFileNef, RifiutoDaTenere)
{
    Conferma m;
    enmEsitoFileNef esito = vlefApplicato;
    ProvaObjVelmora::setServerOccupato(m.engine, true);
    EXPECT_EQ(m.Elabora(Nef("01.00.00", "0100", "1", ""), &esito), QString());
    EXPECT_EQ(esito, vlefRifiutato);
    EXPECT_TRUE(m.HaRiga(QStringLiteral("EleboraFileNef> Server occupato")));
    // The busy check comes before the entry line, so a declined call logs no "Entra".
    EXPECT_FALSE(m.HaRiga(QStringLiteral("EleboraFileNef> Entra")));
    // Cleared so that the next call gets past the busy check and is stopped by the move instead.
    ProvaObjVelmora::setServerOccupato(m.engine, false);

    // A shutdown refuses the move: no id, the fax waits unchanged and the caller keeps the file.
    m.fax->setErroreDocumento(QStringLiteral("di prima"));
    ProvaObjVelmora::setRichiestoShutdown(m.engine, true);
    EXPECT_EQ(m.Elabora(Nef("01.00.00", "0100", "1", "nuovo"), &esito), QString());
    EXPECT_EQ(esito, vlefRifiutato);
    EXPECT_EQ(m.fax->StatoDocumento(), vlsdInConferma);
    // The file carried "nuovo", which was set before the move and then taken back.
    EXPECT_EQ(m.fax->ErroreDocumento(), QStringLiteral("di prima"));
    // The frame is released on the refused path too.
    EXPECT_FALSE(m.engine.ServerOccupato());
}
