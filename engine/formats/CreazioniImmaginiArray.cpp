/*
 * Turns one text row of a page into string commands: five digits, a two-character kind, five
 * digits and a payload. AccodaComandoArray first takes out the bar code, image and rotation tags,
 * then cuts the rest into strings, words, fixed lengths or characters according to the mode.
 * ScomponiRigoComandi splits a piece at its style markers, and AccodaTesto writes the text between
 * them. All these steps share a running column, which starts at 0 for each row, and a character
 * width, which markers change and which goes back to the caller. A proportional-area calculation
 * stands apart from this.
 */
#include "engine/formats/CreazioniImmaginiArray.h"

#include "common/Italiano.h"
#include "common/VelmoraError.h"
#include "engine/document/NomeMotore.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/document/MotoreDocumenti.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Largest value that fits the five digits of a command field; VoceComando limits its numbers to
// it.
constexpr qint64 massimoCampo = 99999;

[[noreturn]] void Overflow()
{
    GeneraErrore(6, NomeMotore(), QStringLiteral("Overflow"));
}

// Adds in 64 bits and checks before narrowing, so a column that leaves the 32-bit range raises
// error 6 instead of wrapping. The second operand must itself be far from the 64-bit limits, as
// the results of Prodotto and negated 32-bit values are.
qint32 Somma(qint32 a, qint64 b)
{
    const qint64 risultato = static_cast<qint64>(a) + b;
    if (risultato < std::numeric_limits<qint32>::min() || risultato > std::numeric_limits<qint32>::max())
        Overflow();
    return static_cast<qint32>(risultato);
}

// The result is returned in 64 bits but must fit in 32: 50000 * 50000 = 2500000000 is above
// 2147483647 and raises error 6.
qint64 Prodotto(qint64 a, qint64 b)
{
    const qint64 risultato = a * b;
    if (risultato < std::numeric_limits<qint32>::min() || risultato > std::numeric_limits<qint32>::max())
        Overflow();
    return risultato;
}

// A field of a tag as its number: blanks around it and a sign allowed, then digits only.
// Error 13 when it is not a number, 6 when it leaves [minimo, massimo].
qint64 Campo(const QString& testo, qint64 minimo, qint64 massimo)
{
    const QString campo = Italiano::Trim(testo);
    int inizio = 0;
    if (!campo.isEmpty() && (campo[0] == QLatin1Char('+') || campo[0] == QLatin1Char('-')))
        inizio = 1;
    // An empty field or a sign alone has no digits and gives error 13, as does a blank between
    // digits: " -5" is read as -5, while "1 2" is refused.
    bool cifre = campo.size() > inizio;
    for (int i = inizio; i < campo.size() && cifre; ++i)
        cifre = campo[i] >= QLatin1Char('0') && campo[i] <= QLatin1Char('9');
    if (!cifre)
        GeneraErrore(13, NomeMotore(), QStringLiteral("Tipo non corrispondente"));
    bool valido = false;
    const qint64 valore = campo.toLongLong(&valido);
    // Digits too long even for 64 bits make the conversion fail, and that counts as out of range
    // (6), not as a wrong type (13).
    if (!valido || valore < minimo || valore > massimo)
        Overflow();
    return valore;
}

constexpr qint64 min32 = std::numeric_limits<qint32>::min();
constexpr qint64 max32 = std::numeric_limits<qint32>::max();
constexpr qint64 min16 = std::numeric_limits<qint16>::min();
constexpr qint64 max16 = std::numeric_limits<qint16>::max();

// A tag field at its 1-based position relative to the tag's start.
QString Mid(const QString& testo, qsizetype inizio, qsizetype posizione, qsizetype lunghezza)
{
    // With a tag at index 10, position 11 is index 20. Past the end of the text mid gives a
    // shorter or empty string, so a tag cut short reaches Campo as an empty field and fails there
    // with error 13.
    return testo.mid(inizio + posizione - 1, lunghezza);
}

void Sostituisci(QString& testo, qsizetype inizio, qsizetype posizione, const QString& nuovo)
{
    // Overwrites as many characters as it inserts, so the tag keeps its length and the positions
    // of its later fields stay right.
    testo.replace(inizio + posizione - 1, nuovo.size(), nuovo);
}

