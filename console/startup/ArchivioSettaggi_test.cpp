/*
 * Checks how the settings record is loaded, saved and exported, on temporary folders and with
 * fixed answers for the machine's address and name. Ambiente builds a new archive for each call,
 * so a loaded record comes from what was stored and not from an object kept in memory. The tests
 * compare the defaults with a sample file, send a changed record through a save and a load, and
 * then spoil single stored texts to see that only their own fields fall back.
 */
#include "console/startup/ArchivioSettaggi.h"

#include "common/Cp1252.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "console/startup/CampiSettaggi.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Fixed answers, because some defaults are taken from the machine and would otherwise make the
// exported file differ from one computer to the next.
const ArchivioSettaggi::Macchina macchina{[] { return QStringLiteral("192.0.2.10"); },
                                          [] { return QStringLiteral("prova"); }};

// The settings area, the program folder and the console folder of one test.
struct Ambiente {
    CartellaTemporanea impostazioni;
    CartellaTemporanea programma;
    ArchivioSettaggi archivio(const QString& sezione = QStringLiteral("Velmora")) const
    {
        return ArchivioSettaggi(AreaImpostazioni(impostazioni.path(), sezione), programma.path(), macchina);
    }
    AreaImpostazioni area() const { return AreaImpostazioni(impostazioni.path(), QStringLiteral("Velmora")); }
    // Loads from the default section. A caller that expects no bad values may leave the pointer
    // out, and then the list is dropped without a check.
    Settaggi carica(std::vector<ArchivioSettaggi::ValoreErrato>* errati = nullptr) const
    {
        std::vector<ArchivioSettaggi::ValoreErrato> trovati;
        Settaggi record = archivio().Carica(trovati);
        if (errati)
            *errati = trovati;
        return record;
    }
};

// A record whose every field differs from its default.
Settaggi Diverso()
{
    Settaggi r;
    for (const auto& chiave : CampiSettaggi::Chiavi()) {
        const QString nome = QString::fromLatin1(chiave.nome);
        const bool numero = CampiSettaggi::Numerico(chiave);
        // The name of the key is part of the text, so two exchanged text fields would show. The
        // quotes and the accented letter test the export and its code page.
        QString testo = numero ? QStringLiteral("7") : QStringLiteral("valore di ") + nome + QStringLiteral(" \"è\"");
        // Booleans count as texts or numbers by their key, so they are picked out by the type of
        // the field and given -1, the stored form of true.
        if (std::holds_alternative<bool Settaggi::*>(chiave.campo))
            testo = QStringLiteral("-1");
        CampiSettaggi::Imposta(r, chiave, testo);
    }
    // These flags are true by default, so the -1 given above would have left them as they were;
    // false is what makes them differ.
    r.ConnessioneLan = false;
    r.FTPConnessioneAperta = false;
    r.NotificaEmail = false;
    r.NotificaFaxModem = false;
    r.NotificaSovrascriviPST = false;
    // Plain, recognisable passwords that the save test can search for in both files.
    r.FTPPassword = QStringLiteral("segreto-ftp");
    r.FTPServerPasswordUtente = QStringLiteral("segreto-server");
    r.PasswordRas = QStringLiteral("segreto-ras");
    return r;
}

} // namespace

TEST(ArchivioSettaggi, FileDeiPredefinitiComeIlCampione)
{
    QFile campione(QStringLiteral(VELMORA_TESTDATA "/startup/Velmora.ini"));
    ASSERT_TRUE(campione.open(QIODevice::ReadOnly));
    std::vector<ArchivioSettaggi::ValoreErrato> errati;
    // Nothing is stored in a fresh folder, so every field takes its default. The program folder is
    // a fixed text because it becomes part of the folder defaults, and the sample is compared byte
    // by byte.
    const ArchivioSettaggi archivio(AreaImpostazioni(CartellaTemporanea().path(), QStringLiteral("Velmora")),
                                    QStringLiteral("/srv/velmora"), macchina);
    const Settaggi predefiniti = archivio.Carica(errati);
    EXPECT_TRUE(errati.empty());
    EXPECT_EQ(archivio.FileIni(predefiniti), campione.readAll());
}

