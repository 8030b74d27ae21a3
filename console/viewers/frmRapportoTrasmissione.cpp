/*
 * Shows one document's transmission report as plain text, with a shared base window and a Canale
 * record holding what email and fax differ in. The constructor builds the form from the record;
 * the opener then sets mobjDocumento and calls Form_Load, which asks the record's function for the
 * path, fills the box and completes the caption.
 */
#include "console/viewers/frmRapportoTrasmissione.h"

#include "console/startup/GestioneErrori.h"
#include "console/viewers/CaricaRapporto.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/document/ObjDocumento.h"
#include "platform/widgets/CentraForm.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// The record is kept by reference and read again at load, so it must outlive the window; the two
// defined below have static storage.
frmRapportoTrasmissione::frmRapportoTrasmissione(const Canale& canale)
    : m_canale(canale), m_rapporto(new QPlainTextEdit(this))
{
    setObjectName(QString::fromLatin1(canale.form));
    // The trailing space in the caption is there for Form_Load, which appends the id: "Rapporto
    // trasmissione email " becomes "Rapporto trasmissione email 0E1 - ".
    setWindowTitle(QString::fromUtf8(canale.caption).trimmed());
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 480);
    PreparaRapporto(*m_rapporto);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->addWidget(m_rapporto);
}

void frmRapportoTrasmissione::Form_Load()
{
    if (!mobjDocumento)
        return;
    const QString file = m_canale.file(*mobjDocumento);
    // An empty path is not an error: the box stays empty and the caption is still completed.
    if (!file.isEmpty()) {
        const QString errore = CaricaRapporto(*m_rapporto, file);
        if (!errore.isEmpty())
            GestioneErrori::Segnala(objectName(), QStringLiteral("Form_Load"), errore);
    }
    setWindowTitle(QString::fromUtf8(m_canale.caption) + mobjDocumento->IdDocumento() + QStringLiteral(" - ") +
                   mobjDocumento->DescrizioneDocumento());
    CentraForm(this);
}

void frmRapportoTrasmissione::closeEvent(QCloseEvent* evento)
{
    mobjDocumento.clear();
    evento->accept();
}

namespace {

const frmRapportoTrasmissione::Canale email{"frmRapportoTrasmissioneEmail", "Rapporto trasmissione email ",
                                            [](ObjDocumento& d) { return d.DatiEmail()->FileRapportoTrasmissione(); }};
const frmRapportoTrasmissione::Canale fax{"frmRapportoTrasmissioneFax", "Rapporto trasmissione fax ",
                                          [](ObjDocumento& d) { return d.DatiFaxModem()->FileRapportoTrasmissione(); }};

} // namespace

frmRapportoTrasmissioneEmail::frmRapportoTrasmissioneEmail() : frmRapportoTrasmissione(email) {}

frmRapportoTrasmissioneFax::frmRapportoTrasmissioneFax() : frmRapportoTrasmissione(fax) {}
