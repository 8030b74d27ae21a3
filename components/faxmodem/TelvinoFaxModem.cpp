#include "components/faxmodem/TelvinoFaxModem.h"

#include "common/Cp1252.h"
#include "common/VelmoraError.h"
#include "components/faxmodem/FormeNumeri.h"
#include "components/faxmodem/StatoComponente.h"
#include "components/faxmodem/frmShowFaxManJr.h"
#include "platform/fax/CodiciFax.h"
#include "platform/fax/FileFax.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using FormeNumeri::RigaStelle;
using FormeNumeri::Semplice;

namespace {

// A plain file name: nothing that leaves the folder or ends a record.
bool nomeSemplice(const QString& nome)
{
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    return std::none_of(nome.cbegin(), nome.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20;
    });
}

} // namespace

TelvinoFaxModem::TelvinoFaxModem()
{
    Finestra().setWindowState(Qt::WindowMinimized);
    m_finder = std::make_unique<TelvinoFaxModemFinder>(*this);
    m_faxResolution = 1;
    m_deviceState = m_finestra->FaxmanJr().DeviceState();
}

TelvinoFaxModem::~TelvinoFaxModem()
{
    m_finder.reset();
    m_finestra.reset();
}

frmShowFaxManJr& TelvinoFaxModem::Finestra()
{
    if (!m_finestra || !StatoComponente::FinestraCaricata()) {
        m_finestra.reset();
        m_finestra = std::make_unique<frmShowFaxManJr>(*this);
    }
    return *m_finestra;
}

#define PROPRIETA(tipo, nome, membro)            \
    tipo TelvinoFaxModem::nome() const               \
    {                                            \
        auto lock = blocca();                    \
        return membro;                           \
    }
PROPRIETA(qint32, DeviceClass, m_deviceClass)
PROPRIETA(QString, DeviceInit, m_deviceInit)
PROPRIETA(QString, DeviceReset, m_deviceReset)
PROPRIETA(QString, FaxFiles, m_faxFiles)
PROPRIETA(QString, FaxNumber, m_faxNumber)
PROPRIETA(qint32, FaxResolution, m_faxResolution)
PROPRIETA(QString, ErrorDesc, m_errorDesc)
PROPRIETA(qint32, ConnectSpeed, m_connectSpeed)
PROPRIETA(qint32, LastEventType, m_lastEventType)
PROPRIETA(qint32, ErrorCode, m_errorCode)
PROPRIETA(qint32, CurrentStatus, m_currentStatus)
PROPRIETA(qint32, StartTime, m_startTime)
PROPRIETA(qint16, Pages, m_pages)
PROPRIETA(qint16, PagesCompleted, m_pagesCompleted)
PROPRIETA(qint32, EndTime, m_endTime)
PROPRIETA(qint32, DeviceState, m_deviceState)
PROPRIETA(QString, CurrentStatusDesc, m_currentStatusDesc)
#undef PROPRIETA

void TelvinoFaxModem::setDeviceClass(qint32 valore)
{
    auto lock = blocca();
    m_deviceClass = valore;
}

void TelvinoFaxModem::setDeviceInit(const QString& valore)
{
    auto lock = blocca();
    m_deviceInit = valore;
}

void TelvinoFaxModem::setDeviceReset(const QString& valore)
{
    auto lock = blocca();
    m_deviceReset = valore;
}

void TelvinoFaxModem::setFaxFiles(const QString& valore)
{
    auto lock = blocca();
    m_faxFiles = valore;
}

void TelvinoFaxModem::setFaxNumber(const QString& valore)
{
    auto lock = blocca();
    m_faxNumber = valore;
}

void TelvinoFaxModem::setFaxResolution(qint32 valore)
{
    auto lock = blocca();
    m_faxResolution = valore;
}

QStringList TelvinoFaxModem::Log() const
{
    return m_finestra ? m_finestra->Righe() : QStringList();
}