// Which width of the page format applies after a marker; Invariato keeps the current one.
enum class Passo { DoppiaAltezza, Decimi, Compresso, Dodicesimi, Invariato };

// cercato is looked for in the text and payload is written in the command. They differ only for
// the alternative compressed markers, which thus reach the command list in the standard form.
struct Marcatore {
    QString cercato;
    QString payload;
    Passo passo;
};

std::vector<Marcatore> Marcatori(const CComandiCaratteri& c)
{
    return {
        {c.AttivazioneDoppiaAltezza(), c.AttivazioneDoppiaAltezza(), Passo::DoppiaAltezza},
        {c.DisattivazioneDoppiaAltezza(), c.DisattivazioneDoppiaAltezza(), Passo::Decimi},
        {c.AttivazioneCompresso(), c.AttivazioneCompresso(), Passo::Compresso},
        {c.DisattivazioneCompresso(), c.DisattivazioneCompresso(), Passo::Decimi},
        {CComandiCaratteri::AttivazioneCompressoAlternativa(), c.AttivazioneCompresso(), Passo::Compresso},
        {CComandiCaratteri::DisattivazioneCompressoAlternativa(), c.DisattivazioneCompresso(), Passo::Decimi},
        {c.AttivazioneDodicesimi(), c.AttivazioneDodicesimi(), Passo::Dodicesimi},
        {c.DisattivazioneDodicesimi(), c.DisattivazioneDodicesimi(), Passo::Decimi},
        {c.AttivazioneGrassetto(), c.AttivazioneGrassetto(), Passo::Invariato},
        {c.DisattivazioneGrassetto(), c.DisattivazioneGrassetto(), Passo::Invariato},
        {c.AttivazioneSottolineato(), c.AttivazioneSottolineato(), Passo::Invariato},
        {c.DisattivazioneSottolineato(), c.DisattivazioneSottolineato(), Passo::Invariato},
        {c.AttivazioneItalico(), c.AttivazioneItalico(), Passo::Invariato},
        {c.DisattivazioneItalico(), c.DisattivazioneItalico(), Passo::Invariato},
        {c.AttivazioneBarrato(), c.AttivazioneBarrato(), Passo::Invariato},
        {c.DisattivazioneBarrato(), c.DisattivazioneBarrato(), Passo::Invariato},
    };
}

// No earlier width is remembered: each marker that ends double height, compressed or twelfths goes
// to LarghezzaDecimi, whatever width was in force before it.
qint32 PassoDopo(Passo passo, const ObjFormatoPagina& formato, qint32 attuale)
{
    switch (passo) {
    case Passo::DoppiaAltezza: return formato.LarghezzaDoppiaAltezza();
    case Passo::Decimi: return formato.LarghezzaDecimi();
    case Passo::Compresso: return formato.LarghezzaCompresso();
    case Passo::Dodicesimi: return formato.LarghezzaDodicesimi();
    case Passo::Invariato: break;
    }
    return attuale;
}

QString DescrizioneErrore(const VelmoraError& errore)
{
    return QString::number(errore.Number()) + QStringLiteral(" - ") + errore.Description();
}

} // namespace

void CreazioniImmaginiArray::Errore(const QString& testo) const
{
    // Without an engine the message is dropped and the work goes on.
    if (m_motore)
        m_motore->EventoLog(testo, lgmErrore);
}

