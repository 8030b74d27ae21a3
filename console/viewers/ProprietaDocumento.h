#pragma once

#include <QHash>
#include <QScrollArea>
#include <QString>

class ObjDocumento;
class QLineEdit;

// The properties pane of the document window: read-only fields of a document's general, fax and print data,
// each under its label, in a fixed area that scrolls when the pane is smaller.
class ProprietaDocumento : public QScrollArea {
    Q_OBJECT
public:
    explicit ProprietaDocumento(QWidget* parent = nullptr);

    // ValorizzaProprieta: every field from the document.
    void Valorizza(ObjDocumento& documento);

    // The field of that name ("txtIdDocumento" ...); nullptr for another name.
    QLineEdit* Campo(const QString& nome) const { return m_campi.value(nome); }

private:
    void Scrivi(const char* campo, const QString& testo);

    QHash<QString, QLineEdit*> m_campi;
};
