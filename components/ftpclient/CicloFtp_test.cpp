/*
 * Runs whole exchange cycles through ControlloFileFTP and judges them by what is left in the host
 * and local folders, the log, the progress texts and the message boxes. The Scambio fixture joins
 * two temporary folders, an FTP peer and a client; a test plants files, writes the transaction
 * list and starts a cycle. The clock and the summary name are handed over by callbacks that read
 * fixture fields, so changing a field between cycles changes the next one. The time window test
 * needs no peer and uses a bare client.
 */
#include "components/ftpclient/ObjFTPClientServer.h"

#include "common/Cp1252.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "platform/ftp/testsupport/PeerPyftpdlib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString Utente = QStringLiteral("velmora");
const QString Segreta = QStringLiteral("s3greta");

// A host served by pyftpdlib, a working folder that is also the program folder, and a client set up as the
// console sets it; the clock and the message boxes are the test's.
struct Scambio {
    explicit Scambio(const QString& modo = QStringLiteral("plain")) : peer(host.path(), Utente, Segreta, modo)
    {
        // The program folder and the working folder are the same here, so the "<PATH>" of a
        // transaction, the logs and Tmp are all looked up under lavoro.
        client.setCartellaProgramma(lavoro.path());
        client.InizializzaServer(lavoro.path());
        client.setTimeout(3000, 3000);
        client.setHost(peer.Host());
        client.setUser(Utente);
        client.setPassword(Segreta);
        // Each pair names the start and end setters of one window, called through member pointers.
        // Both windows cover the whole day, so a test that leaves them alone is inside at any
        // hour; "24.00" as text sorts after "23.59".
        for (auto [inizio, fine] : {std::pair{&ObjFTPClientServer::setOraInizio0, &ObjFTPClientServer::setOraFine0},
                                    std::pair{&ObjFTPClientServer::setOraInizio1, &ObjFTPClientServer::setOraFine1}}) {
            (client.*inizio)(QStringLiteral("00.00"));
            (client.*fine)(QStringLiteral("24.00"));
        }
        client.setFileTransazioni(lavoro.file(QStringLiteral("ListFtp.txt")));
        // This callback and the ones below capture the fixture's address, so a Scambio must stay
        // where it was built: a copy or a move would leave them pointing at the old object.
        client.setOrologio([this] { return adesso; });
        client.setMessaggio([this](bool errore, const QString& testo) {
            messaggi << (errore ? QStringLiteral("E: ") : QStringLiteral("A: ")) + testo;
        });
        QObject::connect(&client, &ObjFTPClientServer::FTPClientServerProgress,
                         [this](const QString& d, qint16, qint16, qint16&) { progressi << d; });
        // The name is an in-out argument: the client reads the answer from its own variable after
        // the signal returns. That works because the slot runs directly inside the emit.
        QObject::connect(&client, &ObjFTPClientServer::FTPClientGeneraFileRiepilogo,
                         [this](QString& nome) { nome = rispostaRiepilogo; });
        QDir(host.path()).mkpath(QStringLiteral("sem"));
        QDir(host.path()).mkpath(QStringLiteral("in"));
        QDir(host.path()).mkpath(QStringLiteral("out"));
    }

    // Writes the version line that the client accepts and then the given records, replacing any
    // earlier list. A record holds a code (0 receives, 1 sends), a label, the host path and the PC
    // path, and ends with CR LF.
    void Transazioni(const QByteArray& righe)
    {
        lavoro.scrivi(QStringLiteral("ListFtp.txt"), "\"Versione:\",\"01.00.00\"\r\n" + righe);
    }

    // Reads the first log in name order, decoded from Windows-1252 so that accented letters
    // compare equal to the expected texts. If there is no log the result is a null string, and a
    // check for an expected line then fails cleanly.
    QString Log() const
    {
        const QStringList file = QDir(lavoro.file(QStringLiteral("Logs"))).entryList({QStringLiteral("Travasio*")});
        if (file.isEmpty())
            return QString();
        QFile f(lavoro.file(QStringLiteral("Logs/")) + file.front());
        f.open(QIODevice::ReadOnly);
        return Cp1252::decode(f.readAll());
    }

