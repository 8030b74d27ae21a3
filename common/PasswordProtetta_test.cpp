/*
 * Checks PasswordProtetta against real key files, from round trips to refused texts and refused
 * keys. The tests work in temporary folders of their own, so a text protected in one is not
 * readable with the key of another. Two objects on the same folder share the key file, and two
 * folders stand for two installations. Failures are compared by error number, which separates a
 * bad text from a bad key.
 */
#include "common/PasswordProtetta.h"

#include "common/VelmoraError.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "common/testsupport/NumeroErrore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(PasswordProtetta, GiroCompletoEVuotoRestaVuoto)
{
    CartellaTemporanea tmp;
    const PasswordProtetta pp(tmp.path());
    const QString casi[] = {"segreto", "x", QStringLiteral("pàsswörd €"), QString(500, 'a'), " spazi ", "\"quote\",1"};
    for (const QString& chiaro : casi) {
        SCOPED_TRACE(chiaro.toStdString());
        const QString protetto = pp.Proteggi(chiaro);
        EXPECT_NE(protetto, chiaro);
        // Shorter texts are left out: "x" is itself a base64 character and could turn up in the
        // protected form by chance.
        if (chiaro.size() >= 6) {
            EXPECT_FALSE(protetto.contains(chiaro));
        }
        EXPECT_TRUE(PasswordProtetta::SembraProtetta(protetto));
        EXPECT_FALSE(protetto.contains(u'"') || protetto.contains(u',') || protetto.contains(u'\r'));
        EXPECT_EQ(pp.Rivela(protetto), chiaro);
        EXPECT_NE(pp.Proteggi(chiaro), protetto);   // a fresh nonce every time
    }
    EXPECT_EQ(pp.Proteggi(""), QString());
    EXPECT_EQ(pp.Rivela(""), QString());
    // The key comes from the folder, not from the object, so a second instance can read what the
    // first one protected.
    EXPECT_EQ(PasswordProtetta(tmp.path()).Rivela(pp.Proteggi("altra istanza")), QString("altra istanza"));
}

TEST(PasswordProtetta, FileDellaChiaveCreatoConModo0600)
{
    CartellaTemporanea tmp;
    const QString cartella = tmp.file("dati/nuova");
    const PasswordProtetta pp(cartella);
    // Building the object must not touch the disk; the folder and the key appear with the first
    // Proteggi.
    EXPECT_FALSE(QFileInfo::exists(cartella + "/velmora.key"));
    pp.Proteggi("x");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(cartella + "/velmora.key").constData(), &st), 0);
    // The mask keeps the set-id and sticky bits too, so the mode has to be exactly 0600.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden), QStringList {"velmora.key"});
}

TEST(PasswordProtetta, OgniAlterazioneEUnErrore)
{
    CartellaTemporanea tmp;
    const PasswordProtetta pp(tmp.path());
    const QByteArray dati = QByteArray::fromBase64(pp.Proteggi("segreto").toLatin1());
    // Flips the lowest bit of one byte at a time, so the version byte, nonce, cipher text and tag
    // are all covered.
    for (qsizetype i = 0; i < dati.size(); ++i) {
        SCOPED_TRACE(i);
        QByteArray alterato = dati;
        alterato[i] = char(alterato[i] ^ 0x01);
        EXPECT_EQ(NumeroErrore([&] { pp.Rivela(QString::fromLatin1(alterato.toBase64())); }),
                  PasswordProtetta::ErrorePasswordNonValida);
    }
    EXPECT_EQ(NumeroErrore([&] { pp.Rivela(QString::fromLatin1(dati.left(dati.size() - 1).toBase64())); }),
              PasswordProtetta::ErrorePasswordNonValida);
}

TEST(PasswordProtetta, AltraChiaveOTestoQualsiasiEUnErrore)
{
    CartellaTemporanea tmp;
    const PasswordProtetta una(tmp.file("una"));
    const PasswordProtetta altra(tmp.file("altra"));
    const QString protetto = una.Proteggi("segreto");
    EXPECT_EQ(NumeroErrore([&] { altra.Rivela(protetto); }), PasswordProtetta::ErrorePasswordNonValida);

    // "AQ==" is valid base64 but holds a single byte; the 40 letters decode to 30 bytes that carry
    // no valid tag.
    const QString casi[] = {"segreto", "AQ==", "!!!!", protetto + "=", protetto.left(protetto.size() - 1),
                            QStringLiteral("àèìòù"), QString(40, 'A')};
    for (const QString& testo : casi) {
        SCOPED_TRACE(testo.toStdString());
        EXPECT_EQ(NumeroErrore([&] { una.Rivela(testo); }), PasswordProtetta::ErrorePasswordNonValida);
    }
    // The loop above already proved that "segreto" throws, so this block checks only the text and
    // the source of the error.
    try {
        una.Rivela("segreto");
    } catch (const VelmoraError& e) {
        EXPECT_EQ(e.Description(), QString("Password protetta non valida"));
        EXPECT_EQ(e.Source(), QString("PasswordProtetta"));
    }
}

TEST(PasswordProtetta, RiconosceLaFormaProtetta)
{
    CartellaTemporanea tmp;
    const PasswordProtetta pp(tmp.path());
    struct Caso { QString testo; bool protetta; };
    const Caso casi[] = {
        {pp.Proteggi("abc"), true}, {"", false}, {"password123", false}, {"QUJDREVGR0hJSktMTU5PUFFSU1RVVldY", false},
        {"AQ==", false}, {"ciao mondo", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        EXPECT_EQ(PasswordProtetta::SembraProtetta(c.testo), c.protetta);
    }
}

TEST(PasswordProtetta, ChiaveDiLunghezzaErrataRifiutataENonSostituita)
{
    CartellaTemporanea tmp;
    tmp.scrivi("velmora.key", "corta");
    const PasswordProtetta pp(tmp.path());
    EXPECT_EQ(NumeroErrore([&] { pp.Proteggi("x"); }), PasswordProtetta::ErroreChiave);
    // The bad key stays as it was: a new one in its place would make texts protected under the old
    // key unreadable for good.
    EXPECT_EQ(tmp.leggi("velmora.key"), QByteArray("corta"));
    // The empty password is answered without needing the key, so even a refused key file does not
    // matter here.
    EXPECT_EQ(pp.Rivela(""), QString());
}
