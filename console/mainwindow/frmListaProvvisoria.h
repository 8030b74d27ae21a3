#pragma once

#include "console/mainwindow/FinestraLista.h"

#include <QLabel>
#include <QWidget>
#include <functional>

// An e-mail queue's list window until those windows are built: its caption, the queue's live count and a line
// saying that the list is not there yet. It has the list-window face.
class frmListaProvvisoria : public QWidget, public FinestraLista {
    Q_OBJECT
public:
    frmListaProvvisoria(const QString& nomeForm, const QString& caption, std::function<qint32()> conteggio,
                        QWidget* parent = nullptr);

    void AggiornaFinestra() override;
    void AggiornaListaDocumenti() override;
    void AttivaPulsantiActiveBar() override {}

    QLabel* lblConteggio;

private:
    std::function<qint32()> m_conteggio;
};
