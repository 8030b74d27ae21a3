/*
 * Runs whole web updates against a local server and checks them from outside: the statuses passed
 * through, the log records, the window's texts and the files left in Nuovo. The fixture publishes
 * a signed offer, a test changes the installed state, the offer or the server's answers, and
 * Esegui drives the check to an end state. The component works through timers, so nothing advances
 * unless the test runs the event loop, which is what Attendi does. The https and initialization
 * tests build their own objects instead of using the fixture.
 */
#include "components/webupdate/objNovendo.h"

#include "common/Cp1252.h"
#include "common/testsupport/NumeroErrore.h"
#include "components/webupdate/VerificaAggiornamento.h"
#include "components/webupdate/windows/frmNovendo.h"
#include "components/webupdate/testsupport/AggiornamentoDiProva.h"
#include "components/webupdate/testsupport/CertificatiDiProva.h"
#include "components/webupdate/testsupport/ServerAggiornamenti.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

// every web update of this program shows its window, as in the console
const bool finestre = (objNovendo::InstallaFinestre(), true);

// Equal to the version an Offerta has by default, so installing this one means the server has no
// newer updater.
const QString versione = QStringLiteral("0001.0002.0000.0000");

// The three ends a run can have: completed, failed or cancelled.
bool Finita(const objNovendo& n)
{
    return n.Status() == vlwusControlloTerminato || n.Status() == vlwusControlloErrore || n.Status() == vlwusAnnullato;
}

// Keeps the event loop turning in slices of up to 10 ms until the condition holds. The condition
// is tried once more after the deadline, so a change made by the last slice still counts. With a
// condition that is always false it simply lets the given time pass.
bool Attendi(const std::function<bool()>& condizione, int millisecondi = 20000)
{
    for (QDeadlineTimer scadenza(millisecondi); !scadenza.hasExpired(); QApplication::processEvents(QEventLoop::AllEvents, 10))
        if (condizione())
            return true;
    return condizione();
}

// Leaves a picture for a person to look at; nothing compares it, and a failed save does not fail
// the test.
void Schermata(QWidget* finestra, const char* nome)
{
    const QString cartella = QStringLiteral(VELMORA_BUILDDIR "/test-output");
    QDir().mkpath(cartella);
    finestra->grab().save(cartella + QLatin1Char('/') + QString::fromLatin1(nome) + QStringLiteral(".png"));
}

// Returns the first progress window found, or null. Tests therefore keep one update alive at a
// time, so that the window found is the one of the run being checked.
frmNovendo* Finestra()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmNovendo*>(w))
            return f;
    return nullptr;
}

// A program folder, the update key and the update server of the test, with what the server offers: a newer
// updater and the packages of two customers.
class Aggiornamento : public ::testing::Test {
public:
    // W and chiave are built from dati, which works because dati is declared before them.
    Aggiornamento() : W(dati.file(QStringLiteral("Velmora"))), chiave(dati.path())
    {
        QDir().mkpath(W);
        impostazioni.IndirizzoBase = server.Indirizzo();
        // Steps every 20 ms keep the runs short, and one second without data is enough to end a
        // stalled transfer. Tests that need the stall to last raise the second value.
        impostazioni.IntervalloPassiMs = 20;
        impostazioni.SecondiSenzaDati = 1;
        offerta.aggiornatore = AggiornamentoDiProva::Aggiornatore("nuovo");
        offerta.pacchetti = {{QStringLiteral("C01"), {QStringLiteral("15/03/2026"), "PK pacchetto del cliente C01"}},
                             {QStringLiteral("C02"), {QStringLiteral("20/03/2026"), "PK pacchetto del cliente C02"}}};
    }

