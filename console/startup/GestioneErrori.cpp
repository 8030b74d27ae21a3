/*
 * Sends error reports to the console log and turns an exception into a question for the operator
 * and a decision for the caller. Scrivi is handed to ErrorReport as its writer; without an active
 * log it puts the lines in a pending list, which setLogConsole later replays. EseguiPassi drives
 * its steps through Gestisci, which logs first and asks afterwards, so the report exists whatever
 * the answer.
 */
#include "console/startup/GestioneErrori.h"

#include "common/ErrorReport.h"
#include "common/VelmoraError.h"
#include "components/log/ObjLogs.h"
#include "console/startup/Operatore.h"

#include <QPointer>
#include <QStringList>
#include <cstdio>

namespace {

// The QPointer turns null when the log object is destroyed, so a later report falls back to stderr
// instead of using a dead pointer.
QPointer<ObjLogs>& logConsole()
{
    static QPointer<ObjLogs> log;
    return log;
}

QStringList& inSospeso()
{
    static QStringList righe;
    return righe;
}

void Scrivi(const QString& riga)
{
    ObjLogs* log = logConsole();
    if (log && log->LogAttivo()) {
        log->EventoLog(riga, lgmErrore);
        return;
    }
    std::fprintf(stderr, "%s\n", riga.toLocal8Bit().constData());
    inSospeso().append(riga);
}

} // namespace

namespace GestioneErrori {

void setLogConsole(ObjLogs* log)
{
    logConsole() = log;
    ErrorReport::setScrittore(Scrivi);
    if (!log || !log->LogAttivo())
        return;
    // The pending list is swapped for an empty one before the replay, so a second call does not
    // log the same lines again.
    const QStringList righe = std::exchange(inSospeso(), {});
    for (const QString& riga : righe)
        log->EventoLog(riga, lgmErrore);
}

void Segnala(const QString& modulo, const QString& routine, const QString& descrizione)
{
    // Set here too, so that a report made before setLogConsole was ever called still passes
    // through Scrivi.
    ErrorReport::setScrittore(Scrivi);
    ErrorReport::Segnala(modulo, routine, descrizione);
}

QString Descrizione(const std::exception& errore)
{
    // The number fills %1 first; source and description go in together, so a "%3" inside the
    // source text is not taken for a placeholder.
    if (const auto* numerato = dynamic_cast<const VelmoraError*>(&errore))
        return QStringLiteral("Errore %1 (%2): %3").arg(numerato->Number()).arg(numerato->Source(), numerato->Description());
    return QString::fromLocal8Bit(errore.what());
}

Esito Gestisci(const QString& modulo, const QString& routine, const std::exception& errore)
{
    const QString descrizione = Descrizione(errore);
    Segnala(modulo, routine, descrizione);
    const auto risposta = Operatore::Chiedi({QStringLiteral("Velmora 5"),
                                             QStringLiteral("%1.%2: %3").arg(modulo, routine, descrizione),
                                             QMessageBox::Critical,
                                             QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore});
    if (risposta == QMessageBox::Retry)
        return Esito::Riprova;
    if (risposta == QMessageBox::Ignore)
        return Esito::Prosegui;
    // An answer other than Retry or Ignore ends the routine.
    return Esito::Termina;
}

bool EseguiPassi(const QString& modulo, const QString& routine, const std::vector<std::function<void()>>& passi)
{
    for (const auto& passo : passi) {
        // Riprova runs the same step again from its beginning, so a step must bear being repeated
        // after a partial run. Both breaks leave only this inner loop and lead to the next step.
        for (;;) {
            try {
                passo();
                break;
            } catch (const std::exception& errore) {
                const Esito esito = Gestisci(modulo, routine, errore);
                if (esito == Esito::Riprova)
                    continue;
                if (esito == Esito::Prosegui)
                    break;
                return false;
            }
        }
    }
    return true;
}

} // namespace GestioneErrori
