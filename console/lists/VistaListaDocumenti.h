#pragma once

#include <QTreeView>

// The list view of a list window: rows only, several selectable, and the mouse events the window follows
// (after the view has handled them); the keyboard tells the window nothing.
class VistaListaDocumenti : public QTreeView {
    Q_OBJECT
public:
    explicit VistaListaDocumenti(QWidget* parent = nullptr);

signals:
    void MouseDown(Qt::MouseButton Button, const QPoint& posizioneGlobale);
    void MouseUp(Qt::MouseButton Button);
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
};