    // Declaration order matters: host must exist before peer, which takes its path on
    // construction, and both folders must outlast the peer and the client, since members are
    // destroyed in reverse.
    CartellaTemporanea host;
    CartellaTemporanea lavoro;
    PeerPyftpdlib peer;
    ObjFTPClientServer client;
    // Ten o'clock lies inside both default windows, and the clock stands still unless a test
    // changes this field.
    QDateTime adesso{QDate(2026, 3, 2), QTime(10, 0)};
    QStringList progressi;
    QStringList messaggi;
    QString rispostaRiepilogo;
};

} // namespace

TEST(CicloFtp, FinestreOrarie)
{
    struct Caso { const char* i0; const char* f0; const char* i1; const char* f1; QTime ora; bool dentro; };
    // Both ends of a window count as inside, so 12:00 and 14:00 pass while 12:01 and 13:59 do not.
    // The windows may come in either order, and an empty pair admits nothing without disturbing
    // the other. A window does not wrap past midnight: 23:00 is after "22.00" but also after
    // "02.00", so it is outside.
    const Caso casi[] = {
        {"08.00", "12.00", "14.00", "18.00", QTime(12, 0), true},
        {"08.00", "12.00", "14.00", "18.00", QTime(14, 0), true},
        {"08.00", "12.00", "14.00", "18.00", QTime(12, 1), false},
        {"08.00", "12.00", "14.00", "18.00", QTime(13, 59), false},
        {"14.00", "18.00", "08.00", "12.00", QTime(9, 0), true},
        {"14.00", "18.00", "08.00", "12.00", QTime(13, 0), false},
        {"", "", "08.00", "12.00", QTime(9, 0), true},
        {"", "", "", "", QTime(9, 0), false},
        {"22.00", "02.00", "", "", QTime(23, 0), false},
        {"00.00", "24.00", "00.00", "24.00", QTime(23, 59), true},
    };
    CartellaTemporanea lavoro;
    ObjFTPClientServer client;
    client.InizializzaServer(lavoro.path());
    QStringList progressi;
    QObject::connect(&client, &ObjFTPClientServer::FTPClientServerProgress,
                     [&](const QString& d, qint16, qint16, qint16&) { progressi << d; });
    for (const auto& c : casi) {
        SCOPED_TRACE(c.ora.toString().toStdString() + " " + c.i0 + "-" + c.f0 + " " + c.i1 + "-" + c.f1);
        client.setOraInizio0(QString::fromLatin1(c.i0));
        client.setOraFine0(QString::fromLatin1(c.f0));
        client.setOraInizio1(QString::fromLatin1(c.i1));
        client.setOraFine1(QString::fromLatin1(c.f1));
        // The clock must be set again for each row because the lambda refers to that row's time.
        // After the loop it keeps answering 23:59 from the last row, which the final check relies
        // on to be outside.
        client.setOrologio([&] { return QDateTime(QDate(2026, 3, 2), c.ora); });
        progressi.clear();
        client.ControlloFileFTP();
        // In this bare setup, with no host or transaction list given, a run inside the windows
        // reports no progress, while one outside reports a text. An empty list therefore means the
        // time was accepted.
        EXPECT_EQ(progressi.isEmpty(), c.dentro) << progressi.join(u'|').toStdString();
    }
    // Covers the wording of the bounds: "8.00" reads as a time and is shown padded as "08.00",
    // while "x" and the empty end cannot be read and appear as they were set.
    client.setOraInizio0(QStringLiteral("8.00"));
    client.setOraFine0(QStringLiteral("12.00"));
    client.setOraInizio1(QStringLiteral("x"));
    client.setOraFine1(QString());
    progressi.clear();
    client.ControlloFileFTP();
    EXPECT_EQ(progressi.join(u'|').toStdString(),
              "Fuori intervallo. Abilitato dalle '08.00' alle '12.00' e dalle 'x' alle ''");
}

