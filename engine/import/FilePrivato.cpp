/*
 * Builds a private file as bytes in one growing buffer, converting text to the code page as it
 * goes in. A header record is opened by Etichetta and closed by the method that adds its value; a
 * body line is opened by InizioRiga and closed by FineRiga, or laid out in bulk with its
 * neighbours. The disk is touched only by Scrivi, which is static and takes finished bytes.
 */
#include "engine/import/FilePrivato.h"

#include "common/Cp1252.h"
#include "common/Percorsi.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <charconv>
#include <cstring>

// Leaves the record open after the comma: the caller must add the value and the CR LF.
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

// Ends with the opening quote of the text already written, so the caller appends bare text and
// then calls FineRiga.
void FilePrivato::InizioRiga(qint64 numero)
{
    constexpr char apre[] = "\"Riga ";
    constexpr char chiude[] = "\",\"";
    // A qint64 takes at most 20 characters, sign included, so to_chars always finds room in the
    // 24.
    char testa[sizeof apre + 24 + sizeof chiude];
    // sizeof also counts the closing zero of the literal, which must not reach the file.
    char* fine = std::copy_n(apre, sizeof apre - 1, testa);
    fine = std::to_chars(fine, fine + 24, numero).ptr;
    fine = std::copy_n(chiude, sizeof chiude - 1, fine);
    m_contenuto.append(testa, fine - testa);
}

void FilePrivato::FineRiga()
{
    m_contenuto.append("\"\r\n", 3);
}

void FilePrivato::Riga(qint64 numero, const QString& valore, bool senzaVirgolette)
{
    InizioRiga(numero);
    // Marks where the text starts, so that the quotes around the label and the text are left
    // alone.
    const qsizetype inizio = m_contenuto.size();
    Cp1252::append(m_contenuto, valore);
    // only the double quote is the byte 34 of the code page
    if (senzaVirgolette)
        std::replace(m_contenuto.begin() + inizio, m_contenuto.end(), '"', char(0xF0));
    FineRiga();
}

void FilePrivato::RigheSenzaVirgolette(const std::vector<QByteArrayView>& righe)
{
    constexpr QByteArrayView apre("\"Riga "), chiude("\",\""), fine("\"\r\n");
    constexpr qsizetype cifre = 20;
    // An upper bound, counting 20 digits for each number: a first line of 5 bytes is given 6 + 20
    // + 3 + 5 + 3 = 37 bytes and uses 18.
    qsizetype byte = 0;
    for (const QByteArrayView r : righe)
        byte += apre.size() + cifre + chiude.size() + r.size() + fine.size();
    // filled through a pointer and cut to what was written
    const qsizetype inizio = m_contenuto.size();
    m_contenuto.resize(inizio + byte);
    char* p = m_contenuto.data() + inizio;
    qint64 numero = 0;
    for (const QByteArrayView r : righe) {
        p = std::copy(apre.begin(), apre.end(), p);
        p = std::to_chars(p, p + cifre, ++numero).ptr;
        p = std::copy(chiude.begin(), chiude.end(), p);
        p = std::transform(r.begin(), r.end(), p, [](char c) { return c == '"' ? char(0xF0) : c; });
        p = std::copy(fine.begin(), fine.end(), p);
    }
    m_contenuto.truncate(p - m_contenuto.constData());
}

// Takes offsets into what is already written, da not above a. The resize may move the buffer, so
// the source address is worked out after it.
void FilePrivato::Ripeti(qsizetype da, qsizetype a)
{
    const qsizetype fine = m_contenuto.size();
    m_contenuto.resize(fine + (a - da));
    std::memcpy(m_contenuto.data() + fine, m_contenuto.constData() + da, size_t(a - da));
}

void FilePrivato::Riserva(qsizetype byte)
{
    m_contenuto.reserve(byte);
}

void FilePrivato::Numero(const QString& etichetta, qint64 valore)
{
    Etichetta(etichetta);
    char cifre[24];
    m_contenuto.append(cifre, std::to_chars(cifre, cifre + sizeof cifre, valore).ptr - cifre);
    m_contenuto.append("\r\n", 2);
}

void FilePrivato::Data(const QString& etichetta, const VbDate& valore)
{
    Etichetta(etichetta);
    const QDate d = valore.date();
    // An invalid date has year 0 and an empty text, so it is written as ##. Other years without
    // four digits would not fit the fixed pattern below.
    if (d.year() < 1000 || d.year() > 9999) {   // invalid dates too
        m_contenuto += '#';
        m_contenuto += d.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
        m_contenuto += "#\r\n";
        return;
    }
    char testo[] = "#yyyy-mm-dd#\r\n";
    // Fills from the last digit backwards and pads with zeros: month 3 at position 6 becomes 03.
    const auto cifre = [&](int posto, int valore, int quante) {
        for (int i = quante - 1; i >= 0; --i, valore /= 10)
            testo[posto + i] = char('0' + valore % 10);
    };
    cifre(1, d.year(), 4);
    cifre(6, d.month(), 2);
    cifre(9, d.day(), 2);
    m_contenuto.append(testo, sizeof testo - 1);
}

bool FilePrivato::Scrivi(const QString& percorso, const QByteArray& contenuto)
{
    QFile file;
    if (!Percorsi::ApriFileDiLavoro(file, percorso))
        return false;
    // A write of fewer bytes than given counts as failed.
    const bool scritto = file.write(contenuto) == contenuto.size();
    file.close();
    return scritto;
}