TEST(ArchivioSettaggi, CaricaNonScriveESalvaRileggeIlRecord)
{
    Ambiente a;
    const Settaggi predefiniti = a.carica();
    EXPECT_EQ(predefiniti.DirectoryArrivoFile[0], a.programma.path() + QStringLiteral("/Root/Pubblica"));
    EXPECT_FALSE(QFile::exists(a.area().Percorso()));
    EXPECT_FALSE(QFile::exists(a.programma.file(QStringLiteral("Velmora.ini"))));

    const Settaggi record = Diverso();
    a.archivio().Salva(record, a.programma.path());
    const QByteArray primo = a.programma.leggi(QStringLiteral("Velmora.ini"));
    // Saves what was just loaded, so that a value altered on the way through the area would change
    // the second file. The record comparison below covers the passwords too, which the file leaves
    // empty.
    a.archivio().Salva(a.carica(), a.programma.path());
    EXPECT_EQ(a.carica(), record);
    EXPECT_EQ(a.programma.leggi(QStringLiteral("Velmora.ini")), primo);
    EXPECT_EQ(primo.count("\r\n"), 73);
    // a double quote and an accented letter are written as they stand, in the 8-bit code page
    EXPECT_TRUE(primo.contains("\"SiglaCliente\",\"valore di SiglaCliente \"\xe8\"\"\r\n"));
    EXPECT_TRUE(primo.contains("\"Rizazo Orbalis\",\"Velmora\",\"FTPPassword\",\"\"\r\n"));

    QFile impostazioni(a.area().Percorso());
    ASSERT_TRUE(impostazioni.open(QIODevice::ReadOnly));
    const QByteArray memorizzate = impostazioni.readAll();
    for (const char* segreto : {"segreto-ftp", "segreto-server", "segreto-ras"}) {
        EXPECT_FALSE(memorizzate.contains(segreto)) << segreto;
        EXPECT_FALSE(primo.contains(segreto)) << segreto;
    }

    // another executable name is another section
    std::vector<ArchivioSettaggi::ValoreErrato> errati;
    // The record saved above is in the same folder but under the section "Velmora", so this
    // archive finds no keys and returns the defaults.
    EXPECT_EQ(a.archivio(QStringLiteral("Altro")).Carica(errati), predefiniti);
}

TEST(ArchivioSettaggi, ConversioniDeiTestiMemorizzati)
{
    struct Caso {
        const char* chiave;
        const char* testo;
        const char* letto;   // the field as its text after the load; nullptr: a bad value
    };
    // Any number other than zero is true, so "5" reads back as "-1". Whole numbers must fit the
    // range of their field: 255 passes where 256 does not. An empty text is bad for a number or a
    // flag but good for a text.
    const Caso casi[] = {
        {"MessaggiClasseServer", "True", "-1"},
        {"MessaggiClasseServer", "fALSE", "0"},
        {"MessaggiClasseServer", "5", "-1"},
        {"MessaggiClasseServer", "", nullptr},
        {"MessaggiClasseServer", "Vero", nullptr},
        {"TempoEliminazioneStampeElaborate", "255", "255"},
        {"TempoEliminazioneStampeElaborate", "256", nullptr},
        {"TempoEliminazioneStampeElaborate", "-1", nullptr},
        {"FTPIntervallo", "-32768", "-32768"},
        {"FTPIntervallo", "40000", nullptr},
        {"FTPServerPort", "2147483648", nullptr},
        {"FTPServerPort", "", nullptr},
        {"FTPServerPort", " 21", nullptr},
        {"FTPServerPort", "+21", nullptr},
        {"FTPServerPort", "2.1", nullptr},
        {"SiglaCliente", "", ""},
        {"FTPPassword", "in chiaro", "in chiaro"},   // a clear text is taken as it stands
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.chiave) + " = '" + c.testo + "'");
        Ambiente a;
        const QString nome = QString::fromLatin1(c.chiave);
        // Written straight into the area, past Salva, because most of these texts could not come
        // from a saved record.
        ASSERT_TRUE(a.area().Scrivi({{nome, QString::fromUtf8(c.testo)}}));
        std::vector<ArchivioSettaggi::ValoreErrato> errati;
        const Settaggi record = a.carica(&errati);
        // Each key in the table has to be a name known to Chiavi(), since the result of the search
        // is dereferenced directly.
        const auto& chiave = *std::find_if(CampiSettaggi::Chiavi().begin(), CampiSettaggi::Chiavi().end(),
                                           [&](const auto& k) { return nome == QLatin1String(k.nome); });
        if (c.letto) {
            EXPECT_TRUE(errati.empty());
            EXPECT_EQ(CampiSettaggi::Testo(record, chiave), QString::fromUtf8(c.letto));
        } else {
            ASSERT_EQ(errati.size(), 1u);
            EXPECT_EQ(errati[0].chiave, nome);
            EXPECT_EQ(errati[0].testo, QString::fromUtf8(c.testo));
            EXPECT_EQ(CampiSettaggi::Testo(record, chiave), CampiSettaggi::Testo(Ambiente().carica(), chiave));
        }
    }
}

