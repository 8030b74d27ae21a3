// The commands of a list window: moves, deletion, preview and transmission report. They act on the engine
// only: its events about the documents moved or deleted bring the list's refresh.
#include "console/lists/frmListaDocumenti.h"

#include "console/lists/IdDocumenti.h"
#include "console/lists/ModelloListaDocumenti.h"
#include "console/lists/VistaListaDocumenti.h"
#include "console/startup/FinestreComuni.h"
#include "console/startup/Operatore.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ObjDocumento.h"
#include "engine/server/ObjVelmora.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <algorithm>

void frmListaDocumenti::actbarForm_ToolClick(QAction* Tool)
{
    const QString nome = Tool->objectName();
    Protetto(*this, "actbarForm_ToolClick", [&] {
        for (const SpostamentoLista& spostamento : m_descrittore.famiglia.spostamenti) {
            if (nome == QLatin1String(spostamento.strumento.nome)) {
                Sposta(spostamento.destinazione);
                return;
            }
        }
        if (nome == QLatin1String("tElimina")) {
            Elimina();
            return;
        }
        const QString id = IdCorrente();
        if (id.isEmpty())
            return;
        if (nome == QLatin1String("tAnteprimaDocumento"))
            ApriDocumento(id);
        else if (nome == QLatin1String("tRapportoTrasmissione") && m_descrittore.famiglia.rapporto)
            m_descrittore.famiglia.rapporto(id);
    });
}

void frmListaDocumenti::Sposta(enmStatoDocumento destinazione)
{
    if (IdCorrente().isEmpty())
        return;
    // the ids first: the refreshes the moves bring may sort the rows anew
    for (const QString& id : IdSelezionati())
        if (ObjDocumento* documento = DaTrattare(id, QStringLiteral("actbarForm_ToolClick")))
            documento->SpostaDocumentoIn(destinazione);
}

void frmListaDocumenti::Elimina()
{
    if (IdCorrente().isEmpty())
        return;
    if (Operatore::Chiedi({QStringLiteral("Velmora 5"), QStringLiteral("Eliminare i documenti correntemente selezionati ?"),
                           QMessageBox::Question, QMessageBox::Yes | QMessageBox::No})
        != QMessageBox::Yes)
        return;
    // the selection as it is once the question is answered
    for (const QString& id : IdSelezionati())
        if (DaTrattare(id, QStringLiteral("actbarForm_ToolClick")))
            m_engine.ListaDocumenti()->RemoveDocumento(id);
}

QString frmListaDocumenti::IdCorrente() const
{
    const QModelIndex corrente = m_lista->currentIndex();
    if (!corrente.isValid())
        return {};
    return m_modello->Riga(m_ordinamento->mapToSource(corrente).row()).testi.front();
}

QStringList frmListaDocumenti::IdSelezionati() const
{
    QModelIndexList righe = m_lista->selectionModel()->selectedRows();
    std::sort(righe.begin(), righe.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() > b.row(); });
    QStringList ids;
    ids.reserve(righe.size());
    for (const QModelIndex& riga : righe)
        ids << m_modello->Riga(m_ordinamento->mapToSource(riga).row()).testi.front();
    return ids;
}

ObjDocumento* frmListaDocumenti::DaTrattare(const QString& id, const QString& routine) const
{
    // asked for each document just before it is acted on: a transmission may have begun meanwhile
    if (m_descrittore.famiglia.intoccabile && m_descrittore.famiglia.intoccabile(m_engine, id))
        return nullptr;
    ObjDocumento* documento = IdDocumenti::Documento(*m_engine.ListaDocumenti(), id);
    if (!documento)
        Log(routine + QStringLiteral("> Il documento '") + id +
                QStringLiteral("' non è più nella lista dei documenti: comando non eseguito per questo documento"),
            lgmAvviso);
    return documento;
}
