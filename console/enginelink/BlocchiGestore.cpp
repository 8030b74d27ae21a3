/*
 * Turns the steps shared by the event handlers into calls on the window, the log and the deferred
 * refresh. The three are held by reference and must outlive this object. Controls are found by
 * name, and a tool pair by its common name plus "32" or "16".
 */
#include "console/enginelink/BlocchiGestore.h"

#include "common/ErrorReport.h"
#include "components/log/ObjLogs.h"
#include "console/enginelink/AggiornamentoDifferito.h"
#include "console/enginelink/FacciaPrincipale.h"

BlocchiGestore::BlocchiGestore(FacciaPrincipale& faccia, ObjLogs& log, AggiornamentoDifferito& aggiornamento)
    : m_faccia(faccia), m_log(log), m_aggiornamento(aggiornamento)
{
}

bool BlocchiGestore::MonitorAttivo() const
{
    return m_faccia.Spuntato(QStringLiteral("tMonitor"));
}

void BlocchiGestore::Linea(const QString& etichetta, const QString& testo, bool ridisegna)
{
    m_faccia.setEtichetta(etichetta, testo, ridisegna);
}

QString BlocchiGestore::TestoLinea(const QString& etichetta) const
{
    return m_faccia.Etichetta(etichetta);
}

void BlocchiGestore::Barra(const QString& barra, float massimo, float valore, bool ridisegna)
{
    m_faccia.setBarra(barra, 0, massimo, valore, ridisegna);
}

// "tAnnullaStampa" enables tAnnullaStampa32 and tAnnullaStampa16. Checks are not cleared here;
// SpegniCoppia does that.
void BlocchiGestore::ArmaCoppia(const QString& coppia)
{
    m_faccia.setAbilitato(coppia + QStringLiteral("32"), true);
    m_faccia.setAbilitato(coppia + QStringLiteral("16"), true);
}

bool BlocchiGestore::RispostaCoppia(const QString& coppia) const
{
    // Reads the large tool alone; a check on the small one by itself does not count.
    return m_faccia.Spuntato(coppia + QStringLiteral("32"));
}

void BlocchiGestore::SpegniCoppia(const QString& coppia)
{
    // Unchecked as well as disabled, or an old answer would still be there when the pair is next
    // enabled.
    m_faccia.setSpuntato(coppia + QStringLiteral("32"), false);
    m_faccia.setSpuntato(coppia + QStringLiteral("16"), false);
    m_faccia.setAbilitato(coppia + QStringLiteral("32"), false);
    m_faccia.setAbilitato(coppia + QStringLiteral("16"), false);
}

void BlocchiGestore::AggiornaLista()
{
    AggiornamentoDifferito::AggiornaListaDocumenti(m_faccia);
}

void BlocchiGestore::AggiornaListaEConteggi()
{
    // Just marks the work as due, so many events in a row do not each rebuild the list.
    m_aggiornamento.Segna(true);
}

void BlocchiGestore::Log(const QString& gestore, const QString& testo, LogTipiEventi tipo)
{
    m_log.EventoLog(gestore + QStringLiteral("> ") + testo, tipo);
}

void BlocchiGestore::LogRiga(const QString& testo, LogTipiEventi tipo)
{
    m_log.EventoLog(testo, tipo);
}

void BlocchiGestore::Protetto(const char* gestore, const std::function<void()>& corpo)
{
    // Stops a std::exception from passing through the signal into the engine; other thrown types
    // are not caught.
    try {
        corpo();
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("frmPrincipale"), QString::fromLatin1(gestore), errore);
    }
}
