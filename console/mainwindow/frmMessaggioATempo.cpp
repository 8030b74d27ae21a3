/*
 * Asks whether to leave the server paused and answers No by itself when time runs out.
 * VisualizzaFinestra() starts a timer whose ticks read the clock and move the bar; buttons and
 * time-out both end in Rispondi(), which stops the timer, keeps the answer and emits it without
 * closing the window.
 */
#include "console/mainwindow/frmMessaggioATempo.h"

#include "console/startup/DichiarazioniAPI.h"
#include "platform/widgets/CentraForm.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

frmMessaggioATempo::frmMessaggioATempo(std::function<qint64()> orologio, QWidget* parent)
    : QDialog(parent),
      lblInfo(new QLabel(QStringLiteral("Il server è in pausa. Priemi 'Si' per lasciarlo in pausa o 'No' per riprendere "
                                        "il normale funzionamento. Il server riprenderà il suo normale funzionamente "
                                        "entro 15 secondi"),
                         this)),
      prgbarTempo(new QProgressBar(this)), cmdOk(new QPushButton(QStringLiteral("Si - Lascialo in pausa"), this)),
      cmdAnnulla(new QPushButton(QStringLiteral("No - Riprendi funzionamento"), this)), m_orologio(std::move(orologio))
{
    // The lambda shares ownership of the timer, which therefore outlives the constructor.
    if (!m_orologio) {
        auto avvio = std::make_shared<QElapsedTimer>();
        avvio->start();
        m_orologio = [avvio] { return avvio->elapsed(); };
    }
    setObjectName(QStringLiteral("frmMessaggioATempo"));
    setWindowTitle(QStringLiteral("Velmora 5"));
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setTextFormat(Qt::PlainText);
    lblInfo->setWordWrap(true);
    prgbarTempo->setObjectName(QStringLiteral("prgbarTempo"));
    // One step is 10 ms, so 1500 steps make the 15 seconds.
    prgbarTempo->setRange(0, 1500);
    prgbarTempo->setValue(0);
    prgbarTempo->setTextVisible(false);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(lblInfo);
    disposizione->addWidget(prgbarTempo);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdOk);
    pulsanti->addWidget(cmdAnnulla);
    disposizione->addLayout(pulsanti);
    resize(420, 160);
    CentraForm(this);
    // answered only with the two buttons
    EnableCloseButton(this, false);
    // The interval only sets how often the clock is read; late or lost ticks do not slow the
    // count.
    m_timerPausa.setInterval(1);
    connect(&m_timerPausa, &QTimer::timeout, this, &frmMessaggioATempo::TimerPausa_Timer);
    connect(cmdOk, &QPushButton::clicked, this, [this] { Rispondi(QStringLiteral("Si")); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { Rispondi(QStringLiteral("No")); });
}

frmMessaggioATempo::~frmMessaggioATempo() = default;

void frmMessaggioATempo::VisualizzaFinestra()
{
    show();
    FinestraInPrimoPiano(this, true);
    raise();
    m_timerPausa.start();
}

void frmMessaggioATempo::TimerPausa_Timer()
{
    const qint64 adesso = m_orologio();
    // The first tick sets the start. A clock that has gone back sets it again, so the elapsed time
    // is never negative.
    if (!m_iniziato || m_tempoInizio > adesso) {
        m_tempoInizio = adesso;
        m_iniziato = true;
    }
    const qint64 n = (adesso - m_tempoInizio) / 10;
    if (n == 0)
        return;
    // At 7340 ms n is 734; at 15000 ms it is 1500, still within the bar; from 15010 ms it is 1501
    // and the answer is No.
    if (n > prgbarTempo->maximum()) {
        prgbarTempo->setValue(prgbarTempo->maximum());
        Rispondi(QStringLiteral("No"));
        return;
    }
    prgbarTempo->setValue(int(n));
}

void frmMessaggioATempo::Rispondi(const QString& tag)
{
    // The timer stops first, so no later tick can replace a button's answer; the tag is set before
    // the signal, so a slot that calls Tag() finds it.
    m_timerPausa.stop();
    m_tag = tag;
    emit Risposta(m_tag);
}

// QDialog also sends a close request here and ignores it while the window remains visible, so the
// empty body blocks both ways out.
void frmMessaggioATempo::reject()
{
    // Esc does not answer
}
