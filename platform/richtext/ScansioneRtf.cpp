/*
 * Walks a byte array once from front to back and hands out one RTF token per call of Prossimo,
 * which looks at the next byte and passes backslashes to parolaDiControllo and plain runs to
 * testo. The position is the only state that changes, and each helper leaves it on the first byte
 * not yet consumed. At the end of the input a token keeps its default type, Fine, and further
 * calls give Fine again.
 */
#include "platform/richtext/ScansioneRtf.h"

#include <climits>

namespace {

bool lettera(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool cifra(char c) { return c >= '0' && c <= '9'; }
bool fineRiga(char c) { return c == '\r' || c == '\n'; }

// Gives -1 for a byte that is no hex digit, so that esadecimale can tell a broken escape from a
// digit 0.
int valoreEsadecimale(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

ScansioneRtf::ScansioneRtf(const QByteArray& dati) : m_dati(dati) {}

SimboloRtf ScansioneRtf::Prossimo()
{
    // Line ends between tokens carry no meaning in RTF.
    while (!fine() && fineRiga(m_dati[m_posizione]))
        ++m_posizione;
    SimboloRtf simbolo;
    if (fine())
        return simbolo;
    const char c = m_dati[m_posizione];
    if (c == '{') {
        ++m_posizione;
        simbolo.tipo = SimboloRtf::ApriGruppo;
        return simbolo;
    }
    if (c == '}') {
        ++m_posizione;
        simbolo.tipo = SimboloRtf::ChiudiGruppo;
        return simbolo;
    }
    if (c == '\\')
        return parolaDiControllo();
    return testo();
}

SimboloRtf ScansioneRtf::parolaDiControllo()
{
    ++m_posizione;  // the backslash
    SimboloRtf simbolo;
    if (fine())
        return simbolo;
    const char c = m_dati[m_posizione];
    // A control symbol is a single non-letter byte and takes no delimiter: a space after it stays
    // in the text.
    if (!lettera(c)) {
        ++m_posizione;
        if (c == '\'')
            return esadecimale();
        if (c == '\\' || c == '{' || c == '}') {
            simbolo.tipo = SimboloRtf::Testo;
            simbolo.testo = QByteArray(1, c);
            return simbolo;
        }
        simbolo.tipo = SimboloRtf::Simbolo;
        // A backslash before CR LF gives one '\n': the CR is consumed here and Prossimo skips the
        // LF.
        simbolo.carattere = fineRiga(c) ? '\n' : c;
        return simbolo;
    }

    simbolo.tipo = SimboloRtf::Parola;
    while (!fine() && lettera(m_dati[m_posizione])) {
        // Letters past the limit are dropped but still consumed, or they would come back as text.
        if (simbolo.parola.size() < LunghezzaMassimaParola)
            simbolo.parola.append(m_dati[m_posizione]);
        ++m_posizione;
    }
    bool negativo = false;
    // The minus counts only with a digit behind it: \li-720 gives -720, while the minus in \b-x is
    // left for the next token.
    if (!fine() && m_dati[m_posizione] == '-' && m_posizione + 1 < m_dati.size()
        && cifra(m_dati[m_posizione + 1])) {
        negativo = true;
        ++m_posizione;
    }
    long long valore = 0;
    while (!fine() && cifra(m_dati[m_posizione])) {
        simbolo.haParametro = true;
        // Once the value passes INT_MAX no more digits are added, so it cannot overflow long long;
        // 2147483648 is then cut to 2147483647.
        if (valore <= INT_MAX)
            valore = valore * 10 + (m_dati[m_posizione] - '0');
        ++m_posizione;
    }
    if (valore > INT_MAX)
        valore = INT_MAX;
    simbolo.parametro = static_cast<int>(negativo ? -valore : valore);
    if (!fine() && m_dati[m_posizione] == ' ')
        ++m_posizione;  // the delimiter belongs to the word

    if (simbolo.parola == "bin" && simbolo.haParametro && simbolo.parametro > 0) {
        // The count starts after the delimiter consumed above. With \bin10 and 4 bytes left, the
        // position moves by 4, to the end.
        const qsizetype resto = m_dati.size() - m_posizione;
        m_posizione += qMin<qsizetype>(simbolo.parametro, resto);
    }
    return simbolo;
}

SimboloRtf ScansioneRtf::esadecimale()
{
    SimboloRtf simbolo;
    if (m_posizione + 1 >= m_dati.size()) {
        m_posizione = m_dati.size();
        return simbolo;
    }
    // For \'e8 the digits are 14 and 8, and the byte is 14 * 16 + 8 = 232.
    const int alto = valoreEsadecimale(m_dati[m_posizione]);
    const int basso = valoreEsadecimale(m_dati[m_posizione + 1]);
    if (alto < 0 || basso < 0) {
        // Not an escape: the bytes are read again as ordinary input.
        simbolo.tipo = SimboloRtf::Simbolo;
        simbolo.carattere = '\'';
        return simbolo;
    }
    m_posizione += 2;
    simbolo.tipo = SimboloRtf::Esadecimale;
    simbolo.byte = static_cast<unsigned char>(alto * 16 + basso);
    return simbolo;
}

// Prossimo calls this only on a byte that belongs to text, so at least one byte is consumed and a
// loop over Prossimo moves on.
SimboloRtf ScansioneRtf::testo()
{
    SimboloRtf simbolo;
    simbolo.tipo = SimboloRtf::Testo;
    const qsizetype inizio = m_posizione;
    while (!fine()) {
        const char c = m_dati[m_posizione];
        if (c == '{' || c == '}' || c == '\\' || fineRiga(c))
            break;
        ++m_posizione;
    }
    simbolo.testo = m_dati.mid(inizio, m_posizione - inizio);
    return simbolo;
}
