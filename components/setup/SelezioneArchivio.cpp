/*
 * Builds a folder tree and a file table from an archive listing and keeps the ticks of both in
 * step. Carica fills them and must come before Preselezione, which only sets ticks on what is
 * loaded. Nodes and files are linked by text: a file belongs to the node whose Chiave equals its
 * Cartella. A folder's tick travels down to children and grandchildren and up to its ancestors,
 * while an untick climbs only until it meets something still ticked.
 */
#include "components/setup/SelezioneArchivio.h"

#include <QHash>

#include <algorithm>

namespace {

const QString standard[] = {
    QStringLiteral("Immagini Documenti/Pagine Bianche"),
    QStringLiteral("Immagini Documenti/Pagine Bianche_Bassa Risoluzione"),
    QStringLiteral("Immagini Documenti/Frontespizio Standard"),
};

} // namespace

void SelezioneArchivio::Carica(const QStringList& cartelle, const QList<FileArchivio>& file)
{
    m_nodi.clear();
    m_file = file;
    QStringList nomi = cartelle;
    for (const FileArchivio& f : file)
        nomi.append(f.Cartella);
    // by character code, letter case counting
    std::sort(nomi.begin(), nomi.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });

    // Maps each key to its node number, so a folder named by several items or files gets one node.
    // One pass per path depth adds parents before children: "Altro/Sotto" gives "Altro" at level 0
    // and "Altro/Sotto" at level 1. The loop ends at the first level that adds nothing.
    QHash<QString, int> chiavi;
    bool aggiunto = true;
    for (int livello = 0; aggiunto; ++livello) {
        aggiunto = false;
        for (const QString& nome : nomi) {
            const QStringList parti = nome.split(u'/');
            // A closing "/" leaves an empty last part, which must not become a node.
            if (parti.size() <= livello || parti.at(livello).isEmpty())
                continue;
            const QString genitore = parti.mid(0, livello).join(u'/');
            const QString chiave = livello == 0 ? parti.at(0) : genitore + u'/' + parti.at(livello);
            if (chiavi.contains(chiave))
                continue;
            Nodo nodo;
            nodo.Chiave = chiave;
            nodo.Testo = parti.at(livello);
            nodo.Immagine = livello == 0 ? imgRadice : imgNonSpuntata;
            if (livello > 0) {
                nodo.Genitore = chiavi.value(genitore);
                // The size before push_back is the number the new node will get.
                m_nodi[size_t(nodo.Genitore)].Figli.push_back(int(m_nodi.size()));
            }
            chiavi.insert(chiave, int(m_nodi.size()));
            m_nodi.push_back(nodo);
            aggiunto = true;
        }
    }
}

void SelezioneArchivio::Preselezione()
{
    for (const QString& cartella : standard) {
        const int nodo = IndiceNodo(cartella);
        if (nodo < 0)
            continue;
        SelezionaCartellePadre(nodo);
        SelezionaFileCartella(cartella, true);
        Spunta(nodo, true);
    }
    for (FileArchivio& f : m_file)
        if (f.NomeFile.compare(QStringLiteral("Formati.mdb"), Qt::CaseInsensitive) == 0)
            f.Selezionato = true;
}

int SelezioneArchivio::IndiceNodo(const QString& chiave) const
{
    for (size_t i = 0; i < m_nodi.size(); ++i)
        if (m_nodi[i].Chiave == chiave)
            return int(i);
    return -1;
}

QList<int> SelezioneArchivio::FileCartella(const QString& cartella) const
{
    QList<int> posizioni;
    for (qsizetype i = 0; i < m_file.size(); ++i)
        if (m_file.at(i).Cartella == cartella)
            posizioni.append(int(i + 1));
    return posizioni;
}

bool SelezioneArchivio::QualcunoSelezionato() const
{
    return std::any_of(m_file.begin(), m_file.end(), [](const FileArchivio& f) { return f.Selezionato; });
}

