// The engine's windows: the members of the engine's objects that show a window, and the windows the engine
// loads where it starts (its tray icon, the monitors of its fax and e-mail servers). Only the engine's windows
// target (velcorewindows) compiles this file; the engine itself works without it.

#include "engine/server/MotoreEditorFormati.h"
#include "engine/server/ObjVelmora.h"

#include "common/FinestreOggetto.h"
#include "components/email/ObjEmailServer.h"
#include "components/faxmodem/TelvinoFaxModem.h"
#include "components/log/ObjLogs.h"
#include "components/printerinfo/ObjInfoStampanti.h"
#include "engine/document/ObjDocumento.h"

#include <QApplication>
#include <QStyle>
#include <QSystemTrayIcon>

QWidget* ObjVelmora::VisualizzaLog(bool MostraFinestra, bool FinestraSplitter)
{
    if (!m_objLog->LogAttivo())
        return nullptr;
    return m_objLog->VisualizzaFinestraLog(MostraFinestra, FinestraSplitter);
}

QWidget* ObjVelmora::VisualizzaInfoStampanti(bool MostraFinestra, bool FinestraSplitter)
{
    if (!m_objPrinterInfo)
        return nullptr;
    return m_objPrinterInfo->VisualizzaFinestraStampanti(MostraFinestra, FinestraSplitter);
}

void ObjVelmora::NascondiInfoStampanti(bool FinestraSplitter)
{
    if (m_objPrinterInfo)
        m_objPrinterInfo->NascondiFinestraStampanti(FinestraSplitter);
}

void ObjVelmora::NascondiLog(bool FinestraSplitter)
{
    if (m_objLog->LogAttivo())
        m_objLog->NascondiFinestraLog(FinestraSplitter);
}

void ObjVelmora::InstallaFinestre()
{
    // AniTray of the host form, loaded with it and unloaded with it by the stop
    FinestreOggetto<ObjVelmora>::Installa([](ObjVelmora& motore) {
        auto* tray = new QSystemTrayIcon(QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon), &motore);
        tray->setToolTip(QStringLiteral("Velcore"));
        const auto mostra = [tray](bool mostrata) {
            // Without a notification area the engine runs without its icon.
            tray->setVisible(mostrata && QSystemTrayIcon::isSystemTrayAvailable());
        };
        mostra(motore.IconaTrayMostrata());
        connect(&motore, &ObjVelmora::IconaTrayCambiata, tray, mostra);
        motore.m_aniTray = tray;
    });
    TelvinoFaxModem::InstallaFinestre();
    ObjEmailServer::InstallaFinestre();
}

QWidget* MotoreEditorFormati::VisualizzaLog()
{
    return m_motore->VisualizzaLog(true, false);
}

void MotoreEditorFormati::InstallaFinestre()
{
    ObjVelmora::InstallaFinestre();
}

QWidget* ObjDocumento::VisualizzaLog(bool blnMostraFinestra, bool FinestraSplitter)
{
    return LogDocumento()->VisualizzaFinestraLog(blnMostraFinestra, FinestraSplitter);
}

void ObjDocumento::NascondiLog(bool FinestraSplitter)
{
    // A log not used yet has no window to hide.
    if (m_logDocumento)
        m_logDocumento->NascondiFinestraLog(FinestraSplitter);
}
