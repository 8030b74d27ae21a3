#include "platform/print/FontPdf.h"

#include <QtEndian>

#include <optional>
#include <vector>

namespace {

// Big-endian reads; the caller has checked that the bytes are there.
quint16 leggi16(QByteArrayView dati, qsizetype posizione) { return qFromBigEndian<quint16>(dati.data() + posizione); }
quint32 leggi32(QByteArrayView dati, qsizetype posizione) { return qFromBigEndian<quint32>(dati.data() + posizione); }

void scrivi16(QByteArray& dati, qsizetype posizione, quint16 valore)
{
    qToBigEndian(valore, dati.data() + posizione);
}

void scrivi32(QByteArray& dati, qsizetype posizione, quint32 valore)
{
    qToBigEndian(valore, dati.data() + posizione);
}

void aggiungi16(QByteArray& dati, quint16 valore)
{
    dati.resize(dati.size() + 2);
    scrivi16(dati, dati.size() - 2, valore);
}

void aggiungi32(QByteArray& dati, quint32 valore)
{
    dati.resize(dati.size() + 4);
    scrivi32(dati, dati.size() - 4, valore);
}

qsizetype allineato4(qsizetype byte) { return (byte + 3) & ~qsizetype(3); }

// The sum of the big-endian words of the bytes, the last word padded with zeros.
quint32 sommaDiControllo(QByteArrayView dati)
{
    quint32 somma = 0;
    const qsizetype intere = dati.size() & ~qsizetype(3);
    for (qsizetype i = 0; i < intere; i += 4)
        somma += leggi32(dati, i);
    for (qsizetype i = intere; i < dati.size(); ++i)
        somma += quint32(quint8(dati[i])) << (24 - 8 * (i - intere));
    return somma;
}

// An sfnt of the tables, whose keys are their tags (so the directory comes sorted); the 'head' given must have
// checkSumAdjustment 0, the file gets it set.
QByteArray sfnt(const QMap<QByteArray, QByteArray>& tabelle)
{
    const auto quante = quint16(tabelle.size());
    quint16 potenza = 1;
    quint16 esponente = 0;
    while (potenza * 2 <= quante) {
        potenza *= 2;
        ++esponente;
    }
    QByteArray file;
    aggiungi32(file, 0x00010000);
    aggiungi16(file, quante);
    aggiungi16(file, quint16(potenza * 16));
    aggiungi16(file, esponente);
    aggiungi16(file, quint16((quante - potenza) * 16));
    qsizetype posizione = 12 + 16 * qsizetype(quante);
    qsizetype posizioneHead = -1;
    for (auto t = tabelle.cbegin(); t != tabelle.cend(); ++t) {
        if (t.key() == "head")
            posizioneHead = posizione;
        file += t.key();
        aggiungi32(file, sommaDiControllo(t.value()));
        aggiungi32(file, quint32(posizione));
        aggiungi32(file, quint32(t.value().size()));
        posizione += allineato4(t.value().size());
    }
    for (const QByteArray& tabella : tabelle) {
        file += tabella;
        file.append(allineato4(tabella.size()) - tabella.size(), '\0');
    }
    scrivi32(file, posizioneHead + 8, 0xB1B0AFBA - sommaDiControllo(file));
    return file;
}

// The glyphs of 'glyf' where 'loca' says they are.
struct Contorni {
    QByteArray loca;
    QByteArray glyf;
    bool lungo = false;     // 4-byte offsets
    quint32 quanti = 0;     // glyphs in the font; loca has an offset more

    quint32 inizio(quint32 glifo) const { return lungo ? leggi32(loca, 4 * glifo) : 2u * leggi16(loca, 2 * glifo); }

