#include "engine/import/FilePrivato.h"

#include "common/Cp1252.h"
#include "common/Percorsi.h"

#include <QFile>

void FilePrivato::Etichetta(const QString& etichetta)
{
    m_contenuto += '"';
    Cp1252::append(m_contenuto, etichetta);
    m_contenuto += "\",";
}

void FilePrivato::Testo(const QString& etichetta, const QString& valore)
{
    Etichetta(etichetta);
    m_contenuto += '"';
    Cp1252::append(m_contenuto, valore);
    m_contenuto += "\"\r\n";
}

void FilePrivato::Riga(qint64 numero, const QString& valore)
{
    m_contenuto += "\"Riga ";
    m_contenuto += QByteArray::number(numero);
    m_contenuto += "\",\"";
    Cp1252::append(m_contenuto, valore);
    m_contenuto += "\"\r\n";
}

void FilePrivato::Numero(const QString& etichetta, qint64 valore)
{
    Etichetta(etichetta);
    m_contenuto += QByteArray::number(valore);
    m_contenuto += "\r\n";
}

void FilePrivato::Data(const QString& etichetta, const VbDate& valore)
{
    Etichetta(etichetta);
    m_contenuto += '#';
    m_contenuto += valore.date().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    m_contenuto += "#\r\n";
}

bool FilePrivato::Scrivi(const QString& percorso, const QByteArray& contenuto)
{
    QFile file;
    if (!Percorsi::ApriFileDiLavoro(file, percorso))
        return false;
    const bool scritto = file.write(contenuto) == contenuto.size();
    file.close();
    return scritto;
}
