/*
 * Rewrites body lines with an ordered list of search-and-replace steps, built once per document
 * from its catalogue sequences and the engine's markers. The text form of Elimina goes through
 * m_passi; the byte form goes through the indices in m_passiByte, which SoloPerCorpo can narrow to
 * one body. Each step works on the output of the steps before it, so their order is part of the
 * result. The byte form stands for the text form only while SuByte() is true.
 */
#include "engine/import/MappaComandiStampante.h"

#include "common/CercaByte.h"
#include "common/Cp1252.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/import/DatiDocumento.h"
#include "engine/import/ValoriDocumento.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// Catalogue positions in tag order.
enum Catalogo { Grassetto, Compresso, Doppio, Ripassa, Dodicesimi, LetterQuality, Sottolineato, CustomA, CustomB, CustomC };

} // namespace

// Marks are added and never cleared, even when a step removes the character. The set may therefore
// hold too much, which costs a useless search, but not too little, which would skip a needed step.
void MappaComandiStampante::Presenti::Aggiungi(QStringView testo)
{
    for (const QChar c : testo)
        if (c.unicode() < 256)
            m_presente[c.unicode()] = true;
}

bool MappaComandiStampante::Presenti::Forse(QStringView testo) const
{
    // Characters from 256 up are not recorded, so they count as possible and the real search
    // decides.
    for (const QChar c : testo)
        if (c.unicode() < 256 && !m_presente[c.unicode()])
            return false;
    return true;
}

void MappaComandiStampante::Aggiungi(const QString& cerca, const QString& con)
{
    // An empty search text would match between all characters, so a sequence the catalogue leaves
    // empty adds no step.
    if (cerca.isEmpty())
        return;
    // the documents of one file as a rule share their steps: the last encoding of each place is kept
    thread_local std::vector<Passo> ultimi;
    const size_t posto = m_passi.size();
    if (ultimi.size() <= posto)
        ultimi.resize(posto + 1);
    Passo& ultimo = ultimi[posto];
    // Both texts are compared before reuse, so an entry left by another document is encoded again
    // when it differs. Skipped empty steps shift the later ones to other places, which costs only
    // a new encoding.
    if (ultimo.cerca != cerca || ultimo.con != con) {
        // an encoded step finds and writes on bytes exactly what it does on their characters
        ultimo = {cerca, con, Cp1252::encode(cerca), Cp1252::encode(con),
                  Cp1252::encodable(cerca) && Cp1252::encodable(con)};
    }
    // One step that cannot be encoded rules out the byte form for the whole document.
    m_suByte = m_suByte && ultimo.suByte;
    m_passi.push_back(ultimo);
}

MappaComandiStampante::MappaComandiStampante(const udtDatiDocumento& dati, const CComandiCaratteri* comandi)
    : m_comandi(comandi != nullptr)
{
    if (!comandi)
        return;
    m_passi.reserve(25);   // the steps below
    const auto& on = dati.AttivazioneCatalogo;
    const auto& off = dati.DisattivazioneCatalogo;
    // Where two sequences overlap, the earlier step takes the characters first. Ripassa ends in
    // the same markers as Grassetto.
    Aggiungi(on[Grassetto], comandi->AttivazioneGrassetto());
    Aggiungi(off[Grassetto], comandi->DisattivazioneGrassetto());
    Aggiungi(on[Compresso], comandi->AttivazioneCompresso());
    Aggiungi(off[Compresso], comandi->DisattivazioneCompresso());
    Aggiungi(on[Doppio], comandi->AttivazioneDoppiaAltezza());
    Aggiungi(off[Doppio], comandi->DisattivazioneDoppiaAltezza());
    Aggiungi(on[Ripassa], comandi->AttivazioneGrassetto());
    Aggiungi(off[Ripassa], comandi->DisattivazioneGrassetto());
    Aggiungi(QStringLiteral("[%$DO1]"), comandi->AttivazioneDodicesimi());
    Aggiungi(QStringLiteral("[%$DO0]"), comandi->DisattivazioneDodicesimi());
    Aggiungi(on[Dodicesimi], comandi->AttivazioneDodicesimi());
    Aggiungi(off[Dodicesimi], comandi->DisattivazioneDodicesimi());
    Aggiungi(on[LetterQuality], QString());
    Aggiungi(off[LetterQuality], QString());
    Aggiungi(on[Sottolineato], comandi->AttivazioneSottolineato());
    Aggiungi(off[Sottolineato], comandi->DisattivazioneSottolineato());
    Aggiungi(on[CustomA], comandi->AttivazioneItalico());
    Aggiungi(off[CustomA], comandi->DisattivazioneItalico());
    Aggiungi(on[CustomB], QString());
    Aggiungi(off[CustomB], QString());
    Aggiungi(on[CustomC], QStringLiteral("]%$QU1["));
    Aggiungi(off[CustomC], QStringLiteral("]%$QU0["));
    Aggiungi(QStringLiteral(" \b"), QString());
    Aggiungi(QStringLiteral("\a"), QString());
    // Comes last so that catalogue sequences containing a quote are matched before it changes;
    // quotes inside markers already written are converted too.
    Aggiungi(QStringLiteral("\""), QString(ValoriDocumento::Virgolette240()));
    m_passiByte.resize(m_passi.size());
    std::iota(m_passiByte.begin(), m_passiByte.end(), size_t(0));
}