// Builds one command. Column 100, kind "02", end 150 and payload "CIAO!" give "001000200150CIAO!".
// Readers can rely on the kind at index 5 and the payload at index 12, because both numbers are
// padded to five digits.
QString CreazioniImmaginiArray::VoceComando(qint64 primo, const char* codice, qint64 secondo,
                                            QStringView payload) const
{
    const auto campo = [this](qint64 valore) {
        // A negative value becomes 0 and one above 99999 becomes 99999, with a warning when there
        // is an engine. The digit writer needs this: a sign or a sixth digit has no place in the
        // field.
        const qint64 limitato = std::clamp<qint64>(valore, 0, massimoCampo);
        if (limitato != valore && m_motore)
            m_motore->EventoLog(QStringLiteral("AccodaComandoArray> Valore ") + QString::number(valore)
                                    + QStringLiteral(" fuori dal campo di 5 cifre, usato ")
                                    + QString::number(limitato),
                                lgmAvviso);
        return limitato;
    };
    // five digits, the kind, five digits, the payload
    QString voce(12 + payload.size(), Qt::Uninitialized);
    QChar* c = voce.data();
    // Writes from the last digit backwards; fine points one past the field. The string was created
    // uninitialized, so the two fields, the kind and the payload must together fill all of it.
    const auto cifre = [](QChar* fine, qint64 valore) {
        for (int i = 0; i < 5; ++i, valore /= 10)
            *--fine = QLatin1Char(char('0' + valore % 10));
    };
    cifre(c + 5, campo(primo));
    c[5] = QLatin1Char(codice[0]);
    c[6] = QLatin1Char(codice[1]);
    cifre(c + 12, campo(secondo));
    std::copy(payload.cbegin(), payload.cend(), c + 12);
    return voce;
}

