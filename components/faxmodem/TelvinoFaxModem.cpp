/*
 * Runs one fax send at a time on the control m_faxmanJr and keeps its state for the readers. The
 * setters store the job, ImportFiles builds the fax file, and SendFax checks device, search and
 * import before copying the job to the control and starting the call. The call's events come from
 * a worker thread, so the shared fields are read and written under blocca(). The log gathers the
 * lines of the attempt, and SaveLogFile appends them to a file.
 */
#include "components/faxmodem/TelvinoFaxModem.h"

#include "common/Cp1252.h"
#include "common/VelmoraError.h"
#include "common/FinestreOggetto.h"
#include "components/faxmodem/FormeNumeri.h"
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
    // The two dot names hold no separator, so the character test below would let them through
    // although they name folders. "fax.log" passes; "a/b.log" and a name with a line break do not.
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    return std::none_of(nome.cbegin(), nome.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20;
    });
}

} // namespace

TelvinoFaxModem::TelvinoFaxModem()
{
    m_timer.setInterval(5000);
    connect(&m_timer, &QTimer::timeout, this, &TelvinoFaxModem::tickTimer);
    // Queued, so the slot runs from the event loop of this object's thread even when the signal is
    // emitted on the worker.
    connect(this, &TelvinoFaxModem::faxCompletato, this, &TelvinoFaxModem::suFaxCompletato, Qt::QueuedConnection);
    m_timer.start();
    m_finder = std::make_unique<TelvinoFaxModemFinder>(*this);
    m_faxResolution = 1;
    m_deviceState = m_faxmanJr.DeviceState();
    // Comes last, when the timer, the finder and the first device state are already in place for
    // whoever receives the object.
    FinestreOggetto<TelvinoFaxModem>::Carica(*this);
}

TelvinoFaxModem::~TelvinoFaxModem()
{
    // the call's events reach this object on the worker: it ends first
    m_faxmanJr.CancelFax();
    // The cancel only asks the call to end; this waits until it has, so no event finds the members
    // below half destroyed.
    m_faxmanJr.Attendi();
    m_timer.stop();
    delete m_finestra.data();
    m_finder.reset();
}

// Each getter copies the field while the lock is held: the return value is built before lock is
// released, so a text is never read while another thread writes it.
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
    // The job setters only store their value; SendFax hands it to the control, so a change made
    // during a call counts from the next send.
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

void TelvinoFaxModem::SendFax()
{
    ControlloFax& controllo = m_faxmanJr;
    auto lock = blocca();
    m_deviceState = controllo.DeviceState();
    MostraIcona();
    // Emptied before the checks, so even a refused attempt leaves its own log and not the previous
    // one.
    SvuotaLog();
    // States 1 and 3 are the free ones; any other refuses the send with error 10 and leaves the
    // job untouched.
    if (controllo.DeviceState() != 3 && controllo.DeviceState() != 1) {
        DumpStr(QStringLiteral("!!!!! Device currently in use !!!!!"));
        setErrore(10, QStringLiteral("Dispositivo in uso"));
        return;
    }
    if (!m_finder->Errore().isEmpty()) {
        DumpStr(m_finder->Errore());
        setErrore(2, m_finder->Errore());
        return;
    }
    // a failed import leaves no file fit to send: keep its error and send nothing
    if (m_importFallito) {
        // m_errorDesc still holds the text set by ImportFiles, because the error is cleared only
        // further down. A later import that succeeds drops the flag.
        DumpStr(m_errorDesc);
        return;
    }
    // The results of the previous fax are cleared before the call starts; done afterwards, this
    // could wipe out what the new call has already reported.
    m_connectSpeed = 0;
    setStato(CodiciFax::stInAttesaDiInvio, QStringLiteral("In attesa di invio"));
    m_endTime = 0;
    setErrore(0, QStringLiteral("Nessun Errore"));
    m_lastEventType = 1;
    m_pages = 0;
    m_pagesCompleted = 0;
    m_startTime = 0;

    controllo.setPort(m_finder->Port());
    // A class asked for by number reaches the control only if the modem has it: 2 needs Class2()
    // to be other than 0. A number outside 1 to 3, such as 0, takes the class chosen by the
    // search.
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

    // 0 means the call has started; any other value is the error that refused it.
    const int rifiuto = controllo.SendFax();

    // Written after the send and read back from the control, so the log shows the values it holds,
    // for a refused send too.
    DumpStr(RigaStelle());
    DumpStr(QStringLiteral("****         Setting Fax Control           ****"));
    DumpStr(RigaStelle());
    DumpStr(QStringLiteral("DeviceDesc: ") + m_finder->DeviceDesc());
    DumpStr(QStringLiteral("Port: ") + Semplice(controllo.Port()));
    DumpStr(QStringLiteral("Calss: ") + Semplice(controllo.Class()));
    DumpStr(QStringLiteral("DeviceInit: ") + controllo.DeviceInit());
    DumpStr(QStringLiteral("DeviceReset: ") + controllo.DeviceReset());
    DumpStr(QStringLiteral("FaxFiles: ") + controllo.FaxFiles());
    DumpStr(QStringLiteral("FaxNumber: ") + controllo.FaxNumber());
    DumpStr(QStringLiteral("FaxResolution: ") + Semplice(controllo.FaxResolution()));
    DumpStr(RigaStelle());
    DumpStr(QStringLiteral("Fax start at: ") + FormeNumeri::Adesso());
    DumpStr(RigaStelle());
    DumpStr(QStringLiteral("****         Sending New Fax               ****"));
    DumpStr(RigaStelle());
    if (rifiuto != 0) {
        // refused before a byte reached the port: the send has ended with its error
        const QString testo = CodiciFax::DescrizioneErrore(rifiuto);
        // ConSegno puts a blank before a number that is not negative: code 12 with the text "X"
        // gives "Status: X 12 X".
        DumpStr(QStringLiteral("Status: ") + testo + FormeNumeri::ConSegno(rifiuto) + QLatin1Char(' ') + testo);
        setStato(CodiciFax::stErrore, CodiciFax::DescrizioneStato(CodiciFax::stErrore));
        setErrore(rifiuto, testo);
        m_lastEventType = 6;
        m_deviceState = controllo.DeviceState();
        return;
    }
    // Reached only by a call that has started, so a refused send never sets the icon moving.
    ImpostaAnimazione(true, QStringLiteral("Fax in trasmissione"));
    m_deviceState = controllo.DeviceState();
}