    // The installed update: its manifest (the updater's version and the customer's date) and its updater.
    void Installato(const QString& versioneInstallata, const QString& data, bool conAggiornatore = true) const
    {
        // Writes only what the comparison with the offer needs, the updater's version and the date
        // of C01; this manifest has no signature and no digests.
        const QString corrente = W + QStringLiteral("/Novarel/Corrente");
        QDir().mkpath(corrente);
        AggiornamentoDiProva::ScriviFile(corrente + QStringLiteral("/Novarel.ini"),
                                         "[Ini]\r\nVersione=0001.0000.0000.0000\r\n[Novarel]\r\nVersione="
                                             + versioneInstallata.toLatin1() + "\r\n[Formati]\r\nC01=" + data.toLatin1() + "\r\n");
        if (conAggiornatore)
            AggiornamentoDiProva::ScriviFile(corrente + QStringLiteral("/Novarel.exe"), AggiornamentoDiProva::Aggiornatore("vecchio"));
    }
    void Pubblica() const { chiave.ScriviServer(server.file, offerta); }
    // The server's manifest with one text replaced, signed again.
    void Rifirma(const QByteArray& da, const QByteArray& a) const
    {
        // Signing after the replacement keeps the signature valid, so the run gets past it and
        // meets the altered value. Putting 300 after the equals sign goes before the real number:
        // a checksum of 87 would read 30087.
        QByteArray manifesto = AggiornamentoDiProva::Manifesto(offerta).replace(da, a);
        AggiornamentoDiProva::ScriviFile(server.file + QStringLiteral("/Novarel.ini"), manifesto);
        AggiornamentoDiProva::ScriviFile(server.file + QStringLiteral("/Novarel.ini.sig"), chiave.Firma(manifesto));
    }

    // Runs a check to its end; the statuses it went through.
    QList<int> Esegui(objNovendo& n, const QString& sigla = QStringLiteral("C01"))
    {
        // Filled by the lambda below, which holds it by reference; the connection must be gone
        // before this function returns.
        QList<int> stati;
        QObject::connect(&n, &objNovendo::StatoDownload, [&] {
            // Several texts can be announced under one status, so only a change is recorded: 1, 1,
            // 2 becomes 1, 2.
            if (stati.isEmpty() || stati.last() != n.Status())
                stati << n.Status();
        });
        // A second Inizializza raises 440, so an object already initialized is used again as it
        // is.
        if (!n.Inizializzato())
            n.Inizializza(W, QStringLiteral("Velmora 5"), sigla);
        n.CheckUpdate();
        EXPECT_TRUE(Attendi([&] { return Finita(n); }));
        // With no receiver named, this removes every connection of that signal, the window's
        // included. The window's label then keeps the last text it got during the run, which the
        // tests read afterwards.
        QObject::disconnect(&n, &objNovendo::StatoDownload, nullptr, nullptr);
        return stati;
    }

    // The texts of the component's log records.
    QStringList Log() const
    {
        QStringList testi;
        const QDir cartella(W + QStringLiteral("/Logs"));
        for (const QString& nome : cartella.entryList({QStringLiteral("Novendo*")}, QDir::Files)) {
            QFile log(cartella.filePath(nome));
            log.open(QIODevice::ReadOnly);
            // A record counts when it has a quote-comma-quote separator and ends with a quote and
            // a carriage return. What is kept is its first character, a space and the text after
            // the first separator: a record starting with 1 whose text is Server terminato becomes
            // "1 Server terminato".
            for (const QByteArray& riga : log.readAll().split('\n')) {
                const qsizetype inizio = riga.indexOf("\",\"");
                if (inizio > 0 && riga.endsWith("\"\r"))
                    testi << riga.left(1) + u' ' + Cp1252::decode(riga.mid(inizio + 3).chopped(2));
            }
        }
        return testi;
    }
    // Sorted by name, so expected lists must be in that order. A folder that does not exist gives
    // an empty list too.
    QStringList Nuovo() const { return QDir(W + QStringLiteral("/Novarel/Nuovo")).entryList(QDir::Files, QDir::Name); }
    // A file that cannot be opened reads as empty, which the comparisons then report.
    QByteArray LeggiNuovo(const char* nome) const
    {
        QFile f(W + QStringLiteral("/Novarel/Nuovo/") + QLatin1String(nome));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Must stay the first member: W and the key file lie inside it, and being destroyed last it
    // outlives them both.
    CartellaTemporanea dati;
    QString W;
    AggiornamentoDiProva chiave;
    ServerAggiornamenti server;
    ImpostazioniNovendo impostazioni;
    // Changes here reach the server only through Pubblica or Rifirma.
    AggiornamentoDiProva::Offerta offerta;
};

} // namespace

