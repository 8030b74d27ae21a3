#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary folder for one test, with small helpers to write and read files in it.
class CartellaTemporanea {
public:
    CartellaTemporanea();

    QString path() const { return m_dir.path(); }
    QString file(const QString& nome) const;                 // path of a name inside the folder
    QString scrivi(const QString& nome, const QByteArray& contenuto) const;  // returns the path
    QByteArray leggi(const QString& nome) const;

private:
    QTemporaryDir m_dir;
};
