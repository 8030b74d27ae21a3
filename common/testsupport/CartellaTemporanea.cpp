/*
 * Gives tests a folder where files are written and read by relative name, which file turns into a
 * path. Failures in setting up throw, so a test does not go on without its data.
 */
#include "common/testsupport/CartellaTemporanea.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

CartellaTemporanea::CartellaTemporanea()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString CartellaTemporanea::file(const QString& nome) const
{
    return m_dir.filePath(nome);
}

QString CartellaTemporanea::scrivi(const QString& nome, const QByteArray& contenuto) const
{
    const QString percorso = file(nome);
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenuto) != contenuto.size())
        throw std::runtime_error("cannot write test file");
    return percorso;
}

QByteArray CartellaTemporanea::leggi(const QString& nome) const
{
    // A file that cannot be opened reads as empty, just like an empty one.
    QFile f(file(nome));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
