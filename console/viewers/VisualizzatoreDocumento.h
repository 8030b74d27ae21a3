#pragma once

#include "engine/document/ObjDocumento.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

// A window that shows one engine document; it holds the document while it is open. The page preview, the
// properties and the log come with the viewers.
class VisualizzatoreDocumento : public QWidget {
    Q_OBJECT
public:
    QPointer<ObjDocumento> mobjDocumento;

    // Shows the document set in mobjDocumento.
    void Carica();

protected:
    VisualizzatoreDocumento(const QString& classe, const QString& titolo);

private:
    QLabel* m_documento;
    QString m_titolo;
};

class frmDocumento final : public VisualizzatoreDocumento {
    Q_OBJECT
public:
    frmDocumento() : VisualizzatoreDocumento(QStringLiteral("frmDocumento"), QStringLiteral("Documento")) {}
};

class frmRapportoTrasmissioneFax final : public VisualizzatoreDocumento {
    Q_OBJECT
public:
    frmRapportoTrasmissioneFax()
        : VisualizzatoreDocumento(QStringLiteral("frmRapportoTrasmissioneFax"),
                                  QStringLiteral("Rapporto di trasmissione fax"))
    {
    }
};

class frmRapportoTrasmissioneEmail final : public VisualizzatoreDocumento {
    Q_OBJECT
public:
    frmRapportoTrasmissioneEmail()
        : VisualizzatoreDocumento(QStringLiteral("frmRapportoTrasmissioneEmail"),
                                  QStringLiteral("Rapporto di trasmissione email"))
    {
    }
};
