/*
 * Keeps an ordered list of image folders, searches it for an image, and reads or writes it as a
 * text list in the engine's formats folder. Lookup and removal turn a key into an index through
 * Indice, while clearing and loading rebuild the list from the standard folder. The engine is held
 * weakly and supplies the base folder and the log; it has to be linked before the list is filled,
 * because the standard path is computed from it at that moment.
 */
#include "engine/formats/ColPercorsiImmagini.h"

#include "common/ErrorReport.h"
#include "common/ListaTesto.h"
#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "engine/document/NomeMotore.h"
#include "engine/formats/ChiaveCollezione.h"
#include "engine/document/MotoreDocumenti.h"

#include <QFileInfo>

namespace {

const QString classe = QStringLiteral("ColPercorsiImmagini");

// A path that the list file can hold: its record and quoting characters would change it on reading back.
bool Salvabile(const QString& percorso)
{
    // One quote or character below 0x20, such as a tab or line break, is enough to refuse the
    // path. Commas pass, because fields are written in quotes.
    for (const QChar carattere : percorso) {
        if (carattere == QLatin1Char('"') || carattere.unicode() < 0x20)
            return false;
    }
    return true;
}

} // namespace

void ColPercorsiImmagini::EventoLog(const QString& testo, LogTipiEventi tipo) const
{
    if (const std::shared_ptr<MotoreDocumenti> motore = Motore())
        motore->EventoLog(testo, tipo);
}

QString ColPercorsiImmagini::PercorsoStandard() const
{
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    return (motore ? motore->CartellaFormati() : QString()) + QStringLiteral("/ImmaginiStandard");
}

QString ColPercorsiImmagini::FileLista() const
{
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    return (motore ? motore->CartellaFormati() : QString()) + QStringLiteral("/PathImg.txt");
}

QString ColPercorsiImmagini::ControllaEsistenzaFile(const QString& NomeFile) const
{
    if (NomeFile.isEmpty())
        return {};
    // The local shared pointer keeps the engine alive while its raw pointer is passed to the
    // folders. The first non-empty answer ends the search, so list order decides between folders.
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    for (const auto& percorso : m_col) {
        const QString trovato = percorso->CercaFile(NomeFile, motore.get());
        if (!trovato.isEmpty())
            return trovato;
    }
    return {};
}

bool ColPercorsiImmagini::CaricaPercorsi()
{
    const QString file = FileLista();
    if (!QFileInfo(file).isFile())
        return false;
    const auto righe = ListaTesto::LeggiFile(file);
    if (!righe)
        GeneraErrore(75, NomeMotore(), QStringLiteral("Errore di accesso al percorso/file '") + file
                                           + QStringLiteral("'"));

    // Trailing empty lines are the end of the file, not records.
    std::size_t fine = righe->size();
    // A record is blank only with at most one field and that field empty; testing empty() first
    // keeps [0] from reading a record without fields.
    while (fine > 0 && (*righe)[fine - 1].size() <= 1
           && ((*righe)[fine - 1].empty() || (*righe)[fine - 1][0].testo().isEmpty()))
        --fine;
    if (fine == 0)
        return false;

    const auto& prima = (*righe)[0];
    const QString versione = prima.size() >= 2 ? prima[1].testo() : QString();
    if (versione != VersioneFile()) {
        EventoLog(QStringLiteral("CaricaPercorsi> Versione lista percorsi immagini errata. Versione corrente '")
                      + versione + QStringLiteral("'. Versione classe '") + VersioneFile() + QStringLiteral("'"),
                  lgmErrore);
        return false;
    }

    // The old list goes only after the version has been accepted, so a missing, empty or
    // differently versioned file leaves it untouched.
    RemoveAllPercorsi();
    for (std::size_t n = 1; n < fine; ++n) {
        const auto& riga = (*righe)[n];
        if (riga.size() < 2)
            return false;   // a damaged record: the folders read so far stay
        // Each record needs its own object, since the list keeps shared pointers; reusing one
        // would make every loaded entry show the last path.
        auto percorso = std::make_shared<ObjPercorsoImmagini>();
        try {
            percorso->setPercorsoImmagini(riga[1].testo());
        } catch (const VelmoraError&) {
            return false;
        }
        AddPercorso(percorso);
    }
    return true;
}