    // The glyph's bytes; nullopt when they are not inside 'glyf'.
    std::optional<QByteArrayView> dati(quint32 glifo) const
    {
        const quint32 da = inizio(glifo);
        const quint32 a = inizio(glifo + 1);
        if (a < da || a > quint32(glyf.size()))
            return std::nullopt;
        return QByteArrayView(glyf).sliced(da, a - da);
    }
};

// Component flags of a composite glyph.
constexpr quint16 argomentiInParole = 0x0001;
constexpr quint16 unaScala = 0x0008;
constexpr quint16 altriComponenti = 0x0020;
constexpr quint16 scalaXY = 0x0040;
constexpr quint16 dueSuDue = 0x0080;

// Composites of real fonts nest one or two levels; deeper is taken as malformed, and so is a glyph built from
// itself, which nests without end.
constexpr int livelliMassimi = 16;

// Keeps the glyph and, for a composite, the glyphs it is built from; false on malformed data and on nesting deeper
// than livelli.
bool tieni(const Contorni& contorni, quint32 glifo, int livelli, std::vector<bool>& tenuti)
{
    if (tenuti[glifo])
        return true;
    if (livelli == 0)
        return false;
    // an empty glyph draws nothing; any other starts with a 10-byte header
    const std::optional<QByteArrayView> dati = contorni.dati(glifo);
    if (!dati || (!dati->isEmpty() && dati->size() < 10))
        return false;
    if (!dati->isEmpty() && qint16(leggi16(*dati, 0)) < 0) {
        qsizetype posizione = 10;
        quint16 flag = 0;
        do {
            if (posizione + 4 > dati->size())
                return false;
            flag = leggi16(*dati, posizione);
            const quint32 componente = leggi16(*dati, posizione + 2);
            posizione += 4 + ((flag & argomentiInParole) ? 4 : 2);
            posizione += (flag & dueSuDue) ? 8 : (flag & scalaXY) ? 4 : (flag & unaScala) ? 2 : 0;
            if (posizione > dati->size() || componente >= contorni.quanti
                || !tieni(contorni, componente, livelli - 1, tenuti))
                return false;
        } while (flag & altriComponenti);
    }
    tenuti[glifo] = true;
    return true;
}

// The text of the name record with that id: the Windows Unicode one, else the Mac Roman one.
QString testoDelNome(QByteArrayView name, quint16 id)
{
    if (name.size() < 6)
        return {};
    const quint16 record = leggi16(name, 2);
    const quint16 testi = leggi16(name, 4);
    if (name.size() < 6 + 12 * qsizetype(record))
        return {};
    QString mac;
    for (qsizetype r = 6; r < 6 + 12 * qsizetype(record); r += 12) {
        const quint16 piattaforma = leggi16(name, r);
        const quint16 codifica = leggi16(name, r + 2);
        const quint16 lunghezza = leggi16(name, r + 8);
        const qsizetype inizio = qsizetype(testi) + leggi16(name, r + 10);
        if (leggi16(name, r + 6) != id || inizio + lunghezza > name.size())
            continue;
        const QByteArrayView testo = name.sliced(inizio, lunghezza);
        if (piattaforma == 3 && codifica == 1) {
            QString unicode;
            for (qsizetype i = 0; i + 1 < testo.size(); i += 2)
                unicode += QChar(leggi16(testo, i));
            return unicode;
        }
        if (piattaforma == 1 && codifica == 0 && mac.isEmpty())
            mac = QString::fromLatin1(testo);
    }
    return mac;
}

// Only the ASCII letters, digits, '-' and '_' of the text.
QByteArray nomeAmmesso(const QString& testo)
{
    QByteArray nome;
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-'
            || u == u'_')
            nome += char(u);
    }
    return nome;
}

QByteArray esadecimale4(quint32 valore) { return QByteArray::number(valore, 16).toUpper().rightJustified(4, '0'); }

} // namespace

namespace FontPdf {

QByteArray SottoinsiemeTrueType(const QRawFont& font, const QList<quint32>& glifi)
{
    QByteArray head = font.fontTable("head");
    const QByteArray hhea = font.fontTable("hhea");
    const QByteArray hmtx = font.fontTable("hmtx");
    const QByteArray maxp = font.fontTable("maxp");
    Contorni contorni{font.fontTable("loca"), font.fontTable("glyf")};
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || contorni.glyf.isEmpty())
        return {};
    const quint16 formato = leggi16(head, 50);
    const quint32 metriche = leggi16(hhea, 34);
    contorni.lungo = formato == 1;
    contorni.quanti = leggi16(maxp, 4);
    if (formato > 1 || contorni.quanti == 0 || metriche == 0 || metriche > contorni.quanti
        || contorni.loca.size() < qsizetype(contorni.quanti + 1) * (contorni.lungo ? 4 : 2)
        || hmtx.size() < qsizetype(4 * metriche + 2 * (contorni.quanti - metriche)))
        return {};

