/*
 * Drives the unregistration window with real clicks and keys against temporary program folders,
 * and compares the lines it lists. One test uses an empty folder, one the cancelling keys, and one
 * a folder with working, hanging and broken components plus a script standing as the server.
 * Message boxes would stop a test, so a timer answers them and keeps their texts. The last test
 * leaves the window aside and checks where objDislego takes its time limit from.
 */
#include "tools/dislego/frmUnregister.h"

#include "common/testsupport/CartellaTemporanea.h"
#include "platform/settings/AreaImpostazioni.h"
#include "tools/dislego/objDislego.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QStringList Righe(const QListWidget* lista)
{
    QStringList righe;
    for (int i = 0; i < lista->count(); ++i)
        righe << lista->item(i)->text();
    return righe;
}

// Saves a picture of the window under the build folder, for a person to look at; no test reads it
// back.
void Schermata(QWidget* finestra, const char* nome)
{
    const QString cartella = QStringLiteral(VELMORA_BUILDDIR "/test-output");
    QDir().mkpath(cartella);
    finestra->grab().save(cartella + QLatin1Char('/') + QString::fromLatin1(nome) + QStringLiteral(".png"));
}

// Answers every message box Ok as the operator would, keeping its icon, title and text.
class Risponditore {
public:
    Risponditore()
    {
        // A modal box runs its own event loop, which keeps this timer firing while the click that
        // caused the box is still waiting. The lambda holds this, so the object must stay where it
        // was built.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The three-argument arg() fills the places in one pass, so a "%1" inside a
                // message is not replaced again.
                messaggi << QStringLiteral("%1|%2|%3").arg(box->icon() == QMessageBox::Critical ? "errore" : "altro",
                                                             box->windowTitle(), box->text());
                // Closing the box ends its modal state, so the next tick does not record it twice.
                box->accept();
            }
        });
        m_timer.start(10);
    }
    QStringList messaggi;

private:
    QTimer m_timer;
};

// Polls every 10 ms by sleeping, without running the event loop, so it suits files written by
// other threads or processes but not queued signals. The last call after the deadline still counts
// a condition that came true during the final sleep.
bool Attendi(const std::function<bool()>& condizione, int millisecondi = 10000)
{
    for (QDeadlineTimer scadenza(millisecondi); !scadenza.hasExpired(); QThread::msleep(10))
        if (condizione())
            return true;
    return condizione();
}

} // namespace

TEST(frmUnregister, SenzaComponentiDiceCheNonNeTrovaNessunoEFinisce)
{
    CartellaTemporanea vuota;
    objDislego lavoro(vuota.path(), 100);
    frmUnregister finestra(lavoro);
    finestra.show();
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Unregister component"));
    EXPECT_FALSE(finestra.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(finestra.picText->isVisible());
    EXPECT_FALSE(finestra.lstMessaggi->isVisible());
    Schermata(&finestra, "frmUnregister_introduzione");
    // the window system cannot close it
    finestra.close();
    // The close above did not pass through Chiudi, so closeEvent ignored it.
    EXPECT_TRUE(finestra.isVisible());

    // The whole work runs inside this click, so the list can be read right after it.
    finestra.cmdRimuovi->click();
    QStringList attese;
    // The order matters, libraries first and then servers: 19 names and the closing line make the
    // 20 rows, the last of them at index 19.
    for (const QString& nome : objDislego::Librerie() + objDislego::Server())
        attese << QStringLiteral("Impossobile trovare il file '") + nome + u'\'';
    attese << QStringLiteral("Operazione conclusa.");
    EXPECT_EQ(attese.size(), 20);
    EXPECT_EQ(Righe(finestra.lstMessaggi), attese);
    EXPECT_EQ(finestra.lstMessaggi->currentRow(), 19);
    EXPECT_TRUE(finestra.lstMessaggi->isVisible());
    EXPECT_FALSE(finestra.picText->isVisible());
    EXPECT_FALSE(finestra.cmdAnnulla->isEnabled());
    EXPECT_TRUE(finestra.cmdRimuovi->isEnabled());
    EXPECT_EQ(finestra.cmdRimuovi->text(), QStringLiteral("&Fine"));
    Schermata(&finestra, "frmUnregister_conclusa");
    // Esc no longer cancels; "&Fine" closes
    QTest::keyClick(&finestra, Qt::Key_Escape);
    EXPECT_TRUE(finestra.isVisible());
    finestra.cmdRimuovi->click();
    EXPECT_FALSE(finestra.isVisible());
}

TEST(frmUnregister, EnterEdEscAnnullanoPrimaDelLavoro)
{
    CartellaTemporanea vuota;
    // A closed window cannot serve the second key, so the work and the window are built anew for
    // each.
    for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(tasto == Qt::Key_Return ? "Enter" : "Esc");
        objDislego lavoro(vuota.path(), 100);
        frmUnregister finestra(lavoro);
        finestra.show();
        QTest::keyClick(&finestra, tasto);
        EXPECT_FALSE(finestra.isVisible());
        // An empty list shows that the window closed without starting the work.
        EXPECT_EQ(finestra.lstMessaggi->count(), 0);
    }
}

