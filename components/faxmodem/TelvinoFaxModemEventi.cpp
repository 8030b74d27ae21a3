/*
 * A status record goes two ways here: GetFaxStatus words it as a log line for DumpStr and stores
 * its values on the object that StatoComponente gives as current, which need not be this one.
 * Without a current object the line is still logged and no property changes. The device state is
 * not taken from the records but read from the control after each event. Completion writes a whole
 * report and ends with a signal; the timer then polls the device until it is free. The mutex must
 * stay recursive, because FaxCompletato holds it while calling methods that lock it again.
 */
#include "components/faxmodem/TelvinoFaxModem.h"

#include "components/faxmodem/FormeNumeri.h"
#include "components/faxmodem/StatoComponente.h"

using FormeNumeri::ConSegno;
using FormeNumeri::RigaStelle;
using FormeNumeri::Semplice;

// The log list, the fax control's events turned into log lines and status properties, the device-state timer
// and the tray icon's state.

void TelvinoFaxModem::DumpStr(const QString& strBuffer)
{
    {
        auto lock = blocca();
        m_righe << strBuffer;
    }
    emit RigheCambiate();
}

QStringList TelvinoFaxModem::Log() const
{
    auto lock = blocca();
    // The copy is made before the lock goes, so the caller keeps a fixed snapshot while the worker
    // appends.
    return m_righe;
}

void TelvinoFaxModem::SvuotaLog()
{
    {
        auto lock = blocca();
        m_righe.clear();
    }
    emit RigheCambiate();
}

// Only builds the text and stores the values; the caller logs the result. ConSegno brings its own
// blank before a positive number, so none is written ahead of it: page 2 of 3 gives "Page  2 of
// 3".
QString TelvinoFaxModem::GetFaxStatus(const RecordStatoFax& r)
{
    TelvinoFaxModem* corrente = StatoComponente::FaxModemCorrente();
    auto lock = blocca();
    QString testo;
    switch (r.tipoEvento) {
    case RecordStatoFax::teStato:
        testo = QStringLiteral("Status: ") + r.testoStato;
        // A status without an error leaves the earlier error code and text in place.
        if (r.codiceErrore > 0)
            testo += ConSegno(r.codiceErrore) + QLatin1Char(' ') + r.testoErrore;
        if (corrente) {
            corrente->setStato(r.codiceStato, r.testoStato);
            if (r.codiceErrore > 0)
                corrente->setErrore(r.codiceErrore, r.testoErrore);
        }
        break;
    case RecordStatoFax::teParametriNegoziati:
        testo = QStringLiteral("Negotiated Parameters:") + QStringLiteral(" Speed=") + ConSegno(r.velocita)
                + QStringLiteral(" Res=") + ConSegno(r.risoluzione) + QStringLiteral("RemoteID=") + r.idRemoto;
        if (corrente)
            corrente->setConnectSpeed(r.velocita);
        break;
    case RecordStatoFax::tePagina:
        testo = QStringLiteral("Page ") + ConSegno(r.pagineCompletate) + QStringLiteral(" of ") + ConSegno(r.pagine);
        if (corrente)
            corrente->setPagine(static_cast<qint16>(r.pagine), static_cast<qint16>(r.pagineCompletate));
        break;
    case RecordStatoFax::teOraInizio:
        testo = QStringLiteral("StartTime: ") + ConSegno(r.oraInizio);
        if (corrente)
            corrente->setStartTime(r.oraInizio);
        break;
    case RecordStatoFax::teOraFine:
        testo = QStringLiteral("End Time: ") + ConSegno(r.oraFine);
        if (corrente)
            corrente->setEndTime(r.oraFine);
        break;
    case RecordStatoFax::teCompletato:
        testo = QStringLiteral("*** All Done *** ") + r.testoStato;
        // A multiple of 100 counts as no error here: 200 % 100 is 0 and adds nothing, while 201 %
        // 100 is 1, so " 201 " and the error text follow.
        if (r.codiceErrore % 100 != 0)
            testo += ConSegno(r.codiceErrore) + QLatin1Char(' ') + r.testoErrore;
        if (corrente) {
            corrente->setLastEventType(6);
            if (r.codiceErrore % 100 != 0)
                corrente->setErrore(r.codiceErrore, r.testoErrore);
        }
        break;
    case RecordStatoFax::teNomeFile:
        testo = QStringLiteral("FileName: ") + r.nomeFile;
        break;
    // Any other type gives an empty text, which EventoStato still logs as an empty line.
    default:
        break;
    }
    return testo;
}

void TelvinoFaxModem::aggiornaStatoDispositivo()
{
    // The state comes from this object's control but is written to the current object, so it is
    // that object's lock that is taken.
    if (TelvinoFaxModem* corrente = StatoComponente::FaxModemCorrente()) {
        auto lock = corrente->blocca();
        corrente->setDeviceState(m_faxmanJr.DeviceState());
    }
}

