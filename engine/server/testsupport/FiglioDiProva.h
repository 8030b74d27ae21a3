#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

// The engine of a crash trial in a child process: the test binary itself running one test, told its trial by
// environment variables. The child's settings live beside its working folder, not in the user's.
namespace FiglioDiProva {

inline void Impostazioni(const QString& lavoro)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, lavoro + QStringLiteral("/../impostazioni"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, lavoro + QStringLiteral("/../impostazioni"));
}

// The child running the test "test" (Suite.Nome) with the variables added; back once it wrote "via" or ended.
inline std::unique_ptr<QProcess> Avvia(const QString& test,
                                       std::initializer_list<std::pair<const char*, QString>> variabili)
{
    auto figlio = std::make_unique<QProcess>();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const auto& [nome, valore] : variabili)
        ambiente.insert(QString::fromLatin1(nome), valore);
    figlio->setProcessEnvironment(ambiente);
    figlio->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    EXPECT_TRUE(figlio->waitForStarted());
    QByteArray uscita;
    while (!uscita.contains("via") && figlio->state() == QProcess::Running) {
        figlio->waitForReadyRead(100);
        uscita += figlio->readAllStandardOutput();
    }
    return figlio;
}

} // namespace FiglioDiProva
