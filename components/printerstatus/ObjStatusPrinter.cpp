#include "components/printerstatus/ObjStatusPrinter.h"

#include "common/ErrorReport.h"
#include "common/Versione.h"
#include "components/printerstatus/LetturaStampante.h"
#include "components/printerstatus/ObjStatusStampante.h"
#include "components/printerstatus/ProssimaStampante.h"
#include "components/timer/objTimer.h"

namespace {

const QString classe = QStringLiteral("ObjStatusPrinter");

constexpr qint32 primaAttesa = 10000;
constexpr qint32 attesaTraGiri = 1500;

} // namespace

ObjStatusPrinter::ObjStatusPrinter(ContestoLettura contesto, QObject* parent)
    : QObject(parent), m_contesto(std::move(contesto)), m_objectTimer(std::make_unique<objTimer>()),
      m_recapito(this)
{
    connect(m_objectTimer.get(), &objTimer::TimerEvent, this, &ObjStatusPrinter::ObjectTimer_TimerEvent);
    m_objectTimer->setTimerInterval(primaAttesa);
    const QStringList stampanti = Stampanti();
    if (!stampanti.isEmpty())
        m_nextDeviceNameToCheck = stampanti.first();
}

ObjStatusPrinter::~ObjStatusPrinter()
{
    m_objectTimer->setTimerEnabled(false);
}

QString ObjStatusPrinter::Versione() const
{
    return ::Versione::Testo();
}

void ObjStatusPrinter::StartCheck()
{
    m_controlloAttivo = true;
    m_objectTimer->setTimerEnabled(true);
}

void ObjStatusPrinter::StopCheck()
{
    m_controlloAttivo = false;
    m_objectTimer->setTimerEnabled(false);
}

QStringList ObjStatusPrinter::Stampanti() const
{
    return m_contesto.stampanti.Elenco();
}

void ObjStatusPrinter::ObjectTimer_TimerEvent()
{
    // armed again by a StartCheck while a tick still reads: that tick re-arms when it ends
    if (m_giroInCorso)
        return;
    m_giroInCorso = true;
    m_objectTimer->setTimerEnabled(false);
    m_objectTimer->setTimerInterval(attesaTraGiri);
    m_recapito.Esegui<Giro>(
        [nome = m_nextDeviceNameToCheck, contesto = m_contesto] {
            Giro giro;
            giro.nome = nome;
            try {
                if (!nome.isEmpty()) {
                    giro.lettura = LeggiStampante(nome, contesto, Lettore::Sentrino);
                    giro.letta = true;
                }
                giro.stampanti = contesto.stampanti.Elenco();
            } catch (const std::exception& errore) {
                giro.errore = QString::fromLocal8Bit(errore.what());
            }
            return giro;
        },
        [this](const Giro& giro) { FineGiro(giro); });
}

void ObjStatusPrinter::FineGiro(const Giro& giro)
{
    // a printer named while the worker read another is read at the next tick
    const QString nominata = m_nextDeviceNameToCheck;
    if (!giro.errore.isEmpty())
        ErrorReport::Segnala(classe, QStringLiteral("ObjectTimer_TimerEvent"), giro.errore);
    if (giro.letta) {
        ObjStatusStampante record(giro.lettura);
        try {
            emit StampanteControllata(&record);
        } catch (const std::exception& errore) {
            ErrorReport::Segnala(classe, QStringLiteral("ObjectTimer_TimerEvent"), errore);
        }
    }
    // read after the event: a name set during it counts as the printer just read
    if (nominata == giro.nome || m_nextDeviceNameToCheck != nominata)
        m_nextDeviceNameToCheck = ProssimaStampante(giro.stampanti, m_nextDeviceNameToCheck);
    m_giroInCorso = false;
    // the wait to the next tick starts now, also where a StartCheck during the tick armed the timer
    m_objectTimer->setTimerEnabled(false);
    m_objectTimer->setTimerEnabled(m_controlloAttivo);
}
