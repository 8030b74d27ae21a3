#include "console/mainwindow/frmListaProvvisoria.h"

#include "console/mainwindow/EtichettaAvviso.h"

#include <QVBoxLayout>

frmListaProvvisoria::frmListaProvvisoria(const QString& nomeForm, const QString& caption,
                                         std::function<qint32()> conteggio, QWidget* parent)
    : QWidget(parent), lblConteggio(new QLabel(this)), m_conteggio(std::move(conteggio))
{
    setObjectName(nomeForm);
    setWindowTitle(caption);
    // painted whole by itself, so that its repaints leave the main window alone
    setAutoFillBackground(true);
    auto* titolo = new QLabel(caption, this);
    titolo->setTextFormat(Qt::PlainText);
    QFont carattere = titolo->font();
    carattere.setBold(true);
    carattere.setPointSize(carattere.pointSize() + 4);
    titolo->setFont(carattere);
    lblConteggio->setObjectName(QStringLiteral("lblConteggio"));
    lblConteggio->setTextFormat(Qt::PlainText);
    auto* avviso = EtichettaAvviso(QStringLiteral("La finestra con l'elenco dei documenti di questa lista non è ancora "
                                   "disponibile in questa versione di Velmora."), this);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(titolo);
    disposizione->addWidget(lblConteggio);
    disposizione->addWidget(avviso);
    disposizione->addStretch();
    AggiornaListaDocumenti();
}

void frmListaProvvisoria::AggiornaFinestra()
{
    // the label repaints itself when its text changes: a repaint asked here would repaint the main window,
    // whose repaint calls here again
    AggiornaListaDocumenti();
}

void frmListaProvvisoria::AggiornaListaDocumenti()
{
    const QString testo = QStringLiteral("Documenti nella lista: %1").arg(m_conteggio ? m_conteggio() : 0);
    if (lblConteggio->text() != testo)
        lblConteggio->setText(testo);
}
