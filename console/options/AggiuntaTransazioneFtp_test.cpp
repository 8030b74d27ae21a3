/*
 * Runs Controlla over a table of typed texts, compares the message, the focus and both resulting
 * texts, and then looks at the folders left on disk. The rows share two temporary folders and run
 * in order, so a folder that one receive makes is still there for the later rows and for the
 * checks after the loop.
 */
#include "console/options/AggiuntaTransazioneFtp.h"

#include "common/testsupport/CartellaTemporanea.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using AggiuntaTransazioneFtp::Fuoco;

// One table over the refusals and the completions; <D> is a folder of the test, <PATH> the program folder.
TEST(AggiuntaTransazioneFtp, ControlliECompletamenti)
{
    CartellaTemporanea d;
    CartellaTemporanea programma;
    // The send rows need "Uscita" and "Invio" to exist beforehand, because a send makes no folder;
    // "unfile" is a plain file standing where a receive row wants a folder.
    QDir(d.path()).mkdir(QStringLiteral("Uscita"));
    d.scrivi(QStringLiteral("Uscita/a.evl"), "a");
    d.scrivi(QStringLiteral("unfile"), "x");
    QDir(programma.path()).mkdir(QStringLiteral("Invio"));
    struct Caso {
        int direzione;
        const char* host;
        const char* pc;
        const char* messaggio;   // "" added
        Fuoco fuoco;
        const char* hostDopo;
        const char* pcDopo;
    };
    // In the row with "/in/" and "<D>/Uscita/a.evl" the host name is empty, so "a.evl" is appended
    // and "/in/a.evl" is expected; with "*.evl" the host stays "/in/".
    const Caso casi[] = {
        {-1, "/a/b", "<D>/x", "Selezionare il tipo di transazione da effettuare", Fuoco::Verso, "/a/b", "<D>/x"},
        {0, "  ", "<D>/x", "Specificare il nome del file sull'host", Fuoco::FileHost, "  ", "<D>/x"},
        {0, "/a/b", " ", "Specificare il nome del file sul PC", Fuoco::FilePc, "/a/b", " "},
        {0, "/dati/uscita/*.txt", "<D>/Arrivi/", "", Fuoco::Nessuno, "/dati/uscita/*.txt", "<D>/Arrivi/"},
        {0, "dati\\uscita\\listino.txt", "<D>/Arrivi2/", "", Fuoco::Nessuno, "dati/uscita/listino.txt",
         "<D>/Arrivi2/listino.txt"},
        {0, "listino.txt", "<D>/x", "Specificare il percorso del file sull'Host", Fuoco::FileHost, "listino.txt", "<D>/x"},
        {0, "/dati/", "<D>/x", "Specificare il nome del file sull'Host", Fuoco::FileHost, "/dati/", "<D>/x"},
        {0, "/dati/a", "x.txt", "Il percorso per il file sul PC è mancante", Fuoco::FilePc, "/dati/a", "x.txt"},
        {0, "/dati/listino.txt", "<path>/Arrivi/", "", Fuoco::Nessuno, "/dati/listino.txt", "<path>/Arrivi/listino.txt"},
        {0, "/dati/a", "<D>/NonEsiste/Arrivi/x.txt", "Il percorso digitato per il file sul PC non è un percorso valido",
         Fuoco::FilePc, "/dati/a", "<D>/NonEsiste/Arrivi/x.txt"},
        // a file where the folder should be: the creation fails, and the place takes no files
        {0, "/dati/a", "<D>/unfile/x.txt", "Il percorso digitato per il file sul PC non è un percorso valido",
         Fuoco::FilePc, "/dati/a", "<D>/unfile/x.txt"},
        {1, "/in/", "<D>/Uscita/*.evl", "", Fuoco::Nessuno, "/in/", "<D>/Uscita/*.evl"},
        {1, "/in/", "<D>/Uscita/a.evl", "", Fuoco::Nessuno, "/in/a.evl", "<D>/Uscita/a.evl"},
        {1, "/in/", "<D>/Manca/a.evl", "Il percorso digitato per il file sul PC non è un percorso esistente",
         Fuoco::FilePc, "/in/", "<D>/Manca/a.evl"},
        {1, "/in/", "<D>/Uscita/", "Specificare il nome del file sul PC", Fuoco::FilePc, "/in/", "<D>/Uscita/"},
        {1, "x", "<D>/Uscita/a.evl", "Specificare il percorso del file sull'Host", Fuoco::FileHost, "x",
         "<D>/Uscita/a.evl"},
        // a send from the program folder is checked where it is
        {1, "/in/", "<PATH>/Invio/a.evl", "", Fuoco::Nessuno, "/in/a.evl", "<PATH>/Invio/a.evl"},
        {1, "/in/", "<PATH>/Manca/a.evl", "Il percorso digitato per il file sul PC non è un percorso esistente",
         Fuoco::FilePc, "/in/", "<PATH>/Manca/a.evl"},
        // the list file would not read them back
        {0, "/in/a\"b", "<D>/x", "Carattere non ammesso nel nome del file", Fuoco::FileHost, "/in/a\"b", "<D>/x"},
        {0, "/in/a", "<D>/x\r\n", "Carattere non ammesso nel nome del file", Fuoco::FilePc, "/in/a", "<D>/x\r\n"},
        {1, "/in/\x01", "<D>/Uscita/a.evl", "Carattere non ammesso nel nome del file", Fuoco::FileHost, "/in/\x01",
         "<D>/Uscita/a.evl"},
    };
    // Expands "<D>" in the typed and the expected texts alike, since the temporary path is known
    // only at run time. "<PATH>" is left as it is, because expanding it is part of what Controlla
    // is tested for.
    const auto espandi = [&](const char* t) { return QString::fromUtf8(t).replace(QStringLiteral("<D>"), d.path()); };
    for (const Caso& caso : casi) {
        // Names the failing row by its unexpanded texts, as the checks below are the same lines
        // for each row.
        SCOPED_TRACE(std::string(caso.host) + " | " + caso.pc);
        const auto esito = AggiuntaTransazioneFtp::Controlla(caso.direzione, espandi(caso.host), espandi(caso.pc),
                                                             programma.path());
        EXPECT_EQ(esito.messaggio, QString::fromUtf8(caso.messaggio));
        // An empty message has the terminator as its first character, so the expression is true
        // just for the rows that must be added.
        EXPECT_EQ(esito.aggiunta, !*caso.messaggio);
        EXPECT_EQ(esito.fuoco, caso.fuoco);
        EXPECT_EQ(esito.host, espandi(caso.hostDopo));
        EXPECT_EQ(esito.pc, espandi(caso.pcDopo));
    }
    // a receive creates its folder (one level), under the program folder for <PATH>
    EXPECT_TRUE(QFileInfo(d.file(QStringLiteral("Arrivi"))).isDir());
    // This folder comes from the row that types "<path>" in lower case, so it also shows that the
    // case does not matter.
    EXPECT_TRUE(QFileInfo(programma.file(QStringLiteral("Arrivi"))).isDir());
    // mkdir does not make missing parents, so asking for "NonEsiste/Arrivi" must leave nothing
    // behind.
    EXPECT_FALSE(QFileInfo::exists(d.file(QStringLiteral("NonEsiste"))));
    // "Manca" appears in send rows only, which must refuse a missing folder without making it.
    EXPECT_FALSE(QFileInfo::exists(d.file(QStringLiteral("Manca"))));
}
