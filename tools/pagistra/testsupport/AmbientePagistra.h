#pragma once

#include "common/testsupport/CartellaTemporanea.h"
#include "platform/fax/CandidatiSeriali.h"
#include "tools/pagistra/Comuni.h"
#include "tools/pagistra/Interazione.h"

#include <QDir>
#include <QList>
#include <QSettings>
#include <QStringList>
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
        QDir().mkpath(Comuni::CartellaLavoro());
        Interazione::Imposta(&operatore);
    }
    ~AmbientePagistra()
    {
        Interazione::Imposta(nullptr);
        Comuni::strSigleClienti.clear();
        qunsetenv("VELMORA_HOME");
        qunsetenv("VELMORA_IMPOSTAZIONI");
    }
    AmbientePagistra(const AmbientePagistra&) = delete;
    AmbientePagistra& operator=(const AmbientePagistra&) = delete;

    // A print ".evl" document of customer AB, company X, whose body asks for format 01: one line a page, the
    // pages apart by form feeds.
    static QByteArray Documento(const QString& id, int pagine = 1, const QString& descrizione = QStringLiteral("Prova"))
    {
        QByteArray testo = "[INIZIODOCUMENTO]\r\n[FormatoDocumento]=2\r\n[VersioneFileDocumento]=1.0.4\r\n[IDDocumento]="
                           + id.toLatin1() + "\r\n[DataDocumento]=16/12/2026\r\n[DescrizioneDocumento]="
                           + descrizione.toLatin1()
                           + "\r\n[PrioritaDocumento]=3\r\n[SiglaClienteDocumento]=AB\r\n[CodiceDittaDocumento]=X\r\n"
                             "[LinguaDocumento]=IT\r\n[AnteprimaDocumento]=N\r\n[InizioDatiStampa]\r\n"
                             "[NomeStampante]=Laser\r\n[NumeroCopie]=1\r\n[StampareBanner]=N\r\n[DimensioneStampa]=1\r\n"
                             "[OrientamentoStampa]=1\r\n[BinStampante]=7\r\n[StampaDiretta]=N\r\n"
                             "[StampaDirettaFinePagina]=N\r\n[StampaDirettaFoglioBianco]=N\r\n"
                             "[StampaDirettaRigheBianche]=0\r\n[StampaFronteRetro]=1\r\n[InizioCorpoDocumento]\r\n";
        for (int k = 1; k <= pagine; ++k)
            testo += (k > 1 ? "\x0c" : "") + QByteArray("[%$F01]Fattura di prova pagina ") + QByteArray::number(k) + "\r\n";
        return testo + "[FineCorpoDocumento]\r\n[FINEDOCUMENTO]\r\n";
    }

    CartellaTemporanea dati;
    CartellaTemporanea impostazioni;
    OperatoreProva operatore;
};
