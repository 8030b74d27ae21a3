#pragma once

#include <QDir>
#include <QDirIterator>
#include <QString>
#include <QStringList>

// Every path below the folder, relative to it, links as themselves, sorted: what an extraction wrote.
inline QStringList AlberoCartella(const QString& cartella)
{
    QStringList nomi;
    QDirIterator i(cartella, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDirIterator::Subdirectories);
    while (i.hasNext())
        nomi << i.next().mid(cartella.size() + 1);
    nomi.sort();
    return nomi;
}
