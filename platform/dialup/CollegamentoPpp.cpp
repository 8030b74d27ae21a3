/*
 * Dials through a pppd child process and works out the link's state each time a caller asks.
 * Output is not handled as it arrives: Stato and NomeInterfaccia first drain it through
 * leggiRighe, which moves the phase forward and notes the interface name. Avvia has to come first,
 * since a zero pid makes Stato report the link as lost. Riaggancia sets a flag that changes how
 * later readings are answered.
 */
#include "platform/dialup/CollegamentoPpp.h"

#include "platform/dialup/InterfacciaRete.h"
#include "platform/dialup/TabellePpp.h"

#include <QFile>

namespace {

constexpr qsizetype righeTenute = 200;

} // namespace

CollegamentoPpp::CollegamentoPpp(ImpostazioniPpp impostazioni, QObject* parent)
    : QObject(parent), m_impostazioni(std::move(impostazioni))
{
    // pppd's standard error joins its standard output, so leggiRighe finds all log lines in one
    // channel.
    m_processo.setProcessChannelMode(QProcess::MergedChannels);
    m_termine.setSingleShot(true);
    connect(&m_termine, &QTimer::timeout, this, [this] {
        if (m_processo.state() != QProcess::NotRunning)
            m_processo.kill();
    });
}

// Blocks for at most AttesaTerminazioneMs, then one more second after the kill.
CollegamentoPpp::~CollegamentoPpp()
{
    if (m_processo.state() == QProcess::NotRunning)
        return;
    m_processo.terminate();
    if (!m_processo.waitForFinished(m_impostazioni.AttesaTerminazioneMs)) {
        m_processo.kill();
        m_processo.waitForFinished(1000);
    }
}

QStringList CollegamentoPpp::Argomenti(const QString& voce, const QString& utente, bool conPassword)
{
    QStringList argomenti{QStringLiteral("call"), voce, QStringLiteral("nodetach")};
    if (!utente.isEmpty())
        argomenti << QStringLiteral("user") << utente;
    // Descriptor 0 is the standard input that Avvia writes the password to, so both must depend on
    // the same non-empty password.
    if (conPassword)
        argomenti << QStringLiteral("passwordfd") << QStringLiteral("0");
    return argomenti;
}

qint32 CollegamentoPpp::Avvia(const QString& voce, const QString& utente, const QString& password)
{
    m_voce = voce;
    m_processo.start(m_impostazioni.ComandoPppd, Argomenti(voce, utente, !password.isEmpty()));
    if (!m_processo.waitForStarted(5000))
        return ErrorePpp::NonSupportato;
    m_pid = m_processo.processId();
    m_fase = StatoPpp::ConnectDevice;
    m_ultimoStato = m_fase;
    if (!password.isEmpty()) {
        QByteArray segreto = password.toUtf8();
        m_processo.write(segreto);
        segreto.fill('\0');
        m_processo.waitForBytesWritten(1000);
    }
    // The child sees end of file on its input, with or without a password.
    m_processo.closeWriteChannel();
    return 0;
}

void CollegamentoPpp::leggiRighe()
{
    // While the child runs, an unfinished line stays buffered until its newline comes; once it has
    // ended, the remainder is taken as it is.
    while (m_processo.canReadLine() || (m_processo.state() == QProcess::NotRunning && m_processo.bytesAvailable())) {
        const QString riga = QString::fromLocal8Bit(m_processo.readLine()).trimmed();
        if (riga.isEmpty())
            continue;
        m_righe << riga;
        if (m_righe.size() > righeTenute)
            m_righe.removeFirst();
        // The phase never moves back: a line that maps to a lower state leaves it unchanged.
        m_fase = std::max(m_fase, StatoDaRigaLog(riga));
        // The prefix is 16 characters long, so "Using interface ppp0" gives "ppp0".
        if (riga.startsWith(QLatin1String("Using interface ")))
            m_interfacciaDaLog = riga.mid(16).trimmed();
    }
}

QString CollegamentoPpp::interfacciaDaFilePid() const
{
    // pppd writes its pid and interface to "ppp-<linkname>.pid"; a file of another process is not ours.
    QFile file(m_impostazioni.CartellaRun + QStringLiteral("/ppp-") + m_voce + QStringLiteral(".pid"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> righe = file.read(256).split('\n');
    if (righe.size() < 2 || righe[0].trimmed().toLongLong() != m_pid)
        return {};
    return QString::fromLocal8Bit(righe[1].trimmed());
}

QString CollegamentoPpp::NomeInterfaccia()
{
    if (m_processo.state() == QProcess::NotRunning)
        return {};
    leggiRighe();
    const QString daFile = interfacciaDaFilePid();
    return daFile.isEmpty() ? m_interfacciaDaLog : daFile;
}

QString CollegamentoPpp::IndirizzoIPv4()
{
    return InterfacciaRete::Leggi(NomeInterfaccia()).IndirizzoIPv4;
}

LetturaStato CollegamentoPpp::Stato()
{
    leggiRighe();
    const bool inCorso = m_processo.state() != QProcess::NotRunning;
    // After a hang-up the last state is repeated while the child is still ending, then the link
    // counts as lost, whatever the exit code.
    if (m_riagganciato || m_pid == 0) {
        if (inCorso)
            return {0, m_ultimoStato, 0};
        return {ErrorePpp::CollegamentoPerso, 0, 0};
    }
    if (inCorso) {
        const InterfacciaRete interfaccia = InterfacciaRete::Leggi(NomeInterfaccia());
        // An interface that is up but has no IPv4 address yet still reports the phase from the
        // log.
        m_ultimoStato = interfaccia.Attiva && !interfaccia.IndirizzoIPv4.isEmpty() ? StatoPpp::Connected : m_fase;
        return {0, m_ultimoStato, 0};
    }
    // The exit code means nothing after a crash, so a fixed 5 is translated instead.
    if (m_processo.exitStatus() == QProcess::CrashExit)
        return {0, m_fase, CodiceDaUscita(5)};
    if (m_processo.exitCode() == 0)
        return {0, StatoPpp::Disconnected, 0};
    return {0, m_fase, CodiceDaUscita(m_processo.exitCode())};
}

void CollegamentoPpp::Riaggancia()
{
    m_riagganciato = true;
    if (m_processo.state() == QProcess::NotRunning)
        return;
    m_processo.terminate();
    // Returns without waiting: the timer needs a running event loop to kill a child that outlasts
    // the bound.
    m_termine.start(m_impostazioni.AttesaTerminazioneMs);
}
