#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// The test program run again on the X display of scripts/test (VELMORA_TEST_DISPLAY), for the tests the filter
// names, with the variable that lets them run set. The display has one pointer and one focus: the run holds it
// alone (a lock on a file named after the display), so that the programs ctest runs side by side take turns;
// a test that drives another program there takes its Turno.
namespace SulDisplayDiProva {

struct Esito {
    bool finito = false;
    int codice = -1;
    QByteArray uscita;
};

// The display held alone while it lives: the lock on the file named after it, waited for.
class Turno {
public:
    explicit Turno(const QString& display)
    {
        const QString nome = QDir::tempPath() + QStringLiteral("/velmora-display-")
                             + QString(display).remove(QLatin1Char(':')) + QStringLiteral(".lock");
        m_blocco = ::open(QFile::encodeName(nome).constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (m_blocco >= 0)
            ::flock(m_blocco, LOCK_EX);
    }
    ~Turno()
    {
        if (m_blocco >= 0)
            ::close(m_blocco);
    }
    Turno(const Turno&) = delete;
    Turno& operator=(const Turno&) = delete;

private:
    int m_blocco = -1;
};

inline Esito Esegui(const QString& display, const QString& filtro, const char* variabile)
{
    const Turno turno(display);
    QProcess figlio;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("DISPLAY"), display);
    ambiente.insert(QLatin1String(variabile), QStringLiteral("1"));
    figlio.setProcessEnvironment(ambiente);
    figlio.setProcessChannelMode(QProcess::MergedChannels);
    figlio.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
    Esito esito;
    esito.finito = figlio.waitForFinished(180000);
    esito.codice = figlio.exitCode();
    esito.uscita = figlio.readAll();
    return esito;
}

} // namespace SulDisplayDiProva
