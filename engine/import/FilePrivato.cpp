#include "engine/import/FilePrivato.h"

#include "common/Cp1252.h"
#include "common/Percorsi.h"

#include <QFile>

#include <algorithm>
#include <charconv>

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

void FilePrivato::Riga(qint64 numero, const QString& valore, bool senzaVirgolette)
{
    m_contenuto += "\"Riga ";
    char cifre[24];
    const auto fine = std::to_chars(cifre, cifre + sizeof cifre, numero).ptr;
    m_contenuto.append(cifre, fine - cifre);
    m_contenuto += "\",\"";
    const qsizetype inizio = m_contenuto.size();
    Cp1252::append(m_contenuto, valore);
    // only the double quote is the byte 34 of the code page
    if (senzaVirgolette)
        std::replace(m_contenuto.begin() + inizio, m_contenuto.end(), '"', char(0xF0));
    m_contenuto += "\"\r\n";
}

void FilePrivato::Riserva(qsizetype byte)
{
    m_contenuto.reserve(byte);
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