TEST(CicloFtp, RiceveInviaEPubblicaIlRiepilogo)
{
    Scambio s;
    s.host.scrivi(QStringLiteral("in/a.evl"), "[INIZIODOCUMENTO]\r\nuno\r\n");
    s.host.scrivi(QStringLiteral("in/b.evl"), "due\r\n");
    // This name does not match "*.evl", so it must still be on the host afterwards, while the two
    // received files are removed from there.
    s.host.scrivi(QStringLiteral("in/c.txt"), "altro");
    QDir(s.lavoro.path()).mkpath(QStringLiteral("Uscita"));
    for (const char* nome : {"x1.txt", "x2.txt", "x3.txt"})
        s.lavoro.scrivi(QStringLiteral("Uscita/") + QLatin1String(nome), nome);
    s.lavoro.scrivi(QStringLiteral("Uscita/singolo.dat"), "singolo");
    QDir(s.lavoro.path()).mkpath(QStringLiteral("Riepiloghi"));
    s.lavoro.scrivi(QStringLiteral("Riepiloghi/Riepilogo.txt"), "fax 1\r\n");
    QDir(s.lavoro.path()).mkpath(QStringLiteral("Tmp"));
    // Shares Tmp with the local copy of the semaphore. The cycle may clean up its own file there
    // but nothing else.
    s.lavoro.scrivi(QStringLiteral("Tmp/altrui.dat"), "resta");
    s.rispostaRiepilogo = QStringLiteral("Riepilogo.txt");
    s.client.setFileSemaforoHost(QStringLiteral("sem/host.sem"));
    // The blanks around the folder and the name show that the log quotes the setting as it was
    // typed.
    s.client.setFileSemaforoClient(QStringLiteral(" sem / client.sem "));
    // The last part of the receiving PC path, "x", is not used as a name: files land in Arrivo
    // under their host names. A wildcard on the sending side likewise keeps each local name, so
    // x1.txt goes to out/x1.txt and not to out/x.txt. A plain PC name is sent under the host name
    // given, which turns singolo.dat into doc.evl. The placeholder is recognised in upper and
    // lower case.
    s.Transazioni("0,\"Ricevi\",\"in/*.evl\",\"<PATH>\\Arrivo\\x\"\r\n"
                  "1,\"Invia\",\"out/x.txt\",\"<path>\\Uscita\\*.txt\"\r\n"
                  "1,\"Invia\",\"out/doc.evl\",\"<PATH>\\Uscita\\singolo.dat\"\r\n"
                  "1,\"Invia\",\"out/Riepilogo.txt\",\"<PATH>\\Riepiloghi\\Riepilogo.txt\"\r\n");
    s.client.ControlloFileFTP();

    EXPECT_EQ(s.lavoro.leggi(QStringLiteral("Arrivo/a.evl")), QByteArray("[INIZIODOCUMENTO]\r\nuno\r\n"));
    EXPECT_EQ(s.lavoro.leggi(QStringLiteral("Arrivo/b.evl")), QByteArray("due\r\n"));
    EXPECT_EQ(QDir(s.host.file(QStringLiteral("in"))).entryList(QDir::Files), QStringList{QStringLiteral("c.txt")});
    EXPECT_EQ(QDir(s.lavoro.file(QStringLiteral("Arrivo"))).entryList(QDir::Files).size(), 2);
    for (const char* nome : {"x1.txt", "x2.txt", "x3.txt"}) {
        EXPECT_EQ(s.host.leggi(QStringLiteral("out/") + QLatin1String(nome)), QByteArray(nome));
        EXPECT_FALSE(QFile::exists(s.lavoro.file(QStringLiteral("Uscita/") + QLatin1String(nome))));
    }
    EXPECT_EQ(s.host.leggi(QStringLiteral("out/doc.evl")), QByteArray("singolo"));
    // A file sent by its plain name stays on the PC, whereas those sent by wildcard are deleted
    // after the transfer.
    EXPECT_TRUE(QFile::exists(s.lavoro.file(QStringLiteral("Uscita/singolo.dat"))));
    EXPECT_EQ(s.host.leggi(QStringLiteral("out/Riepilogo.txt")), QByteArray("fax 1\r\n"));
    EXPECT_FALSE(QFile::exists(s.lavoro.file(QStringLiteral("Riepiloghi/Riepilogo.txt"))));
    // The summary is first appended to a local collection, named with "FTP" in front, and then
    // removed. The collection is what travels to the host, and it is kept for the next cycle.
    EXPECT_EQ(s.lavoro.leggi(QStringLiteral("Riepiloghi/FTPRiepilogo.txt")), QByteArray("fax 1\r\n"));
    EXPECT_FALSE(QFile::exists(s.host.file(QStringLiteral("sem/client.sem"))));
    EXPECT_EQ(s.lavoro.leggi(QStringLiteral("Tmp/altrui.dat")), QByteArray("resta"));
    EXPECT_FALSE(QFile::exists(s.lavoro.file(QStringLiteral("Tmp/client.sem"))));
    EXPECT_FALSE(s.client.Connesso());
    // Five sent files are the three matched by the wildcard, singolo.dat and the summary. The
    // semaphore is uploaded too but is not counted.
    EXPECT_EQ(s.progressi.last(), QStringLiteral("Disconnesso da '") + s.peer.Host() +
                                      QStringLiteral("'. File ricevuti: '2'. File inviati: '5'"));
    EXPECT_TRUE(s.messaggi.isEmpty()) << s.messaggi.join(u'|').toStdString();
    const QString log = s.Log();
    EXPECT_TRUE(log.contains(QStringLiteral("ControlloFileFTP> Invio file di stop all'host: ' sem / client.sem  completato'")));
    EXPECT_TRUE(log.contains(QStringLiteral("ControlloFileFTP> Rimosso il mio file di semaforo ' sem / client.sem '")));
    EXPECT_FALSE(log.contains(s.client.User() + QStringLiteral("s3greta")));
    EXPECT_FALSE(log.contains(QStringLiteral("s3greta")));

    // the host has not taken the summary: the next one joins the collection and both go
    s.lavoro.scrivi(QStringLiteral("Riepiloghi/Riepilogo.txt"), "fax 2");
    s.client.ControlloFileFTP();
    EXPECT_EQ(s.host.leggi(QStringLiteral("out/Riepilogo.txt")), QByteArray("fax 1\r\nfax 2\r\n"));
    // taken: a new collection starts
    QFile::remove(s.host.file(QStringLiteral("out/Riepilogo.txt")));
    s.lavoro.scrivi(QStringLiteral("Riepiloghi/Riepilogo.txt"), "fax 3\r\n");
    s.client.ControlloFileFTP();
    EXPECT_EQ(s.host.leggi(QStringLiteral("out/Riepilogo.txt")), QByteArray("fax 3\r\n"));
}

