/*
 * Shows a document's id as window title and text. Set mobjDocumento before calling Carica, which
 * reads it once; without a document the id is empty.
 */
#include "console/viewers/VisualizzatoreDocumento.h"

#include <QVBoxLayout>

VisualizzatoreDocumento::VisualizzatoreDocumento(const QString& classe, const QString& titolo)
    : m_documento(new QLabel(this)), m_titolo(titolo)
{
    setObjectName(classe);
    // Qt deletes the window on close, so create it with new.
    setAttribute(Qt::WA_DeleteOnClose);
    m_documento->setTextFormat(Qt::PlainText);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(m_documento);
}

void VisualizzatoreDocumento::Carica()
{
    const QString id = mobjDocumento ? mobjDocumento->IdDocumento() : QString();
    setWindowTitle(m_titolo + QStringLiteral(" - ") + id);
    m_documento->setText(id);
}