TEST_F(Aggiornamento, NienteDiNuovoPassaPerOgniStatoEDiceCheNonCeNulla)
{
    ASSERT_TRUE(server.Pronto());
    offerta.versione = versione;
    Pubblica();
    Installato(versione, QStringLiteral("15/03/2026"));
    objNovendo n(impostazioni);
    // Statuses 5 and 7 are absent because neither the updater nor the package is newer; the next
    // test shows 5 appear with the updater and 7 with the package.
    EXPECT_EQ(Esegui(n), (QList<int>{1, 2, 3, 4, 6, 8, 9, 10, 50}));
    ASSERT_NE(Finestra(), nullptr);
    EXPECT_EQ(Finestra()->lblStatoDownload->text(), QStringLiteral("Verifica aggiornamenti terminato. Nessun aggiornamento"));
    EXPECT_EQ(Finestra()->windowTitle(), QStringLiteral("Velmora 5 Web Update"));
    EXPECT_EQ(Finestra()->prgbarAggiornamento->value(), 8);
    Schermata(Finestra(), "frmNovendo_nessun_aggiornamento");
    const QStringList log = Log();
    const QStringList attese = {
        "1 CheckUpdate> Inizio procedura di rilevamento aggiornamento",
        "1 Controllo pagina web in corso...",
        "1 Download 'Novarel.ini' in corso...",
        "1 ScaricoAggiornamenti> Nessun nuovo aggiornamento",
        "1 Nessun 'Novarel.exe' rilevato per l'aggiornamento",
        "1 Nessun database rilevato per l'aggiornamento",
        "1 Download terminato con successo",
        "1 Verifica file scaricati in corso...",
    };
    // Each search starts where the previous text was found, so the texts must appear in this
    // order, while other records may lie between them.
    qsizetype da = 0;
    for (const QString& attesa : attese) {
        da = log.indexOf(attesa, da);
        EXPECT_GE(da, 0) << attesa.toStdString() << "\n" << log.join(u'\n').toStdString();
    }
    EXPECT_TRUE(Nuovo().isEmpty());
    // The window outlives the end of the check and goes away with Termina.
    n.Termina();
    EXPECT_EQ(Finestra(), nullptr);
    EXPECT_EQ(Log().last(), QStringLiteral("1 Termina> Server terminato"));
}