// Saves a complete record, spoils one stored text and compares the whole record key by key: the
// spoiled key must show its default and all others the saved value.
TEST(ArchivioSettaggi, UnaChiaveErrataNonFermaLeAltre)
{
    const Settaggi record = Diverso();
    const struct {
        const char* chiave;
        const char* testo;
    } guasti[] = {
        {"SiglaCliente", nullptr},   // nothing wrong: the whole record loads
        {"IntervalloRivvioWindows", "dieci"},
        {"TempoEliminazioneStampeElaborate", "256"},
        {"TipoCedEmail", "40000"},
        {"WebUpdateGiorni", ""},
        {"FTPServerPasswordUtente", nullptr},   // replaced below by a protected form of another key
    };
    for (const auto& guasto : guasti) {
        SCOPED_TRACE(guasto.chiave);
        Ambiente a;
        a.archivio().Salva(record, a.programma.path());
        const QString nome = QString::fromLatin1(guasto.chiave);
        const bool password = nome == QLatin1String("FTPServerPasswordUtente");
        if (password) {
            // The password is protected by an archive with another program folder and then copied
            // over. It still looks protected, but this archive cannot reveal it, which leads to
            // the branch that catches the error.
            CartellaTemporanea altrove;
            ArchivioSettaggi(AreaImpostazioni(altrove.path(), QStringLiteral("Velmora")), altrove.path(), macchina)
                .Salva(record, altrove.path());
            const auto straniera = AreaImpostazioni(altrove.path(), QStringLiteral("Velmora")).Leggi(nome);
            ASSERT_TRUE(a.area().Scrivi({{nome, *straniera}}));
        } else if (guasto.testo) {
            ASSERT_TRUE(a.area().Scrivi({{nome, QString::fromUtf8(guasto.testo)}}));
        }
        std::vector<ArchivioSettaggi::ValoreErrato> errati;
        const Settaggi letto = a.carica(&errati);
        const bool guastata = password || guasto.testo;
        ASSERT_EQ(errati.size(), guastata ? 1u : 0u);
        // The defaults come from another environment with its own program folder, so a key spoiled
        // in the table must be one whose default does not contain that folder.
        const Settaggi predefiniti = Ambiente().carica();
        for (const auto& chiave : CampiSettaggi::Chiavi()) {
            const bool questa = guastata && nome == QLatin1String(chiave.nome);
            EXPECT_EQ(CampiSettaggi::Testo(letto, chiave),
                      CampiSettaggi::Testo(questa ? predefiniti : record, chiave))
                << chiave.nome;
        }
        // The list names the key, but the stored form of the password must not appear in it.
        if (password) {
            EXPECT_EQ(errati[0].testo, QString());
        }
    }
}
