#pragma once

#include "console/mainwindow/testsupport/ConsolePrincipale.h"
#include "console/options/ListeImpostazioni.h"
#include "console/startup/Comuni.h"
#include "console/wizard/frmConfigurazioneGuidata.h"
#include "engine/formats/testsupport/DatabaseFormatiProva.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <functional>
#include <memory>

// A console data folder whose settings pass every step of the wizard as they stand: the default folders made,
// the prefixes, the mail server, our PDF printer, the FTP server's password and the notification template.
// Master() writes a master formats database with formats of the codes given, front and back. Questions not
// scripted are answered yes (or OK).
class ConfigurazioneDiProva : public ConsolePrincipale {
public:
    ConfigurazioneDiProva() : ConsolePrincipale({}, false)
    {
        CaricaSettaggi();
        CreaCartellePredefinite();
        udtSettaggi.PrefissoLocale = QStringLiteral("02");
        udtSettaggi.SMTPMailServer = QStringLiteral("127.0.0.1");
        udtSettaggi.NomeStampanteAcrobat = ListeImpostazioni::StampantePdfPredefinita;
        udtSettaggi.FTPServerPasswordUtente = QStringLiteral("segreta");
        QDir().mkpath(dati.file(QStringLiteral("FileSetup")));
        dati.scrivi(QStringLiteral("FileSetup/Velmora.pst"), "pst");
        // the dial-up entries: a peers folder of the test
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, impostazioni.file(QStringLiteral("qt")));
        QSettings(QStringLiteral("Rizazo Orbalis"), QStringLiteral("Dialvo"))
            .setValue(QStringLiteral("CartellaVoci"), dati.file(QStringLiteral("peers")));
        QDir().mkpath(dati.file(QStringLiteral("peers")));
        Operatore::setRisponditore([this](const Operatore::Domanda& domanda) {
            domande.append(domanda.testo);
            const auto risposta = risposte.find(domande.size() - 1);
            if (risposta != risposte.end())
                return risposta->second;
            return domanda.pulsanti.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        });
    }

    // The master "Immagini Documenti/Formati.mdb": for each code a front and a back format whose identifier is
    // the code's first two characters.
    QString Master(const QStringList& sigle)
    {
        QDir().mkpath(dati.file(QStringLiteral("Immagini Documenti")));
        const QString file = dati.file(QStringLiteral("Immagini Documenti/Formati.mdb"));
        DatabaseFormatiProva db(file);
        for (const QString& sigla : sigle)
            for (const char* tabella : {"Formati", "FormatiRetro"})
                db.Aggiungi(QLatin1String(tabella), DatabaseFormatiProva::Record(sigla.left(2), sigla));
        return file;
    }

    std::unique_ptr<frmConfigurazioneGuidata> Apri()
    {
        auto wizard = std::make_unique<frmConfigurazioneGuidata>();
        wizard->show();
        return wizard;
    }

    // Next until the step, each question answered yes; false when a step refuses.
    static bool Raggiungi(frmConfigurazioneGuidata& wizard, int passo)
    {
        while (wizard.Passo() < passo) {
            const int prima = wizard.Passo();
            wizard.cmdAvanti_Click();
            if (wizard.Passo() == prima)
                return false;
        }
        return wizard.Passo() == passo;
    }

    // The top-level window of that class shown now, or nullptr.
    template <typename Finestra>
    static Finestra* Aperta()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<Finestra*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }
};