TEST_F(Aggiornamento, CioCheDiNuovoCeArrivaProvatoInNuovo)
{
    ASSERT_TRUE(server.Pronto());
    Pubblica();
    struct Caso {
        const char* nome;
        std::function<void(const Aggiornamento&)> installa;
        QList<int> stati;
        QStringList nuovo;
    };
    // The installed state alone decides what is fetched: an older updater version gives only the
    // updater, a package date one day older gives only the package, and no installed manifest
    // gives both.
    const Caso casi[] = {
        {"l'aggiornatore", [](const Aggiornamento& a) { a.Installato(QStringLiteral("0001.0001.0000.0000"), "15/03/2026"); },
         {1, 2, 3, 4, 5, 6, 8, 9, 10, 50}, {"Novarel.exe", "Novarel.ini", "Novarel.ini.sig"}},
        {"il pacchetto", [](const Aggiornamento& a) { a.Installato(versione, "14/03/2026"); },
         {1, 2, 3, 4, 6, 7, 8, 9, 10, 50}, {"Formati.zip", "Novarel.ini", "Novarel.ini.sig"}},
        {"entrambi al primo avvio", [](const Aggiornamento&) {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 50},
         {"Formati.zip", "Novarel.exe", "Novarel.ini", "Novarel.ini.sig"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Starts from an empty program folder, so that neither the installed state nor the log of
        // the previous case counts.
        QDir(W).removeRecursively();
        QDir().mkpath(W + QStringLiteral("/Novarel/Nuovo"));
        // an update left by an earlier check is replaced whole
        AggiornamentoDiProva::ScriviFile(W + QStringLiteral("/Novarel/Nuovo/Formati.zip"), "PK vecchio");
        AggiornamentoDiProva::ScriviFile(W + QStringLiteral("/Novarel/Nuovo/Novarel.ini"), "[Ini]\r\n");
        c.installa(*this);
        objNovendo n(impostazioni);
        EXPECT_EQ(Esegui(n), c.stati) << Log().join(u'\n').toStdString();
        EXPECT_EQ(Finestra()->lblStatoDownload->text(), QStringLiteral("Download aggiornamento terminato"));
        // In the updater's case the old Formati.zip put there above must be gone, although this
        // run brings no package to overwrite it.
        EXPECT_EQ(Nuovo(), c.nuovo);
        // The manifest has to arrive byte for byte, or the signature beside it would no longer
        // match.
        EXPECT_EQ(LeggiNuovo("Novarel.ini"), AggiornamentoDiProva::Manifesto(offerta));
        if (c.nuovo.contains(QStringLiteral("Formati.zip"))) {
            // The server's C01Formati.zip loses the customer code on its way into Nuovo.
            EXPECT_EQ(LeggiNuovo("Formati.zip"), offerta.pacchetti.value(QStringLiteral("C01")).second);
        }
        // An empty answer means the folder passes the same verification for this customer.
        EXPECT_EQ(VerificaAggiornamento::Verifica(W + QStringLiteral("/Novarel/Nuovo"), QStringLiteral("C01")), QString());
    }
}

TEST_F(Aggiornamento, OgniGuastoFinisceIn51ENuovoResta)
{
    ASSERT_TRUE(server.Pronto());
    struct Caso {
        const char* nome;
        std::function<void(Aggiornamento&)> guasta;
        QString riga;   // the log line that names the fault
        QString sigla = QStringLiteral("C01");
    };
    const std::vector<Caso> casi = {
        {"firma di un'altra chiave",
         [](Aggiornamento& a) {
             // While altra lives, the environment names its public key; its destructor puts the
             // fixture's key back. It has to end inside this lambda, so that the run checks the
             // foreign signature against the fixture's key.
             CartellaTemporanea altrove;
             const AggiornamentoDiProva altra(altrove.path());
             const QByteArray manifesto = AggiornamentoDiProva::Manifesto(a.offerta);
             AggiornamentoDiProva::ScriviFile(a.server.file + QStringLiteral("/Novarel.ini.sig"), altra.Firma(manifesto));
         },
         "3 ScaricoAggiornamenti> Manifesto non accettato: firma di 'Novarel.ini' non valida"},
        {"firma mancante", [](Aggiornamento& a) { a.server.Regola(QStringLiteral("Novarel.ini.sig"), QStringLiteral("404")); },
         "3 objHttp_State> Risposta 404 del server per '" + QStringLiteral("%1/Novarel.ini.sig'")},
        {"aggiornatore cambiato dopo la firma, stesso checksum",
         [](Aggiornamento& a) {
             QByteArray cambiato = a.offerta.aggiornatore;
             // The checksum is an XOR of the bytes, so their order does not matter: "#!/bin"
             // becomes "#!b/in" with the same checksum, and only the SHA-256 can tell the two
             // apart.
             std::swap(cambiato[2], cambiato[3]);
             AggiornamentoDiProva::ScriviFile(a.server.file + QStringLiteral("/Novarel.exe"), cambiato);
         },
         "3 VerificaCheckSum> L'impronta SHA-256 di 'Novarel.exe' non corrisponde a quella del manifesto firmato"},
        {"pacchetto cambiato dopo la firma",
         [](Aggiornamento& a) { AggiornamentoDiProva::ScriviFile(a.server.file + QStringLiteral("/C01Formati.zip"), "PK altro"); },
         "3 Il 'CheckSum' di 'C01' non corrisponde"},
        {"pacchetto non trovato", [](Aggiornamento& a) { a.server.Regola(QStringLiteral("C01Formati.zip"), QStringLiteral("404")); },
         "3 objHttp_State> Risposta 404 del server per '" + QStringLiteral("%1/C01Formati.zip'")},
        {"errore del server", [](Aggiornamento& a) { a.server.Regola(QStringLiteral("Novarel.exe"), QStringLiteral("500")); },
         "3 objHttp_State> Risposta 500 del server per '" + QStringLiteral("%1/Novarel.exe'")},
        {"trasferimento fermo", [](Aggiornamento& a) { a.server.Regola(QStringLiteral("Novarel.exe"), QStringLiteral("stallo")); },
         "3 objHttp_Error> 28 "},
        {"connessione caduta a metà", [](Aggiornamento& a) { a.server.Regola(QStringLiteral("Novarel.exe"), QStringLiteral("taglio")); },
         "3 objHttp_Error> 18 "},
        {"rimandato fuori da http",
         [](Aggiornamento& a) { a.server.Regola(QStringLiteral("Novarel.exe"), QStringLiteral("rimanda file:///etc/passwd")); },
         "3 objHttp_Error> 1 "},
        {"checksum fuori da 0-255", [](Aggiornamento& a) { a.Rifirma("[CheckSum]\r\nNovarel=", "[CheckSum]\r\nNovarel=300"); },
         "3 VerificaCheckSum> Valore del 'CheckSum' del 'Novarel' non valido: '300"},
        {"checksum mancante", [](Aggiornamento& a) { a.Rifirma("[CheckSum]\r\nNovarel=", "[CheckSum]\r\nAltro="); },
         "3 Impossibile trovare il 'CheckSum' del 'Novarel'"},
        {"aggiornatore vuoto",
         [](Aggiornamento& a) {
             // Publishing again gives the empty file a matching checksum (1, the starting value of
             // the XOR) and a matching digest, so the fault left to find is the emptiness itself.
             a.offerta.aggiornatore.clear();
             a.Pubblica();
         },
         "3 VerificaCheckSum> Il file 'Novarel.exe' scaricato è vuoto o illeggibile"},
        {"file oltre il limite", [](Aggiornamento& a) { a.impostazioni.DimensioneMassima = 10; }, "3 objHttp_Error> 63 "},
        {"sigla che non è un nome semplice", [](Aggiornamento&) {},
         "3 CheckUpdate> Sigla cliente non valida: '../C01'", QStringLiteral("../C01")},
        {"un file al posto di una cartella",
         [](Aggiornamento& a) {
             // The parent must exist before a plain file can take the name of the Download folder.
             QDir().mkpath(a.W + QStringLiteral("/Novarel"));
             AggiornamentoDiProva::ScriviFile(a.W + QStringLiteral("/Novarel/Download"), "file");
         },
         "3 CheckUpdate> '%W/Novarel/Download' non è una cartella"},
        {"indirizzo non http", [](Aggiornamento& a) { a.impostazioni.IndirizzoBase = QStringLiteral("ftp://127.0.0.1/x"); },
         "3 CheckUpdate> Indirizzo del server degli aggiornamenti non valido: 'ftp://127.0.0.1/x'"},
    };
    // A case may alter the server's files, its rules, the offer or the settings, so these are put
    // back before the next fault is applied.
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Aggiornamento& a = *this;
        QDir(W).removeRecursively();
        QDir().mkpath(W);
        QFile::remove(server.file + QStringLiteral("/regole.txt"));
        offerta.aggiornatore = AggiornamentoDiProva::Aggiornatore("nuovo");
        // 2 GiB; the shift is done in 64 bits because 2048 << 20 is 2147483648, one more than a
        // 32-bit int holds.
        impostazioni.DimensioneMassima = qint64(2048) << 20;
        impostazioni.IndirizzoBase = server.Indirizzo();
        Pubblica();
        // Comes after Pubblica, so that a file changed here no longer agrees with the manifest
        // already signed.
        caso.guasta(a);
        objNovendo n(impostazioni);
        EXPECT_EQ(Esegui(n, caso.sigla).last(), vlwusControlloErrore);
        // the next step logs the end of the run
        Attendi([&] { return Log().last() == QStringLiteral("3 Errore in fase di aggiornamento"); }, 2000);
        const QStringList log = Log();
        // The server's port and the program folder are known only at run time, so the expected
        // lines carry %1 and %W in their place. Only lines containing %1 go through arg().
        QString riga = caso.riga.contains(QStringLiteral("%1")) ? caso.riga.arg(server.Indirizzo()) : caso.riga;
        riga.replace(QStringLiteral("%W"), W);
        // Compared by its beginning, because some expected lines stop at the error number and the
        // description after it is left open.
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const QString& r) { return r.startsWith(riga); }))
            << riga.toStdString() << "\n" << log.join(u'\n').toStdString();
        EXPECT_EQ(log.last(), QStringLiteral("3 Errore in fase di aggiornamento")) << log.last().toStdString();
        EXPECT_EQ(Finestra()->lblStatoDownload->text(), QStringLiteral("Errore in fase di aggiornamento"));
        EXPECT_TRUE(Nuovo().isEmpty());
    }
}