TEST(frmUnregister, OgniComponentePresenteVieneChiamatoAncheDopoUnGuasto)
{
    CartellaTemporanea base;
    // a program folder whose path has spaces
    const QString cartella = base.file(QStringLiteral("Programmi Velmora/dislego 5"));
    QDir().mkpath(cartella);
    // The ASSERT leaves only this lambda, so after a failed copy the test goes on and fails
    // further down.
    const auto copia = [&](const char* da, const QString& nome) {
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(da), cartella + u'/' + nome));
    };
    // Banchera and Rulmo answer normally and stand on both sides of Varcolo, which hangs. Entrello
    // lacks the entry point, and Diarel is an empty file that cannot be loaded.
    copia(DISLEGO_Registra, QStringLiteral("Banchera.dll"));
    copia(DISLEGO_Bloccata, QStringLiteral("Varcolo.dll"));
    copia(DISLEGO_Registra, QStringLiteral("Rulmo.dll"));
    copia(DISLEGO_SenzaIngresso, QStringLiteral("Entrello.dll"));
    QFile(cartella + QStringLiteral("/Diarel.dll")).open(QIODevice::WriteOnly);
    const QString registro = base.file(QStringLiteral("registro.txt"));
    const QString rilascio = base.file(QStringLiteral("rilascio"));
    // Set before the click because the test libraries run inside this process. The first names the
    // file where their calls are noted, the second the file whose appearance lets the hung one go.
    qputenv("DISLEGO_PROVA_REGISTRO", registro.toUtf8());
    qputenv("DISLEGO_PROVA_RILASCIO", rilascio.toUtf8());
    // a server that writes the arguments it was started with, one a line, and its working folder
    const QString server = cartella + QStringLiteral("/Velcore.exe");
    {
        QFile script(server);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The output goes to a ".part" file that is renamed once complete, so whoever sees ".args"
        // appear never reads half of it. The quotes around $0 are needed for the spaces in the
        // path.
        script.write("#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; pwd; } >\"$0.part\"\nmv \"$0.part\" \"$0.args\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }

    // A limit of 300 ms is spent only on the library that hangs, and it keeps the click far below
    // the 5 seconds allowed.
    objDislego lavoro(cartella, 300);
    frmUnregister finestra(lavoro);
    finestra.show();
    // Must exist before the click, which would otherwise wait for good at the first message box.
    Risponditore risponditore;
    QElapsedTimer tempo;
    tempo.start();
    finestra.cmdRimuovi->click();
    EXPECT_LT(tempo.elapsed(), 5000);

    // The two lines expected for a component that is present. They come even when its call failed,
    // since failures are told in a message box and not in the list.
    const auto lavorato = [](const QString& nome) {
        const QString di = QStringLiteral("Rimozione informazioni dal file di regitro di '") + nome;
        return QStringList{di + QStringLiteral("' in corso..."), di + QStringLiteral("' completata")};
    };
    const QStringList righe = Righe(finestra.lstMessaggi);
    for (const char* nome : {"Banchera.dll", "Varcolo.dll", "Rulmo.dll", "Entrello.dll", "Diarel.dll", "Velcore.exe"}) {
        const QStringList attese = lavorato(QString::fromLatin1(nome));
        const qsizetype inizio = righe.indexOf(attese[0]);
        EXPECT_GE(inizio, 0) << nome;
        // value() returns an empty string past the end, so a missing line fails the check without
        // crashing.
        EXPECT_EQ(righe.value(inizio + 1), attese[1]) << nome;
    }
    // Six components present give two lines each, the other 13 of the 19 one line each, and the
    // end one more: 26.
    EXPECT_EQ(righe.count(), 2 * 6 + (19 - 6) + 1);
    EXPECT_EQ(righe.last(), QStringLiteral("Operazione conclusa."));
    EXPECT_EQ(risponditore.messaggi,
              (QStringList{"errore|Registrazione fallita!|Registrazione fallita per time-out da '" + cartella + "/Varcolo.dll'.",
                           "errore|Registrazione Fallita!|Registrazione fallita EntryPoint mancante '" + cartella
                               + "/Entrello.dll'.",
                           "errore|Register Server|Errore caricando la DLL"}));
    QFile file(registro);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // the hung library did not stop the next one
    EXPECT_EQ(file.readAll(), "DllUnregisterServer Banchera.dll\ninizio Varcolo.dll\nDllUnregisterServer Rulmo.dll\n");
    file.close();

    // The server is a process of its own that the work does not wait for, so its file may appear
    // after the click has returned.
    ASSERT_TRUE(Attendi([&] { return QFile::exists(server + QStringLiteral(".args")); }));
    QFile argomenti(server + QStringLiteral(".args"));
    argomenti.open(QIODevice::ReadOnly);
    // The count comes first and shows that one argument was passed; the last line shows that the
    // server was started in the program folder.
    EXPECT_EQ(argomenti.readAll(), "1\n/UnregServer\n" + cartella.toUtf8() + "\n");

    // the hung thread still runs in its library, which stays loaded, and ends by itself once let go
    QFile(rilascio).open(QIODevice::WriteOnly);
    // The file is opened again at each try to read it from the start, and closed because an open
    // QFile refuses a second open.
    EXPECT_TRUE(Attendi([&] {
        file.open(QIODevice::ReadOnly);
        const bool finito = file.readAll().endsWith("fine Varcolo.dll\n");
        file.close();
        return finito;
    }));
    // Cleared only after the hung call has written its last line.
    qunsetenv("DISLEGO_PROVA_REGISTRO");
    qunsetenv("DISLEGO_PROVA_RILASCIO");
}

TEST(objDislego, LAttesaMassimaDaUnImpostazione)
{
    CartellaTemporanea impostazioni;
    qputenv("VELMORA_IMPOSTAZIONI", impostazioni.path().toUtf8());
    // No setting has been written yet, so this is the default.
    EXPECT_EQ(objDislego::AttesaImpostata(), 10000);
    // A zero or a word that is no number falls back to 10000, so neither can leave the work
    // without a usable limit.
    for (const auto& [valore, attesa] : {std::pair{"2500", 2500}, std::pair{"0", 10000}, std::pair{"dieci", 10000}}) {
        ASSERT_TRUE(AreaImpostazioni(impostazioni.path(), QStringLiteral("Dislego"))
                        .Scrivi({{QStringLiteral("AttesaMassimaMs"), QString::fromLatin1(valore)}}));
        EXPECT_EQ(objDislego::AttesaImpostata(), attesa) << valore;
        // An object built without arguments picks up the setting as it stands then, so a new one
        // is made for each value.
        EXPECT_EQ(objDislego().AttesaMassimaMs(), attesa) << valore;
    }
    EXPECT_EQ(objDislego().CartellaProgramma(), QCoreApplication::applicationDirPath());
    qunsetenv("VELMORA_IMPOSTAZIONI");
}