QString MappaComandiStampante::Elimina(QString riga) const
{
    if (!m_comandi)
        return {};
    Presenti presenti(riga);
    for (const Passo& p : m_passi) {
        if (!presenti.Forse(p.cerca) || !riga.contains(p.cerca))
            continue;
        if (p.cerca.size() == 1 && p.con.size() == 1)
            riga.replace(p.cerca[0], p.con[0]);
        else
            riga.replace(p.cerca, p.con);
        // Without this, a later step that looks for characters first written here would be
        // skipped.
        presenti.Aggiungi(p.con);
    }
    return riga;
}

void MappaComandiStampante::SoloPerCorpo(QByteArrayView corpo)
{
    // each byte looked for once in the body, written ones known present
    std::array<qint8, 256> presente;
    // -1 means not looked for yet, 0 absent, 1 present.
    presente.fill(-1);
    const auto forse = [&](QByteArrayView cerca) {
        for (const char c : cerca) {
            qint8& p = presente[uchar(c)];
            if (p < 0)
                p = corpo.contains(c) ? 1 : 0;
            if (p == 0)
                return false;
        }
        return true;
    };
    m_passiByte.clear();
    for (size_t i = 0; i < m_passi.size(); ++i) {
        if (!forse(m_passi[i].cercaByte))
            continue;
        m_passiByte.push_back(i);
        // A kept step may write its bytes, so they count as present from here on, even those found
        // absent before. A step writing "[%$DO1]" thus keeps the later step that looks for it. The
        // test is by single bytes: it may keep a step that finds nothing.
        for (const char c : m_passi[i].conByte)
            presente[uchar(c)] = 1;
    }
}

bool MappaComandiStampante::SoloVirgolette() const
{
    // A body without quotes can leave no steps, and all_of is then true. m_comandi has to be
    // tested apart, because without comandi the list is empty too but lines are not kept.
    return m_comandi && m_suByte && std::all_of(m_passiByte.begin(), m_passiByte.end(), [&](size_t i) {
        return m_passi[i].cercaByte == "\"" && m_passi[i].conByte == "\xF0";
    });
}

void MappaComandiStampante::Elimina(QByteArrayView riga, QByteArray& uscita) const
{
    if (!m_comandi)
        return;
    // the line is mapped in place at the end of uscita
    const qsizetype inizio = uscita.size();
    uscita.append(riga);
    for (const size_t i : m_passiByte) {
        const Passo& p = m_passi[i];
        if (p.cercaByte.size() == 1 && p.conByte.size() == 1) {
            // each one found with memchr, which skips the bytes between
            const char cerca = p.cercaByte[0], con = p.conByte[0];
            // These pointers stay valid because one byte replaces one byte and uscita does not
            // change size in the loop.
            char* c = uscita.data() + inizio;
            char* const fine = uscita.data() + uscita.size();
            while ((c = static_cast<char*>(std::memchr(c, cerca, size_t(fine - c)))) != nullptr)
                *c++ = con;
            continue;
        }
        // The view starts at inizio, so a sequence cannot match across the bytes already in
        // uscita. It is taken anew for each step because lengths change, and the mapped copy is
        // made before the resize touches the bytes under it.
        const QByteArrayView attuale = QByteArrayView(uscita).sliced(inizio);
        if (CercaByte::Contiene(attuale, p.cercaByte)) {
            const QByteArray mappata = attuale.toByteArray().replace(p.cercaByte, p.conByte);
            uscita.resize(inizio);
            uscita.append(mappata);
        }
    }
}

QString MappaComandiStampante::EliminaCaratteriUnix(QString strBuffer, const udtDatiDocumento& dati,
                                                    const CComandiCaratteri* comandi)
{
    // Builds every step for a single line; for many lines of one document, keep one object and
    // call Elimina.
    return MappaComandiStampante(dati, comandi).Elimina(std::move(strBuffer));
}