TEST_F(Aggiornamento, LaSondaSenzaRispostaSiRipeteCinqueVolte)
{
    ASSERT_TRUE(server.Pronto());
    Pubblica();
    // The rule touches only the manifest, the first file a run asks for, so the run never gets
    // beyond status 1.
    server.Regola(QStringLiteral("Novarel.ini"), QStringLiteral("500"));
    objNovendo n(impostazioni);
    EXPECT_EQ(Esegui(n), (QList<int>{1, 51}));
    // Exactly five requests, all for the manifest: neither its signature nor a download is asked
    // for after a failed probe.
    EXPECT_EQ(server.Richieste(), QStringList(5, QStringLiteral("/aggiornamenti/Novarel.ini")));
    const QStringList log = Log();
    // The single attempts are logged with 2; the 3 comes once they are used up.
    EXPECT_EQ(log.count(QStringLiteral("2 objHttp_State> Risposta 500 del server per '") + server.Indirizzo()
                        + QStringLiteral("/Novarel.ini'")),
              5);
    EXPECT_TRUE(log.contains(QStringLiteral("3 Controllo pagina web> Nessuna risposta valida dopo 5 tentativi")));
    // nothing fetched for the probe is kept for the next check
    EXPECT_TRUE(QDir(W + QStringLiteral("/Novarel/Download")).entryList(QDir::Files).isEmpty()
                || QDir(W + QStringLiteral("/Novarel/Download")).entryList(QDir::Files) == QStringList{"tmp~Novarel.html"});
}

