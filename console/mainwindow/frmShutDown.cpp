/*
 * Waits for work in progress to finish before the program ends, behind a small window whose close
 * button is disabled. A two-second timer switches the fax, print and notification services off on
 * each waiting tick, asks InAttesa() what is still running and shows the answer. Once nothing is
 * left it pauses the engine and emits Terminato a single time. The engine and FTP objects are
 * shared globals, read afresh on each tick.
 */
#include "console/mainwindow/frmShutDown.h"

#include "components/ftpclient/ObjFTPClientServer.h"
#include "components/ftpserver/objFTPServer.h"
#include "console/startup/Comuni.h"
#include "console/startup/DichiarazioniAPI.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaNotifica.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/server/ObjVelmora.h"
#include "platform/widgets/CentraForm.h"

#include <QVBoxLayout>

namespace {

const QString chiusura = QStringLiteral("Chiusura 'Velmora 5' in corso...");

} // namespace

frmShutDown::frmShutDown(QWidget* parent)
    : QWidget(parent, Qt::Window),
      lblInformazioni(new QLabel(chiusura, this)), lblGrazie(new QLabel(QStringLiteral("Grazie per avere scelto Velmora 5"), this)),
      lblArresto(new QLabel(QStringLiteral("Arresto in corso..."), this)), prgbarArresto(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmShutDown"));
    setWindowTitle(chiusura);
    for (QLabel* etichetta : {lblInformazioni, lblGrazie, lblArresto})
        etichetta->setTextFormat(Qt::PlainText);
    lblInformazioni->setObjectName(QStringLiteral("lblInformazioni"));
    lblGrazie->setObjectName(QStringLiteral("lblGrazie"));
    lblArresto->setObjectName(QStringLiteral("lblArresto"));
    prgbarArresto->setObjectName(QStringLiteral("prgbarArresto"));
    prgbarArresto->setRange(0, 100);
    prgbarArresto->setTextVisible(false);
    QPalette tavolozza = prgbarArresto->palette();
    tavolozza.setColor(QPalette::Base, palette().color(QPalette::Window));
    tavolozza.setColor(QPalette::Highlight, lblArresto->palette().color(QPalette::WindowText));
    prgbarArresto->setPalette(tavolozza);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(lblInformazioni);
    disposizione->addWidget(lblArresto);
    disposizione->addWidget(prgbarArresto);
    disposizione->addWidget(lblGrazie);
    resize(360, 130);
    CentraForm(this);
    // not closed by the operator
    EnableCloseButton(this, false);
    m_timer.setInterval(2000);
    connect(&m_timer, &QTimer::timeout, this, &frmShutDown::TimerShutdown_Timer);
    m_timer.start();
}

// Gives the first reason to wait, or an empty text when there's none. It needs a live engine, so
// TimerShutdown_Timer() calls it only after finding one initialised.
QString frmShutDown::InAttesa()
{
    ObjVelmora* engine = mobjVelmora;
    if (engine->ServerOccupatoPerCicloInterno())
        return QStringLiteral("Server occupato. Attendere");
    if (engine->ProprietaFax()->DeviceState().toInt() == 2)
        return QStringLiteral("Invio fax incorso. Attendere");
    // Ready, failed and cancelled all count as idle; any other state means waiting.
    const enmStatoServerEmail email = engine->ProprietaEmail()->StatoServerEmail();
    if (email != vlssePronto && email != vlsseErrore && email != vlssAnnullato)
        return QStringLiteral("Invio email incorso. Attendere");
    if (mobjFTPClientServer && mobjFTPClientServer->Status() == ftpcssBusy)
        return QStringLiteral("Transazione FTP client in corso. Attendere");
    if (mobjFTPServer && mobjFTPServer->ConnessioniAttive() > 0) {
        // Open connections get tickConnessioniFtp ticks of grace. If that were 3, ticks 1 to 3
        // would wait and the fourth would stop the server and go on to the next check. A tick held
        // up by an earlier reason isn't counted, as control doesn't get here.
        if (++m_tickConnessioni <= tickConnessioniFtp)
            return QStringLiteral("Transazione FTP server in corso. %1 connessioni ancora attive. Attendere")
                .arg(mobjFTPServer->ConnessioniAttive());
        mobjFTPServer->setStatus(fssStop);
    }
    if (mobjNovendo)
        return QStringLiteral("Download aggiornamenti in corso. Attendere");
    return {};
}

void frmShutDown::TimerShutdown_Timer()
{
    if (!m_tag.isEmpty())
        return;
    ObjVelmora* engine = mobjVelmora;
    // With no initialised engine there's nothing to wait for, and the first tick ends the
    // shutdown.
    if (engine && engine->ServerInizializzato()) {
        engine->ProprietaFax()->setServizioFaxModemAttivo(false);
        engine->ProprietaStampa()->setServizioStampaAttivo(false);
        engine->ProprietaNotifica()->setServizioNotificaAttivo(false);
        // The engine runs un-paused with these services off while anything is awaited, and is
        // paused only after InAttesa() comes back empty.
        engine->setServerInPausa(false);
        const QString attesa = InAttesa();
        if (!attesa.isEmpty()) {
            lblInformazioni->setText(attesa);
            lblInformazioni->repaint();
            return;
        }
        engine->setServerInPausa(true);
    }
    lblInformazioni->setText(chiusura);
    lblInformazioni->repaint();
    // Timer and tag are settled before the signal, so a slot that runs an event loop of its own
    // can't bring a second Terminato.
    m_timer.stop();
    m_tag = QStringLiteral("Shutdown");
    emit Terminato();
}
