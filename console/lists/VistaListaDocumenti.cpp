/*
 * Sets up a flat, read-only list that selects whole rows, and passes mouse events on as signals.
 * Each handler lets QTreeView act first and emits afterwards, so a receiver finds the current row
 * and the selection already updated.
 */
#include "console/lists/VistaListaDocumenti.h"

#include <QMouseEvent>

VistaListaDocumenti::VistaListaDocumenti(QWidget* parent) : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets the view measure one row and reuse its height, which holds only while all rows are
    // equally high.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // the list paints all of itself: its repaints never reach the windows under it
    setAutoFillBackground(true);
    viewport()->setAutoFillBackground(true);
}

void VistaListaDocumenti::mousePressEvent(QMouseEvent* evento)
{
    const Qt::MouseButton pulsante = evento->button();
    const QPoint posizione = evento->globalPosition().toPoint();
    QTreeView::mousePressEvent(evento);
    emit MouseDown(pulsante, posizione);
}

void VistaListaDocumenti::mouseReleaseEvent(QMouseEvent* evento)
{
    const Qt::MouseButton pulsante = evento->button();
    QTreeView::mouseReleaseEvent(evento);
    emit MouseUp(pulsante);
}

// Emitted for any button and over empty space too, so the receiver has to check that there is a
// current row.
void VistaListaDocumenti::mouseDoubleClickEvent(QMouseEvent* evento)
{
    QTreeView::mouseDoubleClickEvent(evento);
    emit DblClick();
}