TEST_F(Aggiornamento, AnnullatoDuranteUnDownload)
{
    ASSERT_TRUE(server.Pronto());
    Pubblica();
    server.Regola(QStringLiteral("Novarel.exe"), QStringLiteral("stallo"));
    // Longer than the 20 seconds Attendi waits, so the stalled transfer cannot end by itself and
    // the cancellation is what stops the run.
    impostazioni.SecondiSenzaDati = 60;
    objNovendo n(impostazioni);
    n.Inizializza(W, QStringLiteral("Velmora 5"), QStringLiteral("C01"));
    n.CheckUpdate();
    ASSERT_TRUE(Attendi([&] { return n.Status() == vlwusDownloadNovendo; }));
    frmNovendo* f = Finestra();
    ASSERT_NE(f, nullptr);
    Schermata(f, "frmNovendo_download");
    // The click is handled before it returns, so the next two checks need no event loop; reaching
    // the end state does.
    f->cmdAnnulla->click();
    EXPECT_FALSE(f->cmdAnnulla->isEnabled());
    EXPECT_EQ(f->lblStatoDownload->text(), QStringLiteral("Richiesto annullamento aggiornamento"));
    ASSERT_TRUE(Attendi([&] { return Finita(n); }));
    EXPECT_EQ(n.Status(), vlwusAnnullato);
    EXPECT_TRUE(n.Annulla());
    EXPECT_EQ(f->lblStatoDownload->text(), QStringLiteral("Pocedura di aggiornamento annullata"));
    EXPECT_TRUE(Log().contains(QStringLiteral("2 Richiesto annullamento aggiornamento")));
    EXPECT_TRUE(Nuovo().isEmpty());
    // the same object stays cancelled
    EXPECT_EQ(Esegui(n), (QList<int>{1, 52}));
}

