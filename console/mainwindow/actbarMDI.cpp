#include "console/mainwindow/actbarMDI.h"

#include <QMainWindow>
#include <vector>

namespace {

// The bands, each with its tools.
const std::pair<const char*, std::vector<const char*>> bande[] = {
    {"tbSlide", {}},
    {"tbcStampe", {"tServizioStampe", "tAnnullaStampa32", "tAnnullaStampa16"}},
    {"tbcFax",
     {"tServizioFaxModem", "tAnnullaFaxModem32", "tAnnullaFaxModem16", "tStampaCedolinoPeriodicoFaxModem",
      "tFaxInConferma", "tStoricoDocumentiFax"}},
    {"tbcEmail",
     {"tServizioEmail", "tAnnullaEmail32", "tAnnullaEmail16", "tAnnullaPDF32", "tAnnullaPDF16",
      "tStoricoDocumentiEmail"}},
    {"tbServizi",
     {"tServizioNotifica", "tNovendo16", "tNovendo32", "tServizioFTPClient", "tServizioFTPServer", "tLogTravasio",
      "tMonitor", "tPausaServer"}},
    {"tbStato", {"tMessaggi", "tStatoServer"}},
};

} // namespace

actbarMDI::actbarMDI(QMainWindow* finestra) : QObject(finestra), m_finestra(finestra)
{
    for (const auto& [banda, strumenti] : bande) {
        auto* barra = finestra->addToolBar(QString::fromLatin1(banda));
        barra->setObjectName(QString::fromLatin1(banda));
        m_bande.insert(barra->objectName(), barra);
        for (const char* chiave : strumenti) {
            QAction* strumento = barra->addAction(QString::fromLatin1(chiave));
            strumento->setObjectName(QString::fromLatin1(chiave));
            strumento->setCheckable(true);
            m_strumenti.insert(strumento->objectName(), strumento);
        }
    }
}

void actbarMDI::RecalcLayout()
{
    for (QToolBar* banda : std::as_const(m_bande))
        banda->updateGeometry();
    m_finestra->updateGeometry();
}
