/*
 * Shows and hides the log window through ObjLogs while the log is active, and installs message
 * boxes for the cycle's messages.
 */
#include "components/ftpclient/ObjFTPClientServer.h"

#include "common/FinestreOggetto.h"
#include "components/log/ObjLogs.h"

#include <QMessageBox>

void ObjFTPClientServer::NascondiLog(bool FinestraSplitter)
{
    if (m_log && m_log->LogAttivo())
        m_log->NascondiFinestraLog(FinestraSplitter);
}

QWidget* ObjFTPClientServer::VisualizzaLog(bool blnMostraFinestra, bool FinestraSplitter)
{
    if (m_log && m_log->LogAttivo())
        return m_log->VisualizzaFinestraLog(blnMostraFinestra, FinestraSplitter);
    return nullptr;
}

void ObjFTPClientServer::InstallaFinestre()
{
    FinestreOggetto<ObjFTPClientServer>::Installa([](ObjFTPClientServer& client) {
        // The flag picks the icon, and exec returns only when the box has been closed.
        client.setMessaggio([](bool errore, const QString& testo) {
            QMessageBox messaggio(errore ? QMessageBox::Critical : QMessageBox::Warning, QStringLiteral("Travasio"), testo,
                                  QMessageBox::Ok);
            // Plain text keeps Qt from reading markup in the message, so it appears as written.
            messaggio.setTextFormat(Qt::PlainText);
            messaggio.exec();
        });
    });
}