TEST_F(Aggiornamento, TerminaORilascioDuranteUnDownloadFermanoTutto)
{
    ASSERT_TRUE(server.Pronto());
    Pubblica();
    server.Regola(QStringLiteral("Novarel.exe"), QStringLiteral("stallo"));
    impostazioni.SecondiSenzaDati = 60;
    // Both ways of stopping must behave alike: Termina on an object that lives on, and destruction
    // in the middle of a transfer.
    for (const bool rilascio : {false, true}) {
        SCOPED_TRACE(rilascio ? "rilascio" : "Termina");
        QDir(W).removeRecursively();
        QDir().mkpath(W);
        auto n = std::make_unique<objNovendo>(impostazioni);
        n->Inizializza(W, QStringLiteral("Velmora 5"), QStringLiteral("C01"));
        n->CheckUpdate();
        ASSERT_TRUE(Attendi([&] { return n->Status() == vlwusDownloadNovendo; }));
        QElapsedTimer tempo;
        tempo.start();
        if (rilascio)
            n.reset();
        else
            n->Termina();
        // The server would stall for up to 60 seconds, so returning within two shows that the
        // transfer is aborted and not waited for.
        EXPECT_LT(tempo.elapsed(), 2000);
        EXPECT_EQ(Finestra(), nullptr);
        if (!rilascio) {
            EXPECT_FALSE(n->Inizializzato());
            // At 20 ms a step, 300 ms leave room for about 15 steps; an unchanged status shows
            // that no timer still drives the run.
            Attendi([] { return false; }, 300);
            EXPECT_EQ(n->Status(), vlwusDownloadNovendo);
        }
        // The object's destruction leaves the same closing record as an explicit Termina.
        EXPECT_EQ(Log().last(), QStringLiteral("1 Termina> Server terminato"));
        EXPECT_TRUE(Nuovo().isEmpty());
    }
}

TEST_F(Aggiornamento, UnPacchettoDiUnaCorsaPrecedenteNonArrivaInNuovo)
{
    ASSERT_TRUE(server.Pronto());
    Pubblica();
    // The package date equals the offered one, so this run fetches only the updater.
    Installato(QStringLiteral("0001.0001.0000.0000"), QStringLiteral("15/03/2026"));
    const QString download = W + QStringLiteral("/Novarel/Download");
    QDir().mkpath(download);
    // The leftover has exactly the bytes the manifest lists, so checksum and digest would accept
    // it; it must be kept out because this run did not download it.
    AggiornamentoDiProva::ScriviFile(download + QStringLiteral("/Tmp_C01Formati.zip"), offerta.pacchetti.value("C01").second);
    objNovendo n(impostazioni);
    EXPECT_EQ(Esegui(n).last(), vlwusControlloTerminato);
    EXPECT_EQ(Nuovo(), (QStringList{"Novarel.exe", "Novarel.ini", "Novarel.ini.sig"}));
    EXPECT_FALSE(QFileInfo::exists(download + QStringLiteral("/Tmp_C01Formati.zip")));
}

TEST_F(Aggiornamento, LaSiglaNellIndirizzoECodificata)
{
    ASSERT_TRUE(server.Pronto());
    offerta.pacchetti = {{QStringLiteral("C 01"), {QStringLiteral("15/03/2026"), "PK con spazio"}}};
    Pubblica();
    objNovendo n(impostazioni);
    EXPECT_EQ(Esegui(n, QStringLiteral("C 01")).last(), vlwusControlloTerminato);
    // The space becomes %20 and the code's own 01 follows it, hence C%2001.
    EXPECT_TRUE(server.Richieste().contains(QStringLiteral("/aggiornamenti/C%2001Formati.zip")));
    EXPECT_EQ(LeggiNuovo("Formati.zip"), "PK con spazio");
}

