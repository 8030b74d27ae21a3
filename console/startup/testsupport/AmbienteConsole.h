#pragma once

#include "common/testsupport/CartellaTemporanea.h"
#include "console/mainwindow/frmPrincipale.h"
#include "console/startup/Operatore.h"

#include <QApplication>
#include <QStringList>
#include <map>

// The console's data folder, settings area and system-wide place in folders of the test, and the
// operator's answers: each question is recorded and answered from the script (Ok past its end).
class AmbienteConsole {
public:
    AmbienteConsole()
    {
        qputenv("VELMORA_HOME", dati.path().toUtf8());
        qputenv("VELMORA_IMPOSTAZIONI", impostazioni.path().toUtf8());
        qputenv("VELMORA_REGISTRO_SISTEMA", sistema.path().toUtf8());
        Operatore::setRisponditore([this](const Operatore::Domanda& domanda) {
            domande.append(domanda.testo);
            const auto risposta = risposte.find(domande.size() - 1);
            return risposta == risposte.end() ? QMessageBox::Ok : risposta->second;
        });
    }
    ~AmbienteConsole()
    {
        delete frmPrincipale::Istanza();
        QApplication::processEvents();
        Operatore::setRisponditore({});
        for (const char* nome : {"VELMORA_HOME", "VELMORA_IMPOSTAZIONI", "VELMORA_REGISTRO_SISTEMA"})
            qunsetenv(nome);
    }
    AmbienteConsole(const AmbienteConsole&) = delete;
    AmbienteConsole& operator=(const AmbienteConsole&) = delete;

    CartellaTemporanea dati;
    CartellaTemporanea impostazioni;
    CartellaTemporanea sistema;
    QStringList domande;
    std::map<qsizetype, QMessageBox::StandardButton> risposte;   // by the question's index
};
