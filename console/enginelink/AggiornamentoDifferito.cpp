/*
 * Folds a burst of refresh requests into one run: the first request queues Esegui on the event
 * loop, and later ones only add to the flags it will read.
 */
#include "console/enginelink/AggiornamentoDifferito.h"

#include "common/ErrorReport.h"
#include "console/enginelink/FacciaPrincipale.h"

#include <QMetaObject>

AggiornamentoDifferito::AggiornamentoDifferito(FacciaPrincipale& faccia, QObject* parent)
    : QObject(parent), m_faccia(faccia)
{
}

void AggiornamentoDifferito::Segna(bool conConteggi)
{
    // Sticky until the run: Segna(true) followed by Segna(false) still updates the counts.
    m_conteggi = m_conteggi || conConteggi;
    if (m_dovuto)
        return;
    m_dovuto = true;
    QMetaObject::invokeMethod(this, &AggiornamentoDifferito::Esegui, Qt::QueuedConnection);
}

void AggiornamentoDifferito::Esegui()
{
    if (!m_dovuto)
        return;
    const bool conteggi = m_conteggi;
    // Both flags are cleared before the refresh, so a Segna made while it runs queues another run.
    m_dovuto = false;
    m_conteggi = false;
    ++m_esecuzioni;
    AggiornaListaDocumenti(m_faccia);
    if (conteggi)
        m_faccia.AggiornaBarraApplicazione();
}

void AggiornamentoDifferito::AggiornaListaDocumenti(FacciaPrincipale& faccia)
{
    try {
        faccia.AggiornaListaDocumenti();
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("frmPrincipale"), QStringLiteral("AggiornaListaDocumenti"), errore);
    }
}