TEST(objNovendo, HttpsSoloColCertificatoDellAutoritaImpostata)
{
    const CertificatiDiProva certificati;
    // Both authorities carry the same name, so the second run can fail only on the key and not on
    // a differing name.
    const CertificatiDiProva altri;
    ASSERT_TRUE(certificati.ok && altri.ok);
    CartellaTemporanea dati;
    const AggiornamentoDiProva chiave(dati.path());
    // One server with one certificate serves both runs; what changes between them is the authority
    // the client is told to accept.
    ServerAggiornamenti server(certificati.Certificato, certificati.Chiave);
    ASSERT_TRUE(server.Pronto());
    AggiornamentoDiProva::Offerta offerta;
    offerta.aggiornatore = "#!/bin/sh\n";
    offerta.pacchetti = {{QStringLiteral("C01"), {QStringLiteral("15/03/2026"), "PK"}}};
    chiave.ScriviServer(server.file, offerta);
    for (const bool giusta : {true, false}) {
        SCOPED_TRACE(giusta ? "autorità giusta" : "un'altra autorità");
        ImpostazioniNovendo impostazioni;
        impostazioni.IndirizzoBase = server.Indirizzo("https");
        impostazioni.FileCa = giusta ? certificati.Ca : altri.Ca;
        impostazioni.IntervalloPassiMs = 20;
        // A folder for each run, so that the updater installed by the first cannot be taken for a
        // result of the second.
        const QString W = dati.file(giusta ? QStringLiteral("giusta") : QStringLiteral("altra"));
        QDir().mkpath(W);
        objNovendo n(impostazioni);
        n.Inizializza(W, QStringLiteral("Velmora 5"), QStringLiteral("C01"));
        n.CheckUpdate();
        ASSERT_TRUE(Attendi([&] { return Finita(n); }));
        // Gathered only to explain a failure; the checks rest on the status and on the file in
        // Nuovo.
        QString log;
        for (const QFileInfo& f : QDir(W + QStringLiteral("/Logs")).entryInfoList(QDir::Files)) {
            QFile file(f.filePath());
            file.open(QIODevice::ReadOnly);
            log += QString::fromLatin1(file.readAll());
        }
        EXPECT_EQ(n.Status(), giusta ? vlwusControlloTerminato : vlwusControlloErrore) << log.toStdString();
        EXPECT_EQ(QFileInfo::exists(W + QStringLiteral("/Novarel/Nuovo/Novarel.exe")), giusta);
    }
}

TEST(objNovendo, InizializzaUnaVoltaSuUnaCartellaEsistente)
{
    CartellaTemporanea c;
    objNovendo n{ImpostazioniNovendo()};
    EXPECT_EQ(n.Status(), vlwusPronto);
    EXPECT_EQ(n.GetStatusDesc(), QStringLiteral("Pocedura di aggiornamento automatico via web"));
    QString descrizione;
    // The failed call must leave the object uninitialized, or the valid call that follows would
    // raise 440 instead of succeeding.
    EXPECT_EQ(NumeroErrore([&] { n.Inizializza(c.file(QStringLiteral("manca")), QStringLiteral("V"), QString()); }, &descrizione), 76);
    EXPECT_EQ(descrizione, QStringLiteral("Impossibile trovare il percorso"));
    n.Inizializza(c.path(), QStringLiteral("V"), QString());
    EXPECT_TRUE(n.Inizializzato());
    // Inizializza creates the working folders itself, before a check is ever asked for.
    for (const char* cartella : {"Novarel", "Novarel/Nuovo", "Novarel/Download"})
        EXPECT_TRUE(QFileInfo(c.file(QString::fromLatin1(cartella))).isDir()) << cartella;
    // Caught by hand because the source is checked too, along with the number and the description.
    try {
        n.Inizializza(c.path(), QStringLiteral("V"), QString());
        FAIL();
    } catch (const VelmoraError& errore) {
        EXPECT_EQ(errore.Number(), 440);
        EXPECT_EQ(errore.Source(), QStringLiteral("Novendo"));
        EXPECT_EQ(errore.Description(), QStringLiteral("Server già inizializzato"));
    }
    // the window cannot be closed by the operator
    frmNovendo* f = Finestra();
    // No CheckUpdate is called in this test, yet the window is already expected.
    ASSERT_NE(f, nullptr);
    // Goes through closeEvent, which ignores the request, so the window is still visible right
    // after.
    f->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}