void TelvinoFaxModem::CancelFax()
{
    ControlloFax& controllo = m_faxmanJr;
    // Asked without the lock, which is taken only to store the state that follows.
    controllo.CancelFax();
    auto lock = blocca();
    m_deviceState = controllo.DeviceState();
}

void TelvinoFaxModem::ImportFiles(QString& strFileFMF, QString& strFileSorgenti)
{
    QString motivo;
    // Empty parts are dropped: "a+b" and "a++b" both give two pages.
    const QStringList sorgenti = strFileSorgenti.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    const bool ok = FileFax::Importa(strFileFMF, sorgenti, motivo);
    // The import itself runs unlocked, so readers of the state do not wait for the file to be
    // built; only the outcome is stored under the lock.
    auto lock = blocca();
    m_importFallito = !ok;
    if (!ok) {
        // The caller sees the general text, while the precise reason goes to the log alone.
        setErrore(CodiciFax::erFileFmf, QStringLiteral("Errore in fase di generazione file FMF"));
        DumpStr(QStringLiteral("ImportFiles> ") + motivo);
    }
}

void TelvinoFaxModem::SaveLogFile(const QString& PercorsoFile, const QString& NomeFile)
{
    // Folder, name and opening are checked in this order, so a missing folder gives 76 even when
    // the name is bad too. The steps below count on GeneraErrore not returning.
    if (!QFileInfo(PercorsoFile).isDir())
        GeneraErrore(76, QStringLiteral("TelvinoFaxModem"), QStringLiteral("Impossibile trovare il percorso"));
    if (!nomeSemplice(NomeFile))
        GeneraErrore(52, QStringLiteral("TelvinoFaxModem"), QStringLiteral("Nome o numero di file non valido"));
    QFile file(QDir(PercorsoFile).filePath(NomeFile));
    // Append keeps the logs already in the file. Without the Text flag the line ends are written
    // exactly as given below.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        GeneraErrore(75, QStringLiteral("TelvinoFaxModem"), QStringLiteral("Errore di accesso al percorso/file"));
    QByteArray testo;
    for (const QString& riga : Log()) {
        Cp1252::append(testo, riga);
        testo += "\r\n";
    }
    // The text is built whole and written in one go, so a single comparison of byte counts shows a
    // short write.
    if (file.write(testo) != testo.size())
        GeneraErrore(61, QStringLiteral("TelvinoFaxModem"), QStringLiteral("Disco pieno"));
}