int CreazioniImmaginiArray::CampoNumerico(QStringView campo, bool* ok)
{
    // the fields the builder writes are digits only: read them without the locale machinery
    if (campo.isEmpty() || campo.size() > 9
        || !std::all_of(campo.begin(), campo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return campo.toInt(ok);
    // At most nine digits arrive here, and 999999999 fits in an int, so the loop cannot overflow.
    // Empty, longer or non-digit fields went to toInt, which reports failure through ok.
    int valore = 0;
    for (const QChar c : campo)
        valore = valore * 10 + (c.unicode() - u'0');
    if (ok)
        *ok = true;
    return valore;
}

// One more than the number of words, since each step from a blank to a non-blank adds one: "AB
// CD" gives 3, an empty or blank row 1.
qsizetype CreazioniImmaginiArray::VociDellaRiga(QStringView riga)
{
    qsizetype voci = 1;
    QChar prima = QLatin1Char(' ');
    for (const QChar c : riga) {
        voci += prima == QLatin1Char(' ') && c != QLatin1Char(' ') ? 1 : 0;
        prima = c;
    }
    return voci;
}

void CreazioniImmaginiArray::AddComandoArrayX(QString voce, QStringList& strArrayComandi)
{
    const QStringView vista(voce);
    // A text command with an empty or all-blank payload is dropped, as it would draw nothing;
    // other kinds are kept whatever their payload. The min keeps the iterator inside an entry
    // shorter than 12 characters.
    if (vista.mid(5, 2) == QLatin1String("02")
        && std::all_of(vista.begin() + std::min<qsizetype>(12, vista.size()), vista.end(),
                       [](QChar c) { return c == QLatin1Char(' '); }))
        return;
    strArrayComandi.append(std::move(voce));
}

// Writes text from the current column and moves the column past it. With width 10 at column 0,
// "AB" gives one command from 0 to 20, or with perCarattere two, from 0 to 10 and from 10 to 20.
void CreazioniImmaginiArray::AccodaTesto(QStringView testo, bool perCarattere, qint32& lngColonna, qint32 passo,
                                         QStringList& strArrayComandi) const
{
    if (testo.isEmpty())
        return;
    const qsizetype pezzo = perCarattere ? 1 : testo.size();
    for (qsizetype i = 0; i < testo.size(); i += pezzo) {
        const QStringView parte = testo.mid(i, pezzo);
        const qint32 fine = Somma(lngColonna, Prodotto(passo, parte.size()));
        AddComandoArrayX(VoceComando(lngColonna, "02", fine, parte), strArrayComandi);
        // Moves even when the command was dropped as blank, so the text that follows keeps its
        // place.
        lngColonna = fine;
    }
}

// strBuffer is a copy, so taking the tags out leaves the caller's row as it was. lngPassoColonna
// is the caller's: a width changed by a marker here still holds for the next row if the caller
// passes it on.
void CreazioniImmaginiArray::AccodaComandoArray(qint32 lngRiga, QString strBuffer, qint32 /*lngPassoRiga*/,
                                                qint32& lngPassoColonna, const ObjFormatoPagina& objectFormatoPagina,
                                                const CComandiCaratteri& objectComandiCaratteri,
                                                quint8 bytElaborazioneTesto, QStringList& strArrayComandi)
{
    if (strBuffer.contains(QLatin1String("[%$"))) {
        // Tags go first, so they take up no columns. One pass takes at most one tag of each kind,
        // hence the loop; it ends when a pass takes none. A tag that fails its checks stays in the
        // row and is handled as text.
        while (ScomponiRigoComandiSpeciali(strBuffer, strArrayComandi)) {
        }
    }
    qint32 colonna = 0;

    if (bytElaborazioneTesto == vlerAStringa) {
        if (strBuffer.contains(QLatin1String("]%$"))) {
            while (ScomponiRigoComandi(lngRiga, colonna, strBuffer, lngPassoColonna, objectFormatoPagina,
                                       objectComandiCaratteri, bytElaborazioneTesto, strArrayComandi)) {
            }
        }
        // What is left after the last marker, or the whole row when it has none.
        AccodaTesto(strBuffer, false, colonna, lngPassoColonna, strArrayComandi);
        return;
    }

    // A view into strBuffer, which therefore must not change from here on; AccodaParola copies a
    // word before splitting it.
    const QStringView riga(strBuffer);
    const bool marcatori = riga.contains(QLatin1String("]%$"));   // else no word holds one
    qsizetype w = 0;   // the current word starts after position w (1-based positions)
    for (qsizetype i = 1; i <= riga.size(); ++i) {
        if (riga[i - 1] != QLatin1Char(' '))
            continue;
        // A word takes the blank that ends it, while a further blank only moves the column. In "A
        // B" with width 10, "A " covers 0 to 20, the second blank moves to 30, and "B" starts
        // there.
        if (i - w > 1) {
            AccodaParola(riga.mid(w, i - w), marcatori, lngRiga, colonna, lngPassoColonna, objectFormatoPagina,
                         objectComandiCaratteri, bytElaborazioneTesto, strArrayComandi);
        } else {
            colonna = Somma(colonna, lngPassoColonna);
        }
        w = i;
    }
    // The last word, with no blank after it; empty when the row is empty or ends in a blank.
    const QStringView resto = riga.mid(w);
    if (!resto.isEmpty())
        AccodaParola(resto, marcatori, lngRiga, colonna, lngPassoColonna, objectFormatoPagina, objectComandiCaratteri,
                     bytElaborazioneTesto, strArrayComandi);
}

void CreazioniImmaginiArray::AccodaParola(QStringView parola, bool marcatori, qint32 lngRiga, qint32& lngColonna,
                                          qint32& lngPassoColonna, const ObjFormatoPagina& formato,
                                          const CComandiCaratteri& comandi, quint8 modo,
                                          QStringList& strArrayComandi)
{
    // Declared outside the block because parola becomes a view of it and is read until the end of
    // the method.
    QString scomposta;   // only a word with markers is copied
    if (marcatori && parola.contains(QLatin1String("]%$"))) {
        scomposta = parola.toString();
        while (ScomponiRigoComandi(lngRiga, lngColonna, scomposta, lngPassoColonna, formato, comandi, modo,
                                   strArrayComandi)) {
        }
        parola = scomposta;
    }
    if (modo == vletACarattere) {
        AccodaTesto(parola, true, lngColonna, lngPassoColonna, strArrayComandi);
    } else if (modo == vlerALunghezza) {
        // Without a positive length the word stays whole. With length 4, "ABCDEFGHI" becomes
        // "ABCD", "EFGH" and "I".
        const qsizetype lunghezza = m_cstLunghezza > 0 ? m_cstLunghezza : parola.size();
        for (qsizetype i = 0; i < parola.size(); i += lunghezza)
            AccodaTesto(parola.mid(i, lunghezza), false, lngColonna, lngPassoColonna, strArrayComandi);
    } else {
        AccodaTesto(parola, false, lngColonna, lngPassoColonna, strArrayComandi);
    }
}

// Makes one pass over the marker table, writing the text before each marker found, then the
// marker, and leaving in strBuffer what follows. Returns whether a marker was taken; callers
// repeat until it is false and then write the remaining text themselves.
bool CreazioniImmaginiArray::ScomponiRigoComandi(qint32 lngRiga, qint32& lngColonna, QString& strBuffer,
                                                 qint32& lngPassoColonna, const ObjFormatoPagina& objectFormatoPagina,
                                                 const CComandiCaratteri& objectComandiCaratteri,
                                                 quint8 bytElaborazioneTesto, QStringList& strArrayComandi)
{
    bool consumato = false;
    for (const Marcatore& marcatore : Marcatori(objectComandiCaratteri)) {
        // An empty marker would be found everywhere and never consumed.
        if (marcatore.cercato.isEmpty())
            continue;
        const qsizetype posizione = strBuffer.indexOf(marcatore.cercato);
        if (posizione < 0)
            continue;
        QString sinistra = strBuffer.left(posizione);
        // The search goes by table order, not text order, so the left part may hold other markers.
        // In A, bold on, B, compressed on, C, compressed is found first; this loop writes A and
        // bold, the next line writes B, and only then comes compressed. The left part is always
        // shorter than the buffer, so the recursion ends.
        while (ScomponiRigoComandi(lngRiga, lngColonna, sinistra, lngPassoColonna, objectFormatoPagina,
                                   objectComandiCaratteri, bytElaborazioneTesto, strArrayComandi)) {
        }
        AccodaTesto(sinistra, bytElaborazioneTesto == vletACarattere, lngColonna, lngPassoColonna, strArrayComandi);
        AddComandoArrayX(VoceComando(0, "01", 0, marcatore.payload), strArrayComandi);
        // Changed only after the text on the left is written, as that text still has the old
        // width.
        lngPassoColonna = PassoDopo(marcatore.passo, objectFormatoPagina, lngPassoColonna);
        strBuffer = strBuffer.mid(posizione + marcatore.cercato.size());
        consumato = true;
    }
    return consumato;
}

bool CreazioniImmaginiArray::ScomponiRigoComandiSpeciali(QString& strBuffer, QStringList& strArrayComandi)
{
    bool consumato = false;
    // Each call stands left of the ||, so it runs even when a tag was already taken; with
    // consumato first, the later kinds would be skipped in that pass.
    consumato = CodiceABarre(strBuffer, strArrayComandi) || consumato;
    consumato = Immagine(strBuffer, strArrayComandi) || consumato;
    consumato = Rotazione(strBuffer, strArrayComandi) || consumato;
    return consumato;
}

// Takes the first bar code tag. Its fields have fixed positions counted from 1 at the bracket; the
// content starts at 37, its length n is at 35 and the closing bracket at 37 + n. With n = 5 the
// bracket is at 42, and the payload is the 31 characters from 11 to 41.
bool CreazioniImmaginiArray::CodiceABarre(QString& strBuffer, QStringList& strArrayComandi)
{
    const qsizetype p = strBuffer.indexOf(QLatin1String("[%$BARCODE"));
    if (p < 0)
        return false;
    try {
        // Calls whose result is not used serve as checks: a field that is not a number throws, and
        // the tag is then logged and left in the row.
        Campo(Mid(strBuffer, p, 11, 4), min32, max32);
        Campo(Mid(strBuffer, p, 15, 4), min32, max32);
        Campo(Mid(strBuffer, p, 19, 4), min32, max32);
        Campo(Mid(strBuffer, p, 23, 4), min32, max32);
        const qint64 primaOpzione = Campo(Mid(strBuffer, p, 27, 2), 0, 255);
        const qint64 secondaOpzione = Campo(Mid(strBuffer, p, 29, 1), 0, 255);
        const qint64 terzaOpzione = Campo(Mid(strBuffer, p, 30, 2), 0, 255);
        Campo(Mid(strBuffer, p, 32, 1), min16, max16);
        Campo(Mid(strBuffer, p, 33, 2), 0, 255);
        const qint64 n = Campo(Mid(strBuffer, p, 35, 2), 0, 255);
        if (Mid(strBuffer, p, 37 + n, 1) != QLatin1String("]")) {
            Errore(QStringLiteral("Errore nel tag per il codice a barre. ']' non trovata. Contenuto '")
                   + Mid(strBuffer, p, 1, 36 + n) + QStringLiteral("'"));
            return false;
        }
        // An option above its limit is set to zero in the tag itself, so the payload cut out below
        // carries the corrected value: "24" becomes "00".
        if (primaOpzione > 23)
            Sostituisci(strBuffer, p, 27, QStringLiteral("00"));
        if (terzaOpzione > 10)
            Sostituisci(strBuffer, p, 30, QStringLiteral("00"));
        if (secondaOpzione > 3)
            Sostituisci(strBuffer, p, 29, QStringLiteral("0"));
        AddComandoArrayX(VoceComando(0, "03", 0, Mid(strBuffer, p, 11, 26 + n)), strArrayComandi);
        // The tag is read again after the replacements, so the text matches what is in the buffer.
        // The removal goes by text: an identical copy further on goes with it and gives no second
        // command.
        strBuffer.remove(Mid(strBuffer, p, 1, 37 + n));
        return true;
    } catch (const VelmoraError& errore) {
        Errore(QStringLiteral("ScomponiRigoComandi> Errore nel tag per il codice a barre. Errore ") + DescrizioneErrore(errore));
        return false;
    }
}

// Works like CodiceABarre with another layout: the content length n is at 31, the content starts
// at 34 and the closing bracket is at 34 + n. The length has three digits but may not exceed 255;
// "300" raises error 6 and the tag stays.
bool CreazioniImmaginiArray::Immagine(QString& strBuffer, QStringList& strArrayComandi)
{
    const qsizetype p = strBuffer.indexOf(QLatin1String("[%$IMAGE"));
    if (p < 0)
        return false;
    try {
        Campo(Mid(strBuffer, p, 9, 4), min32, max32);
        Campo(Mid(strBuffer, p, 13, 4), min32, max32);
        Campo(Mid(strBuffer, p, 17, 4), min32, max32);
        Campo(Mid(strBuffer, p, 21, 4), min32, max32);
        const qint64 trasformazione = Campo(Mid(strBuffer, p, 25, 1), 0, 255);
        const qint64 rotazione = Campo(Mid(strBuffer, p, 26, 3), min16, max16);
        const qint64 adattamento = Campo(Mid(strBuffer, p, 29, 2), 0, 255);
        const qint64 n = Campo(Mid(strBuffer, p, 31, 3), 0, 255);
        if (Mid(strBuffer, p, 34 + n, 1) != QLatin1String("]")) {
            Errore(QStringLiteral("Errore nel tag per l'inserimento dell'immagine. ']' non trovata. Contenuto '")
                   + Mid(strBuffer, p, 1, 33 + n) + QStringLiteral("'"));
            return false;
        }
        if (trasformazione > 3)
            Sostituisci(strBuffer, p, 25, QStringLiteral("0"));
        if (rotazione > 360)
            Sostituisci(strBuffer, p, 26, QStringLiteral("000"));
        if (adattamento > 3)
            Sostituisci(strBuffer, p, 29, QStringLiteral("00"));
        // Set only once all checks have passed, so a malformed tag does not mark the page as
        // having an image.
        m_paginaConImmagine = true;
        AddComandoArrayX(VoceComando(0, "05", 0, Mid(strBuffer, p, 9, 25 + n)), strArrayComandi);
        strBuffer.remove(Mid(strBuffer, p, 1, 34 + n));
        return true;
    } catch (const VelmoraError& errore) {
        Errore(QStringLiteral("ScomponiRigoComandi> Errore nel tag per l'inserimento dell'immagine. Errore ")
               + DescrizioneErrore(errore));
        return false;
    }
}

bool CreazioniImmaginiArray::Rotazione(QString& strBuffer, QStringList& strArrayComandi)
{
    const qsizetype p = strBuffer.indexOf(QLatin1String("[%$ROTATE"));
    if (p < 0)
        return false;
    // The length of this tag is fixed, five characters and the bracket, so its end can be checked
    // before the number is read.
    if (Mid(strBuffer, p, 15, 1) != QLatin1String("]")) {
        Errore(QStringLiteral("Errore nel tag per la rotazione dell'immagine. ']' non trovata. Contenuto '")
               + Mid(strBuffer, p, 1, 12) + QStringLiteral("'"));
        return false;
    }
    try {
        const QString cifre = Mid(strBuffer, p, 10, 5);
        qint64 angolo = Campo(cifre, min32, max32);
        // An angle outside 0 to 35900 counts as 0, and 0 gives no command, yet the tag is still
        // removed. "09000" gives "000000600000" followed by "09000".
        if (angolo < 0 || angolo > 35900)
            angolo = 0;
        if (angolo > 0)
            AddComandoArrayX(VoceComando(0, "06", 0, cifre), strArrayComandi);
        strBuffer.remove(Mid(strBuffer, p, 1, 15));
        return true;
    } catch (const VelmoraError& errore) {
        Errore(QStringLiteral("ScomponiRigoComandi> Errore nel tag per la rotazione dell'immagine. Errore ")
               + DescrizioneErrore(errore));
        return false;
    }
}

void CreazioniImmaginiArray::CalcolaAreaDestinazionePoporzionale(Comuni::udtAreaProporzionale& area,
                                                                 bool AllargaSeNecessario)
{
    // A source that fits and may not be enlarged keeps its size. Sinistra and Alto receive the
    // whole space left over, not half of it: 60 x 40 in 100 x 80 gives 40 and 40.
    if (!AllargaSeNecessario && area.LarghezzaDestinazione >= area.LarghezzaSorgente
        && area.AltezzaDestinazione >= area.AltezzaSorgente) {
        area.Larghezza = area.LarghezzaSorgente;
        area.Altezza = area.AltezzaSorgente;
        area.Sinistra = Somma(area.LarghezzaDestinazione, -static_cast<qint64>(area.Larghezza));
        area.Alto = Somma(area.AltezzaDestinazione, -static_cast<qint64>(area.Altezza));
        return;
    }
    // Past this point all four sizes are used as divisors somewhere, so a zero raises error 11
    // here.
    if (area.LarghezzaDestinazione == 0 || area.AltezzaDestinazione == 0 || area.LarghezzaSorgente == 0
        || area.AltezzaSorgente == 0)
        GeneraErrore(11, NomeMotore(), QStringLiteral("Divisione per zero"));
    const auto quoziente = [](qint64 dividendo, qint64 divisore) {
        const qint64 valore = Italiano::Arrotonda(static_cast<double>(dividendo) / static_cast<double>(divisore));
        if (valore < min32 || valore > max32)
            Overflow();
        return static_cast<qint32>(valore);
    };
    const double fattoreLarghezza = Italiano::ArrotondaA(
        static_cast<double>(area.LarghezzaSorgente) / area.LarghezzaDestinazione, 4);
    const double fattoreAltezza = Italiano::ArrotondaA(
        static_cast<double>(area.AltezzaSorgente) / area.AltezzaDestinazione, 4);
    // The side with the larger source/destination ratio limits the size. For 200 x 400 in 800 x
    // 1800 the ratios are 0.25 and 0.2222, so the width fills 800, the height is 400 * 800 / 200 =
    // 1600 and Alto is 200. Ratios equal to four decimals take the other branch, where the height
    // fills the area.
    if (fattoreLarghezza > fattoreAltezza) {
        area.Larghezza = area.LarghezzaDestinazione;
        // Multiplying before dividing means one rounding only, but the product must fit in 32
        // bits, or error 6 is raised even when the quotient would be small.
        area.Altezza = quoziente(Prodotto(area.AltezzaSorgente, area.LarghezzaDestinazione), area.LarghezzaSorgente);
        area.Sinistra = 0;
        area.Alto = Somma(area.AltezzaDestinazione, -static_cast<qint64>(area.Altezza));
    } else {
        area.Altezza = area.AltezzaDestinazione;
        area.Larghezza = quoziente(Prodotto(area.LarghezzaSorgente, area.AltezzaDestinazione), area.AltezzaSorgente);
        area.Sinistra = Somma(area.LarghezzaDestinazione, -static_cast<qint64>(area.Larghezza));
        area.Alto = 0;
    }
}