void TelvinoFaxModem::EventoStato(const RecordStatoFax& record)
{
    DumpStr(GetFaxStatus(record));
    aggiornaStatoDispositivo();
}

void TelvinoFaxModem::EventoOraFine(const RecordStatoFax& record)
{
    DumpStr(QStringLiteral("FaxmanJr_EndTime> ") + GetFaxStatus(record));
    aggiornaStatoDispositivo();
}

void TelvinoFaxModem::TestoModem(const QString& testo, bool fineRiga)
{
    // Pieces gather in m_bufferModem until one ends the line: "+FCON", " 14400" and " V.17" become
    // one log entry. A line end with nothing gathered logs nothing.
    QString riga;
    {
        auto lock = blocca();
        m_bufferModem += testo;
        if (fineRiga && !m_bufferModem.isEmpty()) {
            riga = m_bufferModem;
            m_bufferModem.clear();
        }
    }
    if (!riga.isEmpty())
        DumpStr(riga);
    aggiornaStatoDispositivo();
}

void TelvinoFaxModem::FaxCompletato(const RecordStatoFax& r)
{
    TelvinoFaxModem* corrente = StatoComponente::FaxModemCorrente();
    // Held to the end, so that another thread reading this log cannot get half a report and no
    // other event's line slips in between.
    auto lock = blocca();
    DumpStr(GetFaxStatus(r));
    DumpStr(QStringLiteral(" "));
    DumpStr(RigaStelle());
    DumpStr(QStringLiteral("****           Completed Fax               ****"));
    DumpStr(RigaStelle());
    DumpStr(QStringLiteral("*** RemoteID: ") + r.idRemoto);
    if (!r.nomeFile.trimmed().isEmpty())
        DumpStr(QStringLiteral("*** Receive Filename: ") + r.nomeFile);
    DumpStr(QStringLiteral("*** Connect Speed: ") + ConSegno(r.velocita));
    DumpStr(QStringLiteral("*** Resolution: ") + ConSegno(r.risoluzione));
    // Read once, so that the report line and the property set below agree.
    const int stato = m_faxmanJr.DeviceState();
    DumpStr(QStringLiteral("*** DeviceState: ") + Semplice(stato));
    DumpStr(QStringLiteral("*** Status: ") + r.testoStato);
    DumpStr(QStringLiteral("*** Start Time: ") + ConSegno(r.oraInizio));
    DumpStr(QStringLiteral("*** End Time: ") + ConSegno(r.oraFine));
    DumpStr(QStringLiteral("*** Pages send: ") + Semplice(r.pagineCompletate) + QStringLiteral(" of ")
            + Semplice(r.pagine));
    if (r.codiceErrore > 0)
        DumpStr(QStringLiteral("*** Error: ") + ConSegno(r.codiceErrore) + QLatin1Char(' ') + r.testoErrore);
    DumpStr(QStringLiteral("Fax end at: ") + FormeNumeri::Adesso());
    DumpStr(RigaStelle());
    if (corrente) {
        // For a completion GetFaxStatus stores only the event type and the error, so the other
        // properties are filled from the record here.
        corrente->setConnectSpeed(r.velocita);
        corrente->setDeviceState(stato);
        corrente->setStato(r.codiceStato, r.testoStato);
        corrente->setStartTime(r.oraInizio);
        corrente->setEndTime(r.oraFine);
        corrente->setPagine(static_cast<qint16>(r.pagine), static_cast<qint16>(r.pagineCompletate));
        if (r.codiceErrore > 0)
            corrente->setErrore(r.codiceErrore, r.testoErrore);
    }
    emit faxCompletato();
}

// On the object's own thread, after the worker's report.
void TelvinoFaxModem::suFaxCompletato()
{
    ImpostaAnimazione(false, QStringLiteral("Nessun fax in trasmissione"));
    // A QTimer may be started only from the thread it lives in, so the worker cannot do this from
    // FaxCompletato.
    m_timer.start();
}

void TelvinoFaxModem::tickTimer()
{
    // Comes before the stop check, so the state that ends the polling also reaches the property.
    // With state 2, seen during a call, the timer goes on.
    aggiornaStatoDispositivo();
    const int stato = m_faxmanJr.DeviceState();
    if (stato == 3 || stato == 1)
        m_timer.stop();
}

bool TelvinoFaxModem::IconaMostrata() const
{
    auto lock = blocca();
    return m_iconaMostrata;
}

bool TelvinoFaxModem::Animata() const
{
    auto lock = blocca();
    return m_animata;
}

QString TelvinoFaxModem::TipIcona() const
{
    auto lock = blocca();
    return m_tipIcona;
}

void TelvinoFaxModem::MostraIcona()
{
    {
        auto lock = blocca();
        m_iconaMostrata = true;
    }
    emit IconaCambiata();
}

void TelvinoFaxModem::ImpostaAnimazione(bool animata, const QString& tip)
{
    {
        auto lock = blocca();
        m_animata = animata;
        m_tipIcona = tip;
    }
    emit IconaCambiata();
}