TEST(CicloFtp, Semafori)
{
    struct Caso {
        const char* nome;
        const char* modo;
        bool semaforoHost;
        bool semaforoVecchio;
        bool scambia;
        const char* riga;
    };
    // A host semaphore found at the start blocks the exchange, while one left behind by this
    // client is removed and the exchange goes on. In the third row the host's semaphore is absent
    // at first and turns up while the client is placing its own, so a second look is needed and
    // the client gives way.
    const Caso casi[] = {
        {"host occupato", "plain", true, false, false,
         "ControlloFileFTP> Trovato il file semaforo dell'host 'sem/host.sem'"},
        {"semaforo vecchio", "plain", false, true, true,
         "ControlloFileFTP> Trovato un file semaforo precedente sull'host 'sem/client.sem' - Rimosso"},
        {"gara", "gara", false, false, false, "ControlloFileFTP> E' comparso il file semaforo dell'host 'host.sem'"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Scambio s{QString::fromLatin1(c.modo)};
        s.host.scrivi(QStringLiteral("in/a.evl"), "a");
        if (c.semaforoHost)
            s.host.scrivi(QStringLiteral("sem/host.sem"), "");
        if (c.semaforoVecchio)
            s.host.scrivi(QStringLiteral("sem/client.sem"), "");
        s.client.setFileSemaforoHost(QStringLiteral("sem/host.sem"));
        s.client.setFileSemaforoClient(QStringLiteral("sem/client.sem"));
        s.Transazioni("0,\"Ricevi\",\"in/*.evl\",\"<PATH>\\Arrivo\\x\"\r\n");
        s.client.ControlloFileFTP();
        EXPECT_EQ(QFile::exists(s.lavoro.file(QStringLiteral("Arrivo/a.evl"))), c.scambia);
        // Must hold in every row: a client that gives way also withdraws its own semaphore,
        // otherwise the host would find it and keep waiting.
        EXPECT_FALSE(QFile::exists(s.host.file(QStringLiteral("sem/client.sem"))));
        EXPECT_TRUE(s.Log().contains(QString::fromUtf8(c.riga))) << s.Log().toStdString();
        // The exit line is logged for refused exchanges as well as for completed ones.
        EXPECT_TRUE(s.Log().contains(QStringLiteral("ControlloFileFTP> Esce")));
    }
}

TEST(CicloFtp, FileDelleTransazioniErrati)
{
    struct Caso { const char* nome; const char* contenuto; const char* riga; const char* messaggio; };
    // A short record and a code of 300 are reported just like an empty file, since neither yields
    // a usable transaction. A list with only the version line is valid: it is logged as no
    // document found and shows no message box. A null message means no box is expected, and null
    // contents mean the list is not written at all.
    const Caso casi[] = {
        {"vuoto", "", "ControlloFileFTP> Il file contenente i dati per le transazioni FTP è vuoto. Contattare la Orbalis",
         "E: Il file contenente i dati per le transazioni FTP è vuoto. Contattare la Orbalis"},
        {"versione", "\"Versione:\",\"01.00.01\"\r\n0,\"R\",\"in/*.evl\",\"<PATH>\\A\\x\"\r\n",
         "ControlloFileFTP> La version del file FTP è errata. Versione file: '01.00.01'. Versione da riscontrare: "
         "'01.00.00'",
         "E: Versione File FTP Errata. Contattare la Orbalis"},
        {"solo versione", "\"Versione:\",\"01.00.00\"\r\n",
         "ControlloFileFTP> Sull'host non è stato trovato nessun file di tipo documento", nullptr},
        {"record corto", "\"Versione:\",\"01.00.00\"\r\n0,\"R\",\"in/*.evl\"\r\n",
         "ControlloFileFTP> Il file contenente i dati per le transazioni FTP è vuoto. Contattare la Orbalis",
         "E: Il file contenente i dati per le transazioni FTP è vuoto. Contattare la Orbalis"},
        {"codice fuori scala", "\"Versione:\",\"01.00.00\"\r\n300,\"R\",\"in/*.evl\",\"<PATH>\\A\\x\"\r\n",
         "ControlloFileFTP> Il file contenente i dati per le transazioni FTP è vuoto. Contattare la Orbalis",
         "E: Il file contenente i dati per le transazioni FTP è vuoto. Contattare la Orbalis"},
        {"senza percorso pc", "\"Versione:\",\"01.00.00\"\r\n1,\"I\",\"out/a.txt\",\"a.txt\"\r\n",
         "ControlloFileFTP> Il percorso Pc della transazione non è stato impostato",
         "A: Il percorso Pc della transazione non è stato impostato. Controllere le impostazioni del servizio FTP "
         "nel pannello delle opzioni"},
        {"manca", nullptr, nullptr, nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Scambio s;
        s.client.setFileSemaforoClient(QStringLiteral("sem/client.sem"));
        if (c.contenuto)
            s.lavoro.scrivi(QStringLiteral("ListFtp.txt"), c.contenuto);
        s.client.ControlloFileFTP();
        // The text for a missing list contains the temporary path, so it can only be built here
        // and not in the table.
        const QString riga = c.riga ? QString::fromUtf8(c.riga)
                                    : QStringLiteral("ControlloFileFTP> Il file '") + s.client.FileTransazioni() +
                                          QStringLiteral("' non esiste");
        EXPECT_TRUE(s.Log().contains(riga)) << s.Log().toStdString();
        EXPECT_EQ(s.messaggi, c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList());
        // only the full run removes this side's semaphore from the host
        EXPECT_EQ(QFile::exists(s.host.file(QStringLiteral("sem/client.sem"))),
                  c.contenuto != nullptr && std::string(c.nome) != "senza percorso pc");
    }
}

// Names listed by the host become part of local paths, so one with a separator or another
// unacceptable character is logged and skipped, and the valid file beside it is still received.
TEST(CicloFtp, NomiOstiliDellHostNonEsconoDallaCartella)
{
    Scambio s{QStringLiteral("ostile")};
    s.host.scrivi(QStringLiteral("in/buono.evl"), "ok");
    s.Transazioni("0,\"Ricevi\",\"in/*.evl\",\"<PATH>\\Arrivo\\x\"\r\n");
    s.client.ControlloFileFTP();
    // Hidden entries are listed too, so a file saved under a name with a leading dot would also
    // fail the comparison.
    EXPECT_EQ(QDir(s.lavoro.file(QStringLiteral("Arrivo"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("buono.evl")});
    // Looks one level above Arrivo, where a name that climbs out of the folder would end up.
    EXPECT_FALSE(QFile::exists(s.lavoro.file(QStringLiteral("fuori.evl"))));
    EXPECT_TRUE(s.Log().contains(QStringLiteral("Nome di file non valido sull'host 'sub\\x.evl' - Ignorato")));
    EXPECT_TRUE(s.Log().contains(QStringLiteral("Nome di file non valido sull'host 'ctl?.evl' - Ignorato")));
    EXPECT_TRUE(s.progressi.last().endsWith(QStringLiteral("File ricevuti: '1'. File inviati: '0'")));
}

TEST(CicloFtp, UnNomeLocaleGiaPresenteLasciaIlFileSullHost)
{
    Scambio s;
    s.host.scrivi(QStringLiteral("in/a.evl"), "nuovo");
    s.host.scrivi(QStringLiteral("in/b.evl"), "b");
    QDir(s.lavoro.path()).mkpath(QStringLiteral("Arrivo"));
    s.lavoro.scrivi(QStringLiteral("Arrivo/a.evl"), "vecchio");
    s.Transazioni("0,\"Ricevi\",\"in/*.evl\",\"<PATH>\\Arrivo\\x\"\r\n");
    s.client.ControlloFileFTP();
    EXPECT_EQ(s.lavoro.leggi(QStringLiteral("Arrivo/a.evl")), QByteArray("vecchio"));
    // The host holds the only copy of "nuovo", so it may be deleted there only once the file is in
    // place locally. Here the name is taken and the older local file is not overwritten.
    EXPECT_EQ(s.host.leggi(QStringLiteral("in/a.evl")), QByteArray("nuovo"));
    // One failed file does not end the transaction: b.evl is still fetched, and it alone is
    // counted.
    EXPECT_EQ(s.lavoro.leggi(QStringLiteral("Arrivo/b.evl")), QByteArray("b"));
    // No partial file may stay behind under the name with the trailing underscore.
    EXPECT_FALSE(QFile::exists(s.lavoro.file(QStringLiteral("Arrivo/a.evl_"))));
    EXPECT_TRUE(s.Log().contains(QStringLiteral("Recupero file 'a.evl' non completato")));
    EXPECT_TRUE(s.progressi.last().endsWith(QStringLiteral("File ricevuti: '1'. File inviati: '0'")));
}

TEST(CicloFtp, UnRiepilogoNonUnitoResta)
{
    Scambio s;
    QDir(s.lavoro.path()).mkpath(QStringLiteral("Uscita/FTPRiepilogo.txt"));  // a folder: the append fails
    s.lavoro.scrivi(QStringLiteral("Uscita/Riepilogo.txt"), "fax\r\n");
    s.rispostaRiepilogo = QStringLiteral("Riepilogo.txt");
    s.Transazioni("1,\"Invia\",\"out/Riepilogo.txt\",\"<PATH>\\Uscita\\Riepilogo.txt\"\r\n");
    s.client.ControlloFileFTP();
    // The summary may be deleted only after it has been appended. With the append refused, this
    // file is the sole copy and has to wait for a later cycle.
    EXPECT_EQ(s.lavoro.leggi(QStringLiteral("Uscita/Riepilogo.txt")), QByteArray("fax\r\n"));
    EXPECT_TRUE(s.Log().contains(QStringLiteral("MergeFile> Errore in fase di apertura del file di destinazione= '") +
                                 s.lavoro.file(QStringLiteral("Uscita/FTPRiepilogo.txt")) + u'\''));
    EXPECT_FALSE(QFile::exists(s.host.file(QStringLiteral("out/Riepilogo.txt"))));
}

TEST(CicloFtp, ConnessionePersaOHostSpento)
{
    {
        Scambio s{QStringLiteral("cade")};
        s.host.scrivi(QStringLiteral("in/cade.evl"), "x");
        // With the connection set to be kept, a closed state at the end can only come from the
        // loss itself and not from the normal log-out.
        s.client.setConnessioneViva(true);
        s.client.setFileSemaforoClient(QStringLiteral("sem/client.sem"));
        s.Transazioni("0,\"Ricevi\",\"in/*.evl\",\"<PATH>\\Arrivo\\x\"\r\n");
        s.client.ControlloFileFTP();
        EXPECT_TRUE(s.progressi.last().startsWith(QStringLiteral("La connessione con l'host '") + s.peer.Host() +
                                                  QStringLiteral("' è stata persa. Errore: ")))
            << s.progressi.last().toStdString();
        EXPECT_FALSE(s.client.Connesso());
        EXPECT_FALSE(QFile::exists(s.lavoro.file(QStringLiteral("Arrivo/cade.evl_"))));
        // With the link gone the client cannot remove its semaphore, so it remains on the host.
        // The next cycle finds it as an earlier one and clears it, as in the "semaforo vecchio"
        // row above.
        EXPECT_TRUE(QFile::exists(s.host.file(QStringLiteral("sem/client.sem"))));
        EXPECT_TRUE(s.Log().contains(QStringLiteral("ControlloFileFTP> Connesso a '")));
    }
    Scambio s;
    // Nothing is expected to listen on this port, so the failure comes while connecting. The text
    // then speaks of a host that may be switched off, not of a lost connection.
    s.client.setHost(QStringLiteral("127.0.0.1:1"));
    s.Transazioni("0,\"Ricevi\",\"in/*.evl\",\"<PATH>\\Arrivo\\x\"\r\n");
    s.client.ControlloFileFTP();
    EXPECT_TRUE(s.progressi.last().startsWith(
        QStringLiteral("Impossibile connettersi a '127.0.0.1:1'. L'host potrebbe essere spento. Errore: 7 - ")))
        << s.progressi.last().toStdString();
}

TEST(CicloFtp, LaConnessioneVivaResta)
{
    Scambio s;
    s.client.setConnessioneViva(true);
    s.host.scrivi(QStringLiteral("in/a.evl"), "a");
    s.Transazioni("0,\"Ricevi\",\"in/*.evl\",\"<PATH>\\Arrivo\\x\"\r\n");
    s.client.ControlloFileFTP();
    EXPECT_TRUE(s.client.Connesso());
    // The closing text starts with "Connesso a" because the session stays open; a cycle that logs
    // out says "Disconnesso da" instead.
    EXPECT_EQ(s.progressi.last(), QStringLiteral("Connesso a '") + s.peer.Host() +
                                      QStringLiteral("'. File ricevuti: '1'. File inviati: '0'"));
    s.host.scrivi(QStringLiteral("in/b.evl"), "b");
    s.progressi.clear();
    s.client.ControlloFileFTP();
    // The list was cleared before the second cycle, so a connecting text here would mean that the
    // open session had not been reused.
    EXPECT_FALSE(s.progressi.contains(QStringLiteral("Connessione a '") + s.peer.Host() + QStringLiteral("' in corso...")));
    EXPECT_TRUE(QFile::exists(s.lavoro.file(QStringLiteral("Arrivo/b.evl"))));

    // outside the windows a kept connection is closed
    s.client.setOraFine0(QStringLiteral("09.00"));
    s.client.setOraFine1(QStringLiteral("09.00"));
    s.client.ControlloFileFTP();
    EXPECT_FALSE(s.client.Connesso());
}
