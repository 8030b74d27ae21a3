#pragma once

#include "common/LogTipiEventi.h"

#include <QString>
#include <functional>

class AggiornamentoDifferito;
class FacciaPrincipale;
class ObjLogs;

// The blocks every engine-event handler of the main window is made of: the monitor gate, monitor lines and
// bars, the cancel tool pairs, the list refresh, the console log line and the error trap.
class BlocchiGestore {
public:
    BlocchiGestore(FacciaPrincipale& faccia, ObjLogs& log, AggiornamentoDifferito& aggiornamento);

    FacciaPrincipale& Faccia() const { return m_faccia; }

    // The monitor is on: tMonitor is checked.
    bool MonitorAttivo() const;
    void Linea(const QString& etichetta, const QString& testo, bool ridisegna = true);
    QString TestoLinea(const QString& etichetta) const;
    // The bar 0..massimo at valore.
    void Barra(const QString& barra, float massimo, float valore, bool ridisegna = true);

    // The pairs by their common name ("tAnnullaStampa"): both tools enabled; the checked state of the large
    // one; unchecked large then small, disabled large then small.
    void ArmaCoppia(const QString& coppia);
    bool RispostaCoppia(const QString& coppia) const;
    void SpegniCoppia(const QString& coppia);

    // The shown list window's refresh now (its errors are its own), or marked due with the counts.
    void AggiornaLista();
    void AggiornaListaEConteggi();

    // "<gestore>> <testo>" in the console log.
    void Log(const QString& gestore, const QString& testo, LogTipiEventi tipo = lgmInformazione);
    // A text without prefix.
    void LogRiga(const QString& testo, LogTipiEventi tipo = lgmInformazione);

    // Runs the handler's body; an unexpected error ends it and goes to the process's error report.
    static void Protetto(const char* gestore, const std::function<void()>& corpo);

private:
    FacciaPrincipale& m_faccia;
    ObjLogs& m_log;
    AggiornamentoDifferito& m_aggiornamento;
};