void ColPercorsiImmagini::SalvaPercorsi()
{
    const QString file = FileLista();
    QByteArray contenuto = ListaTesto::Scrittore().testo(QStringLiteral("Versione:")).testo(VersioneFile()).riga();
    qint32 numero = 0;
    for (qint32 n = 1; n < CountPercorsi(); ++n) {
        const QString percorso = m_col[static_cast<std::size_t>(n)]->PercorsoImmagini();
        if (!Salvabile(percorso)) {
            EventoLog(QStringLiteral("SalvaPercorsi> Percorso non salvato, contiene caratteri non ammessi: '")
                          + percorso + QStringLiteral("'"),
                      lgmAvviso);
            continue;
        }
        // Counts written records, not list positions: if the first of two operator folders is
        // refused, the second is written as "Percorso 1".
        ++numero;
        contenuto += ListaTesto::Scrittore()
                         .testo(QStringLiteral("Percorso ") + QString::number(numero))
                         .testo(percorso)
                         .riga();
    }
    if (!Percorsi::ScriviAtomico(file, contenuto))
        GeneraErrore(75, NomeMotore(), QStringLiteral("Errore di accesso al percorso/file '") + file
                                           + QStringLiteral("'"));
}

void ColPercorsiImmagini::RemoveAllPercorsi()
{
    m_col.clear();
    CreaPercorsoDiDefault();
}

void ColPercorsiImmagini::AddPercorso(const std::shared_ptr<ObjPercorsoImmagini>& objectPercorsoImmagine)
{
    EventoLog(QStringLiteral("AddPercorso> Entra"), lgmInformazione);
    if (objectPercorsoImmagine)
        m_col.push_back(objectPercorsoImmagine);
    EventoLog(QStringLiteral("AddPercorso> Esce"), lgmInformazione);
}

qint64 ColPercorsiImmagini::Indice(const QVariant& KeyPercorso) const
{
    // A key read as a position is settled here and is not tried as a path: with three folders, 3
    // and -1 both give -1. Other keys are compared as upper-case text, and the first match wins.
    if (const auto posizione = ChiaveCollezione::Posizione(KeyPercorso)) {
        if (*posizione < 0 || *posizione >= static_cast<qint64>(m_col.size()))
            return -1;
        return *posizione;
    }
    const QString chiave = ChiaveCollezione::Testo(KeyPercorso).toUpper();
    for (std::size_t n = 0; n < m_col.size(); ++n) {
        if (m_col[n]->PercorsoImmagini().toUpper() == chiave)
            return static_cast<qint64>(n);
    }
    return -1;
}

ObjPercorsoImmagini* ColPercorsiImmagini::ItemPercorso(const QVariant& KeyPercorso) const
{
    const qint64 indice = Indice(KeyPercorso);
    // The list keeps its share of ownership; a caller must not rely on this pointer after the
    // entry is removed or the list reloaded.
    return indice < 0 ? nullptr : m_col[static_cast<std::size_t>(indice)].get();
}

bool ColPercorsiImmagini::ExistsPercorso(const QVariant& KeyPercorso) const
{
    return Indice(KeyPercorso) >= 0;
}

void ColPercorsiImmagini::RemovePercorso(const QVariant& KeyPercorso)
{
    const qint64 indice = Indice(KeyPercorso);
    if (indice < 0)
        return;
    // A path key is judged by the stored path it matched, not by the key's own text, so a
    // different letter case does not get round the rule for the standard folder.
    if (ChiaveCollezione::Posizione(KeyPercorso)) {
        if (indice == 0)
            return;
    } else if (m_col[static_cast<std::size_t>(indice)]->PercorsoImmagini() == PercorsoStandard()) {
        return;
    }
    // Later folders move down one position, so positions kept by a caller go stale.
    m_col.erase(m_col.begin() + indice);
}

void ColPercorsiImmagini::CreaPercorsoDiDefault()
{
    try {
        auto percorso = std::make_shared<ObjPercorsoImmagini>();
        percorso->setPercorsoImmagini(PercorsoStandard());
        AddPercorso(percorso);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(classe, QStringLiteral("CreaPercorsoDiDefault"), errore);
    }
}