    std::vector<bool> tenuti(contorni.quanti);
    if (!tieni(contorni, 0, livelliMassimi, tenuti))
        return {};
    for (const quint32 glifo : glifi) {
        if (glifo < contorni.quanti && !tieni(contorni, glifo, livelliMassimi, tenuti))
            return {};
    }

    // the glyphs kept at their ids; from a short loca all offsets are even, and so they stay
    QByteArray glyf;
    std::vector<quint32> inizi;
    inizi.reserve(contorni.quanti + 1);
    for (quint32 glifo = 0; glifo < contorni.quanti; ++glifo) {
        inizi.push_back(quint32(glyf.size()));
        if (tenuti[glifo])
            glyf.append(*contorni.dati(glifo));
    }
    inizi.push_back(quint32(glyf.size()));
    const bool lungo = contorni.lungo || glyf.size() > 2 * 0xFFFF;
    QByteArray loca;
    loca.reserve(qsizetype(inizi.size()) * (lungo ? 4 : 2));
    for (const quint32 inizio : inizi) {
        if (lungo)
            aggiungi32(loca, inizio);
        else
            aggiungi16(loca, quint16(inizio / 2));
    }
    scrivi32(head, 8, 0);
    scrivi16(head, 50, lungo ? 1 : 0);

    QMap<QByteArray, QByteArray> tabelle{{"head", head}, {"hhea", hhea}, {"hmtx", hmtx},
                                         {"maxp", maxp}, {"loca", loca}, {"glyf", glyf}};
    for (const char* tag : {"cvt ", "fpgm", "prep", "name"}) {
        const QByteArray tabella = font.fontTable(tag);
        if (!tabella.isEmpty())
            tabelle.insert(tag, tabella);
    }
    return sfnt(tabelle);
}

QByteArray NomePostScript(const QRawFont& font)
{
    QByteArray nome = nomeAmmesso(testoDelNome(font.fontTable("name"), 6));
    if (!nome.isEmpty())
        return nome;
    nome = nomeAmmesso(font.familyName());
    const bool grassetto = font.weight() >= QFont::Bold;
    const bool corsivo = font.style() != QFont::StyleNormal;
    if (nome.isEmpty() || (!grassetto && !corsivo))
        return nome;
    return nome + '-' + (grassetto ? "Bold" : "") + (corsivo ? "Italic" : "");
}

QByteArray ToUnicode(const QMap<quint32, QString>& testoDeiGlifi)
{
    QList<QByteArray> voci;
    for (auto voce = testoDeiGlifi.cbegin(); voce != testoDeiGlifi.cend(); ++voce) {
        if (voce.key() > 0xFFFF || voce.value().isEmpty())
            continue;
        QByteArray riga = '<' + esadecimale4(voce.key()) + "> <";
        for (const QChar c : voce.value())
            riga += esadecimale4(c.unicode());
        voci.append(riga + ">\n");
    }
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n"
                      "12 dict begin\n"
                      "begincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n"
                      "/CMapType 2 def\n"
                      "1 begincodespacerange\n"
                      "<0000> <FFFF>\n"
                      "endcodespacerange\n";
    for (qsizetype i = 0; i < voci.size(); i += 100) {
        const QList<QByteArray> blocco = voci.mid(i, 100);
        cmap += QByteArray::number(blocco.size()) + " beginbfchar\n" + blocco.join() + "endbfchar\n";
    }
    return cmap + "endcmap\n"
                  "CMapName currentdict /CMap defineresource pop\n"
                  "end\n"
                  "end\n";
}

} // namespace FontPdf
