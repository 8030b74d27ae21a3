/*
 * Encodes bytes as base64 in CR LF separated lines, computing the exact length first and then
 * filling the buffer group by group.
 */
#include "platform/mail/Base64Righe.h"

namespace {

constexpr char alfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr qsizetype riga = 76;   // a multiple of 4: a group never spans two lines

} // namespace

QByteArray Base64Righe(const QByteArray& dati)
{
    const qsizetype n = dati.size();
    // 58 bytes make 20 groups, so 80 characters and one break, 82 in all; 57 bytes fill one line
    // with no break.
    const qsizetype caratteri = (n + 2) / 3 * 4;
    const qsizetype interruzioni = caratteri == 0 ? 0 : (caratteri - 1) / riga;
    QByteArray testo(caratteri + interruzioni * 2, Qt::Uninitialized);
    const auto* in = reinterpret_cast<const unsigned char*>(dati.constData());
    char* out = testo.data();
    qsizetype colonna = 0;
    for (qsizetype i = 0; i < n; i += 3) {
        // Breaking only before a further group leaves no break at the end.
        if (colonna == riga) {
            *out++ = '\r';
            *out++ = '\n';
            colonna = 0;
        }
        const qsizetype resto = n - i;
        // Missing bytes count as zero: the single byte 0x4D gives "TQ==".
        const quint32 gruppo = quint32(in[i]) << 16 | (resto > 1 ? quint32(in[i + 1]) << 8 : 0) | (resto > 2 ? in[i + 2] : 0);
        out[0] = alfabeto[gruppo >> 18];
        out[1] = alfabeto[(gruppo >> 12) & 63];
        out[2] = resto > 1 ? alfabeto[(gruppo >> 6) & 63] : '=';
        out[3] = resto > 2 ? alfabeto[gruppo & 63] : '=';
        out += 4;
        colonna += 4;
    }
    return testo;
}
