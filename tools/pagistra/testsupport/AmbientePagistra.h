#pragma once

#include "common/testsupport/CartellaTemporanea.h"
#include "platform/fax/CandidatiSeriali.h"
#include "tools/pagistra/Comuni.h"
#include "tools/pagistra/Interazione.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QPixmap>
#include <QSettings>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <ostream>

// Texts shown as texts in the failures.
inline void PrintTo(const QString& testo, std::ostream* uscita)
{
    *uscita << '"' << testo.toStdString() << '"';
}

// The operator of the tests: every question recorded, answered from scripted queues (OK, the default answer,
// no file, a cancelled font or printer dialog past their ends).
class OperatoreProva final : public Interazione {
public:
    QStringList domande;
    std::deque<QMessageBox::StandardButton> pulsanti;
    std::deque<QString> risposte;                  // Annulla(): Cancel
    static QString Annulla() { return QStringLiteral("\x01annulla"); }
    std::deque<QString> file;
    std::deque<QFont> caratteri;                   // an empty deque: the dialog is cancelled
    std::deque<QString> stampanti;

    QMessageBox::StandardButton Messaggio(QWidget*, const QString& testo, QMessageBox::Icon, QMessageBox::StandardButtons,
                                          const QString& titolo) override
    {
        domande << titolo + QStringLiteral(": ") + testo;
        return Prendi(pulsanti, QMessageBox::Ok);
    }
    QString Domanda(QWidget*, const QString& testo, const QString& titolo, const QString& predefinito,
                    bool* annullato) override
    {
        domande << titolo + QStringLiteral(": ") + testo;
        const QString risposta = Prendi(risposte, predefinito);
        if (annullato)
            *annullato = risposta == Annulla();
        return risposta == Annulla() ? QString() : risposta;
    }
    QString ApriFile(QWidget*, const QString& titolo, const QString&, const QString&) override
    {
        domande << titolo;
        return Prendi(file, QString());
    }
    bool ScegliCarattere(QWidget*, QFont& carattere) override
    {
        if (caratteri.empty())
            return false;
        carattere = caratteri.front();
        caratteri.pop_front();
        return true;
    }
    bool ScegliStampante(QWidget*, const QStringList&, QString& scelta) override
    {
        if (stampanti.empty())
            return false;
        scelta = Prendi(stampanti, QString());
        return true;
    }

private:
    template <typename T>
    static T Prendi(std::deque<T>& coda, T predefinito)
    {
        if (coda.empty())
            return predefinito;
        T valore = coda.front();
        coda.pop_front();
        return valore;
    }
};

// The data folder, the settings and the engine's per-user settings in folders of the test, no modem on the
// ports, and the test's operator.
class AmbientePagistra {
public:
    AmbientePagistra()
    {
        qputenv("VELMORA_HOME", dati.path().toUtf8());
        qputenv("VELMORA_IMPOSTAZIONI", impostazioni.path().toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, impostazioni.file(QStringLiteral("qt")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, impostazioni.file(QStringLiteral("qt")));
        CandidatiSeriali::Imposta({dati.file(QStringLiteral("nessun-modem"))});
        QDir().mkpath(Pagistra::Comuni::CartellaLavoro());
        Interazione::Imposta(&operatore);
    }
    ~AmbientePagistra()
    {
        Interazione::Imposta(nullptr);
        Pagistra::Comuni::strSigleClienti.clear();
        qunsetenv("VELMORA_HOME");
        qunsetenv("VELMORA_IMPOSTAZIONI");
    }
    AmbientePagistra(const AmbientePagistra&) = delete;
    AmbientePagistra& operator=(const AmbientePagistra&) = delete;

    // A picture of the window for the test output (build/test-output/pagistra-<nome>.png).
    static void Schermata(QWidget* finestra, const char* nome)
    {
        const QString cartella = QStringLiteral(VELMORA_BUILDDIR "/test-output");
        QDir().mkpath(cartella);
        finestra->grab().save(cartella + QStringLiteral("/pagistra-") + QLatin1String(nome) + QStringLiteral(".png"));
    }

    // A print ".evl" document of customer AB, company X, whose body asks for format 01: one line a page, the
    // pages apart by form feeds.
    static QByteArray Documento(const QString& id, int pagine = 1, const QString& descrizione = QStringLiteral("Prova"))
    {
        QFile campione(QStringLiteral(VELMORA_TESTDATA "/evl/stampa_1.0.4.evl"));
        campione.open(QIODevice::ReadOnly);
        QByteArray testo = campione.readAll();
        const auto sostituisci = [&testo](const QByteArray& tag, const QByteArray& valore) {
            const qsizetype inizio = testo.indexOf(tag + '=') + tag.size() + 1;
            const qsizetype fine = testo.indexOf('\r', inizio);
            testo.replace(inizio, fine - inizio, valore);
        };
        sostituisci("[IDDocumento]", id.toLatin1());
        sostituisci("[DescrizioneDocumento]", descrizione.toLatin1());
        sostituisci("[SiglaClienteDocumento]", "AB");
        sostituisci("[CodiceDittaDocumento]", "X");
        sostituisci("[CodiceSuddivisioneDocumento]", "");
        QByteArray corpo;
        for (int k = 1; k <= pagine; ++k)
            corpo += (k > 1 ? "\x0c" : "") + QByteArray("[%$F01]Fattura di prova pagina ") + QByteArray::number(k) + "\r\n";
        const qsizetype inizio = testo.indexOf("[InizioCorpoDocumento]\r\n") + 24;
        testo.replace(inizio, testo.indexOf("[FineCorpoDocumento]") - inizio, corpo);
        return testo;
    }

    CartellaTemporanea dati;
    CartellaTemporanea impostazioni;
    OperatoreProva operatore;
};
