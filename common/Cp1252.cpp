#include "common/Cp1252.h"

#include <array>

namespace {

// Bytes 0x80..0x9F; the five the code page leaves undefined keep their own value.
constexpr std::array<char16_t, 32> alti = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> tabella = [] {
    std::array<char16_t, 256> t {};
    for (int i = 0; i < 256; ++i)
        t[i] = char16_t(i);
    for (int i = 0; i < 32; ++i)
        t[0x80 + i] = alti[i];
    return t;
}();

// A character that is its own byte.
bool ProprioByte(char16_t c)
{
    return c < 0x80 || (c >= 0xA0 && c <= 0xFF);
}

// The byte of one character, or -1 when the code page has none.
int byteDi(char16_t c)
{
    if (ProprioByte(c))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (alti[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

namespace Cp1252 {

QString decode(const char* data, qsizetype size)
{
    QString testo(size, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(testo.data());
    const auto* in = reinterpret_cast<const unsigned char*>(data);
    for (qsizetype i = 0; i < size; ++i)
        out[i] = tabella[in[i]];
    return testo;
}

QString decode(QByteArrayView bytes)
{
    return decode(bytes.constData(), bytes.size());
}

void append(QByteArray& bytes, const QString& text)
{
    const qsizetype inizio = bytes.size();
    const qsizetype n = text.size();
    bytes.resize(inizio + n);
    char* uscita = bytes.data() + inizio;
    // constData, not utf16: that copies a literal's text to end it with a nul
    const auto* p = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype i = 0;
    // characters that are their own byte are copied as they are, a run of 16 at a time while runs hold no other
    constexpr qsizetype run = 16;
    for (; i + run <= n; i += run) {
        bool propri = true;
        for (qsizetype k = 0; k < run; ++k)
            propri &= ProprioByte(p[i + k]);
        if (!propri)
            break;
        for (qsizetype k = 0; k < run; ++k)
            uscita[i + k] = char(p[i + k]);
    }
    for (; i < n && ProprioByte(p[i]); ++i)
        uscita[i] = char(p[i]);
    if (i == n)
        return;
    bytes.resize(inizio + i);
    for (; i < n; ++i) {
        const char16_t c = p[i];
        const int b = byteDi(c);
        if (b >= 0) {
            bytes.append(char(b));
            continue;
        }
        bytes.append('?');
        // one mark for a whole surrogate pair
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]))
            ++i;
    }
}

QByteArray encode(const QString& text)
{
    QByteArray bytes;
    append(bytes, text);
    return bytes;
}

bool encodable(const QString& text)
{
    for (const QChar c : text) {
        if (byteDi(c.unicode()) < 0)
            return false;
    }
    return true;
}

} // namespace Cp1252