void SelezioneArchivio::SpuntaCartella(int nodo, bool stato)
{
    if (nodo < 0 || size_t(nodo) >= m_nodi.size())
        return;
    // Reaches two levels: the children here, and their children through AggiornaCartelleFiglie.
    for (const int figlio : m_nodi[size_t(nodo)].Figli) {
        Spunta(figlio, stato);
        SelezionaFileCartella(m_nodi[size_t(figlio)].Chiave, stato);
        if (!m_nodi[size_t(figlio)].Figli.empty())
            AggiornaCartelleFiglie(figlio);
    }
    // The folder's own files change before the climb, because DeselezionaCartellePadre stops at
    // once while this folder still has a ticked file.
    SelezionaFileCartella(m_nodi[size_t(nodo)].Chiave, stato);
    if (m_nodi[size_t(nodo)].Genitore >= 0) {
        if (stato)
            SelezionaCartellePadre(nodo);
        else
            DeselezionaCartellePadre(nodo);
    }
    // A top-level folder skips the climb, so its tick is set here.
    Spunta(nodo, stato);
}

void SelezioneArchivio::SpuntaFile(int posizione, bool stato)
{
    if (posizione < 1 || posizione > m_file.size())
        return;
    FileArchivio& f = m_file[posizione - 1];
    f.Selezionato = stato;
    const int cartella = IndiceNodo(f.Cartella);
    if (cartella < 0)
        return;
    if (stato) {
        Spunta(cartella, true);
        SelezionaCartellePadre(cartella);
    } else if (!FileSelezionatoIn(f.Cartella)) {
        Spunta(cartella, false);
        DeselezionaCartellePadre(cartella);
    }
}

void SelezioneArchivio::Spunta(int nodo, bool stato)
{
    Nodo& n = m_nodi[size_t(nodo)];
    n.Spuntato = stato;
    n.Immagine = stato ? imgSpuntata : imgNonSpuntata;
}

void SelezioneArchivio::SelezionaCartellePadre(int nodo)
{
    for (int genitore = m_nodi[size_t(nodo)].Genitore; genitore >= 0; genitore = m_nodi[size_t(genitore)].Genitore)
        Spunta(genitore, true);
}

// Starts at nodo itself and climbs until a folder has a ticked file of its own or a ticked
// sibling. With no sibling ticked, unticking the last page in "Pagine Bianche" unticks that folder
// and then "Immagini Documenti", unless a file directly in the latter is still ticked.
void SelezioneArchivio::DeselezionaCartellePadre(int nodo)
{
    for (; nodo >= 0; nodo = m_nodi[size_t(nodo)].Genitore) {
        if (FileSelezionatoIn(m_nodi[size_t(nodo)].Chiave))
            return;
        // Must precede the sibling test: nodo is itself in Figli, and its old tick would end the
        // climb.
        Spunta(nodo, false);
        const int genitore = m_nodi[size_t(nodo)].Genitore;
        if (genitore < 0)
            return;
        const auto& fratelli = m_nodi[size_t(genitore)].Figli;
        if (std::any_of(fratelli.begin(), fratelli.end(), [this](int f) { return m_nodi[size_t(f)].Spuntato; }))
            return;
    }
}

void SelezioneArchivio::AggiornaCartelleFiglie(int nodo)
{
    const bool stato = m_nodi[size_t(nodo)].Spuntato;
    for (const int figlio : m_nodi[size_t(nodo)].Figli) {
        Spunta(figlio, stato);
        SelezionaFileCartella(m_nodi[size_t(figlio)].Chiave, stato);
    }
}

void SelezioneArchivio::SelezionaFileCartella(const QString& cartella, bool stato)
{
    for (FileArchivio& f : m_file)
        if (f.Cartella == cartella)
            f.Selezionato = stato;
}

bool SelezioneArchivio::FileSelezionatoIn(const QString& cartella) const
{
    return std::any_of(m_file.begin(), m_file.end(),
                       [&](const FileArchivio& f) { return f.Selezionato && f.Cartella == cartella; });
}