void TelvinoFaxModem::SendFax()
{
    frmShowFaxManJr& finestra = Finestra();
    ControlloFax& controllo = finestra.FaxmanJr();
    auto lock = blocca();
    m_deviceState = controllo.DeviceState();
    finestra.MostraIcona();
    finestra.SvuotaLog();
    if (controllo.DeviceState() != 3 && controllo.DeviceState() != 1) {
        finestra.DumpStr(QStringLiteral("!!!!! Device currently in use !!!!!"));
        setErrore(10, QStringLiteral("Dispositivo in uso"));
        return;
    }
    if (!m_finder->Errore().isEmpty()) {
        finestra.DumpStr(m_finder->Errore());
        setErrore(2, m_finder->Errore());
        return;
    }
    // a failed import leaves no file fit to send: keep its error and send nothing
    if (m_importFallito) {
        finestra.DumpStr(m_errorDesc);
        return;
    }
    m_connectSpeed = 0;
    setStato(CodiciFax::stInAttesaDiInvio, QStringLiteral("In attesa di invio"));
    m_endTime = 0;
    setErrore(0, QStringLiteral("Nessun Errore"));
    m_lastEventType = 1;
    m_pages = 0;
    m_pagesCompleted = 0;
    m_startTime = 0;

    controllo.setPort(m_finder->Port());
    switch (m_deviceClass) {
    case 1:
        if (m_finder->Class1())
            controllo.setClass(1);
        break;
    case 2:
        if (m_finder->Class2())
            controllo.setClass(2);
        break;
    case 3:
        if (m_finder->Class20())
            controllo.setClass(3);
        break;
    default:
        controllo.setClass(m_finder->ClasseSeleziota());
        break;
    }
    controllo.setDeviceInit(m_deviceInit);
    controllo.setDeviceReset(m_deviceReset);
    controllo.setFaxFiles(m_faxFiles);
    controllo.setFaxNumber(m_faxNumber);
    controllo.setFaxResolution(m_faxResolution);

    const int rifiuto = controllo.SendFax();

    finestra.DumpStr(RigaStelle());
    finestra.DumpStr(QStringLiteral("****         Setting Fax Control           ****"));
    finestra.DumpStr(RigaStelle());
    finestra.DumpStr(QStringLiteral("DeviceDesc: ") + m_finder->DeviceDesc());
    finestra.DumpStr(QStringLiteral("Port: ") + Semplice(controllo.Port()));
    finestra.DumpStr(QStringLiteral("Calss: ") + Semplice(controllo.Class()));
    finestra.DumpStr(QStringLiteral("DeviceInit: ") + controllo.DeviceInit());
    finestra.DumpStr(QStringLiteral("DeviceReset: ") + controllo.DeviceReset());
    finestra.DumpStr(QStringLiteral("FaxFiles: ") + controllo.FaxFiles());
    finestra.DumpStr(QStringLiteral("FaxNumber: ") + controllo.FaxNumber());
    finestra.DumpStr(QStringLiteral("FaxResolution: ") + Semplice(controllo.FaxResolution()));
    finestra.DumpStr(RigaStelle());
    finestra.DumpStr(QStringLiteral("Fax start at: ") + FormeNumeri::Adesso());
    finestra.DumpStr(RigaStelle());
    finestra.DumpStr(QStringLiteral("****         Sending New Fax               ****"));
    finestra.DumpStr(RigaStelle());
    if (rifiuto != 0) {
        // refused before a byte reached the port: the send has ended with its error
        const QString testo = CodiciFax::DescrizioneErrore(rifiuto);
        finestra.DumpStr(QStringLiteral("Status: ") + testo + FormeNumeri::ConSegno(rifiuto) + QLatin1Char(' ') + testo);
        setStato(CodiciFax::stErrore, CodiciFax::DescrizioneStato(CodiciFax::stErrore));
        setErrore(rifiuto, testo);
        m_lastEventType = 6;
        m_deviceState = controllo.DeviceState();
        return;
    }
    finestra.AvviaAnimazione(QStringLiteral("Fax in trasmissione"));
    m_deviceState = controllo.DeviceState();
}

void TelvinoFaxModem::CancelFax()
{
    ControlloFax& controllo = Finestra().FaxmanJr();
    controllo.CancelFax();
    auto lock = blocca();
    m_deviceState = controllo.DeviceState();
}

void TelvinoFaxModem::ImportFiles(QString& strFileFMF, QString& strFileSorgenti)
{
    QString motivo;
    const QStringList sorgenti = strFileSorgenti.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    const bool ok = FileFax::Importa(strFileFMF, sorgenti, motivo);
    auto lock = blocca();
    m_importFallito = !ok;
    if (!ok) {
        setErrore(CodiciFax::erFileFmf, QStringLiteral("Errore in fase di generazione file FMF"));
        if (m_finestra)
            m_finestra->DumpStr(QStringLiteral("ImportFiles> ") + motivo);
    }
}

void TelvinoFaxModem::SaveLogFile(const QString& PercorsoFile, const QString& NomeFile)
{
    if (!QFileInfo(PercorsoFile).isDir())
        GeneraErrore(76, QStringLiteral("TelvinoFaxModem"), QStringLiteral("Impossibile trovare il percorso"));
    if (!nomeSemplice(NomeFile))
        GeneraErrore(52, QStringLiteral("TelvinoFaxModem"), QStringLiteral("Nome o numero di file non valido"));
    QFile file(QDir(PercorsoFile).filePath(NomeFile));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        GeneraErrore(75, QStringLiteral("TelvinoFaxModem"), QStringLiteral("Errore di accesso al percorso/file"));
    QByteArray testo;
    for (const QString& riga : Log()) {
        Cp1252::append(testo, riga);
        testo += "\r\n";
    }
    if (file.write(testo) != testo.size())
        GeneraErrore(61, QStringLiteral("TelvinoFaxModem"), QStringLiteral("Disco pieno"));
}
