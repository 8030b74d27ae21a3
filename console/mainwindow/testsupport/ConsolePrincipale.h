#pragma once

#include "common/testsupport/CartellaTemporanea.h"
#include "console/mainwindow/frmMessaggioATempo.h"
#include "console/mainwindow/frmPrincipale.h"
#include "console/startup/Main.h"
#include "console/startup/testsupport/AmbienteConsole.h"
#include "console/startup/testsupport/ComandiRegistrati.h"
#include "platform/settings/AreaImpostazioni.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <functional>

// A console started on folders of the test: its power commands record their arguments in place of reaching
// the machine, and its timed questions read a clock the test moves (milliseconds in `ms`).
class ConsolePrincipale : public AmbienteConsole {
public:
    explicit ConsolePrincipale(const QStringList& argomenti = {}, bool avvia = true)
    {
        RegistraComandi(comandi);
        if (avvia)
            Avvia(argomenti);
    }

    ~ConsolePrincipale()
    {
        for (const QPointer<QTimer>& sonda : Sonde())
            delete sonda.data();
        Sonde().clear();
    }

    bool Avvia(const QStringList& argomenti = {})
    {
        ok = Main({argomenti, [] { return false; }, {}, [] { return false; }});
        principale = frmPrincipale::Istanza();
        if (principale)
            principale->setOrologioDomande([this] { return ms; });
        return ok;
    }

    QAction* Strumento(const char* nome) const { return principale->actbar->Strumento(QString::fromUtf8(nome)); }
    void Clic(const char* nome)
    {
        principale->actbarMDI_ToolClick(Strumento(nome));
        QApplication::processEvents();
    }
    QByteArray Eseguiti() const { return comandi.leggi(QStringLiteral("eseguiti")); }
    // The console log, every weekday file.
    QByteArray Log() const
    {
        QByteArray log;
        for (const QString& file : QDir(dati.file(QStringLiteral("Logs"))).entryList({QStringLiteral("Velmora*")}))
            log += dati.leggi(QStringLiteral("Logs/") + file);
        return log;
    }

    // A picture of the window for the test output (build/test-output); the assertions read texts.
    static void Schermata(QWidget* finestra, const char* nome)
    {
        const QString cartella = QStringLiteral(VELMORA_BUILDDIR "/test-output");
        QDir().mkpath(cartella);
        Scorri(100);
        finestra->grab().save(cartella + QLatin1Char('/') + QString::fromLatin1(nome) + QStringLiteral(".png"));
    }

    // The timed question shown now, or nullptr.
    static frmMessaggioATempo* Domanda()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmMessaggioATempo*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }
    // Runs azione once the timed question is up (from inside the wait that shows it). A probe that saw no
    // question ends with the console, so that it cannot answer a later test's question.
    static void QuandoDomanda(std::function<void(frmMessaggioATempo&)> azione)
    {
        auto* sonda = new QTimer(QCoreApplication::instance());
        Sonde().append(sonda);
        sonda->setInterval(5);
        QObject::connect(sonda, &QTimer::timeout, sonda, [sonda, azione] {
            if (frmMessaggioATempo* d = Domanda()) {
                sonda->stop();
                sonda->deleteLater();
                // its countdown has begun
                Scorri(30);
                azione(*d);
            }
        });
        sonda->start();
    }
    // Lets events run for that long.
    static void Scorri(int millisecondi)
    {
        for (QDeadlineTimer scadenza(millisecondi); !scadenza.hasExpired();)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Lets events run until the condition holds (at most that many milliseconds).
    static bool Attendi(const std::function<bool()>& condizione, int millisecondi = 20000)
    {
        for (QDeadlineTimer scadenza(millisecondi); !scadenza.hasExpired();) {
            if (condizione())
                return true;
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return condizione();
    }

    static QList<QPointer<QTimer>>& Sonde()
    {
        static QList<QPointer<QTimer>> sonde;
        return sonde;
    }

    CartellaTemporanea comandi;
    bool ok = false;
    frmPrincipale* principale = nullptr;
    qint64 ms = 0;
};
