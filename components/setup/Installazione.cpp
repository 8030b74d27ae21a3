/*
 * Carries out the set-up in steps and reports them by signals. Carica fills the error texts,
 * Ricerca looks for the archive, and Elenca opens it and fills the selection, which the ticking
 * methods then change. Installa extracts the selected files under the program folder and copies
 * some of them on to two folders there. The steps share the busy flag: while it is set, listing,
 * ticking and installing return at once.
 */
#include "components/setup/Installazione.h"

#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "components/setup/RicercaArchivio.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <utility>

namespace {

const QString archivio = QLatin1String(RicercaArchivio::NomeArchivio);
// With 25 refused entries the warning shows the first 20 names and then "...".
constexpr int nomiRifiutatiMostrati = 20;

QString Prompt()
{
    return QStringLiteral("Selezionare il percorso contenete il file '") + archivio + u'\'';
}

} // namespace

// Busy while a step runs: the hourglass, and the operator's commands refused; released on every exit.
class Installazione::Lavoro {
public:
    explicit Lavoro(Installazione& i) : m_i(i)
    {
        // Set before the signal, so that a slot calling straight back already finds the object
        // busy.
        m_i.m_occupata = true;
        emit m_i.Occupata(true);
    }
    ~Lavoro()
    {
        // Two of these must not overlap: the inner one would clear the flag here while the outer
        // step is still running.
        m_i.m_occupata = false;
        emit m_i.Occupata(false);
    }
    Lavoro(const Lavoro&) = delete;
    Lavoro& operator=(const Lavoro&) = delete;

private:
    Installazione& m_i;
};

Installazione::Installazione(QObject* parent)
    : QObject(parent),
      m_percorsoApplicazione(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString())
{
}

void Installazione::setPercorsoApplicazione(QString valore)
{
    // The error leaves by exception before the assignment below, so the previous folder stays in
    // force.
    if (!QFileInfo(valore).isDir())
        GeneraErrore(76, m_nomeApplicazione, QStringLiteral("Impossibile trovare il percorso"));
    // The size check keeps the root "/" whole. Later paths add their own "/" after this folder.
    if (valore.size() > 1 && valore.endsWith(u'/'))
        valore.chop(1);
    m_percorsoApplicazione = valore;
}

void Installazione::setNomeApplicazione(const QString& valore)
{
    m_nomeApplicazione = valore;
    emit NomeApplicazioneCambiato(valore);
}

void Installazione::Carica()
{
    // Has to run before an extraction can fail: until then every code has an empty text.
    m_errori = InitErrorStrings();
    emit Comandi(false, false, false);
    emit Messaggio(QStringLiteral("Ricerca posizione del file '") + archivio + QStringLiteral("' in corso..."));
}

void Installazione::Ricerca()
{
    {
        // The inner block ends this guard before Elenca is called; with the flag still set, Elenca
        // would return without listing anything.
        Lavoro lavoro(*this);
        strPercorsoTrovato = RicercaArchivio::Cerca(RicercaArchivio::LeggiPercorsoInstallazione());
        emit Comandi(true, true, true);
    }
    if (!strPercorsoTrovato.isEmpty())
        Elenca(PrendiPercorsoTrovato());
    else
        emit Messaggio(Prompt());
}

QString Installazione::PrendiPercorsoTrovato()
{
    // Hands the path over and leaves the member empty, so a second call gives "".
    return std::exchange(strPercorsoTrovato, QString());
}

void Installazione::Elenca(const QString& cartella)
{
    // Tested before the guard is made; otherwise leaving here would clear the flag of the step
    // already running.
    if (m_occupata || cartella.isEmpty())
        return;
    Lavoro lavoro(*this);
    emit CartellaArchivio(cartella);
    const QString percorso = cartella + u'/' + archivio;
    if (!QFileInfo(percorso).isFile()) {
        emit Avviso(QStringLiteral("Impossbile trovare il file '") + archivio + QStringLiteral("' nel percorso specificato"),
                    Icona::Esclamazione);
        return;
    }
    // Opened in a local object: the early returns leave the members untouched, and the archive
    // listed before can still be installed.
    LetturaZip nuovo;
    if (nuovo.Apri(percorso) != LetturaZip::zpOk) {
        emit Avviso(u'"' + percorso + QStringLiteral("\" non è un file valido"), Icona::Errore);
        return;
    }
    // the archive opened: it replaces the one listed before, its tree, its table and its list
    QStringList cartelle;
    QList<FileArchivio> file;
    for (const LetturaZip::Voce& voce : nuovo.Voci()) {
        if (voce.cartella) {
            cartelle.append(voce.nome);
            continue;
        }
        // "Immagini Documenti/Pagine Bianche/A4.bmp" splits into the folder "Immagini
        // Documenti/Pagine Bianche" and the name "A4.bmp". A file at the root has no "/" and is
        // left out of the table.
        const qsizetype barra = voce.nome.lastIndexOf(u'/');
        if (barra < 0)
            continue;
        file.append({voce.nome.mid(barra + 1), voce.nome.left(barra), false, voce.numero});
    }
    const QStringList rifiutate = nuovo.Rifiutate();
    // An archive holding nothing but refused entries does not count as empty; it gets the warning
    // with their names. Both lists are read before nuovo is moved from.
    const bool vuoto = nuovo.Voci().isEmpty() && rifiutate.isEmpty();
    m_unzip = std::move(nuovo);
    m_selezione.Carica(cartelle, file);
    m_selezione.Preselezione();
    // front() on an empty tree would be undefined, hence the test. The signals follow once
    // archive, selection and shown folder agree.
    m_cartellaMostrata = m_selezione.Nodi().empty() ? QString() : m_selezione.Nodi().front().Chiave;
    emit AlberoCaricato();
    emit ListaCambiata(m_cartellaMostrata);
    AggiornaComandi();
    if (vuoto) {
        emit Avviso(QStringLiteral("Il file '") + archivio + QStringLiteral("' è vuoto"), Icona::Esclamazione);
        return;
    }
    if (!rifiutate.isEmpty()) {
        QStringList nomi = rifiutate.mid(0, nomiRifiutatiMostrati);
        if (rifiutate.size() > nomiRifiutatiMostrati)
            nomi.append(QStringLiteral("..."));
        emit Avviso(QStringLiteral("Le voci seguenti dell'archivio non sono sicure e non verranno installate:\n")
                        + nomi.join(u'\n'),
                    Icona::Esclamazione);
    }
    emit Messaggio(QStringLiteral("Seleziona le immagini da installare"));
}

void Installazione::MostraCartella(const QString& cartella)
{
    if (m_occupata)
        return;
    m_cartellaMostrata = cartella;
    emit ListaCambiata(cartella);
}

void Installazione::SpuntaCartella(int nodo, bool stato)
{
    // The sign is tested before the conversion to size_t; a node outside the tree is ignored.
    if (m_occupata || nodo < 0 || size_t(nodo) >= m_selezione.Nodi().size())
        return;
    m_selezione.SpuntaCartella(nodo, stato);
    m_cartellaMostrata = m_selezione.Nodi()[size_t(nodo)].Chiave;
    emit SpunteCambiate();
    emit ListaCambiata(m_cartellaMostrata);
    AggiornaComandi();
}

void Installazione::SpuntaFile(int posizione, bool stato)
{
    if (m_occupata)
        return;
    m_selezione.SpuntaFile(posizione, stato);
    emit SpunteCambiate();
    AggiornaComandi();
}

void Installazione::AggiornaComandi()
{
    emit Comandi(true, m_selezione.QualcunoSelezionato(), true);
}

void Installazione::Installa()
{
    if (m_occupata)
        return;
    {
        // The guard ends with this block, so after a failure Occupata(false) goes out before
        // Riprendi unlocks the window. On success the return skips Riprendi, and the commands stay
        // off.
        Lavoro lavoro(*this);
        emit Comandi(false, false, false);
        emit Bloccata(true);
        int quanti = 0;
        for (const FileArchivio& f : m_selezione.mFileArchivio())
            quanti += f.Selezionato ? 1 : 0;
        if (quanti == 0)
            emit Avviso(QStringLiteral("Nessun file da estrarre"), Icona::Esclamazione);
        else if (Estrai(quanti) && Copia(QStringLiteral("Frontespizi")) && Copia(QStringLiteral("FirmeEmail"))) {
            emit Completata();
            return;
        }
    }
    Riprendi();
}

bool Installazione::Estrai(int quanti)
{
    emit Avanzamento(0, quanti);
    int estratti = 0;
    for (const FileArchivio& f : m_selezione.mFileArchivio()) {
        if (!f.Selezionato)
            continue;
        emit Messaggio(QStringLiteral("Estrazione '") + f.NomeFile + QStringLiteral("' in corso..."));
        // The element number belongs to the archive in m_unzip; Elenca replaces the archive and
        // the table together, so the two match.
        const int codice = m_unzip.Estrai(f.NumeroElemento, m_percorsoApplicazione);
        // A cancelled extraction changes the message line but raises no box, unlike the errors
        // below.
        if (codice == LetturaZip::zpAnnullato) {
            emit Messaggio(QStringLiteral("Estrazione annullata"));
            return false;
        }
        if (codice != LetturaZip::zpOk) {
            const QString testo = QStringLiteral("UNZIP error: ") + TestoErroreUnzip(m_errori, codice);
            emit Messaggio(testo);
            emit Avviso(testo, Icona::Esclamazione);
            return false;
        }
        emit Avanzamento(++estratti, quanti);
        // Lets the window repaint and take clicks between files. The busy flag keeps such a click
        // from changing the table this loop is walking.
        QCoreApplication::processEvents();
    }
    return true;
}

// Copies the selected files of the folders whose path holds the word into the program's folder of that name,
// asking before one there is replaced.
bool Installazione::Copia(const QString& parola)
{
    const QString cartella = m_percorsoApplicazione + u'/' + parola;
    // A result that tests true stops the copy before any file is written, as when the folder is a
    // link leading elsewhere.
    if (Percorsi::CartellaReale(m_percorsoApplicazione, parola, true)) {
        emit Avviso(QStringLiteral("Impossibile creare la cartella '") + cartella + u'\'', Icona::Errore);
        return false;
    }
    for (const FileArchivio& f : m_selezione.mFileArchivio()) {
        // A plain substring test: "Immagini Documenti/Frontespizio Standard" holds "Frontespizi",
        // so its files go there. The target keeps the file name alone, without subfolders.
        if (!f.Selezionato || !f.Cartella.contains(parola))
            continue;
        const QString sorgente = m_percorsoApplicazione + u'/' + f.Cartella + u'/' + f.NomeFile;
        const QString destinazione = cartella + u'/' + f.NomeFile;
        emit Messaggio(QStringLiteral("Installazione '") + f.NomeFile + QStringLiteral("' in corso..."));
        const QFileInfo bersaglio(destinazione);
        // exists() follows links and is false for one whose target is gone; isSymLink() makes sure
        // that is asked about too.
        if (bersaglio.exists() || bersaglio.isSymLink()) {
            // Without an answer it stays no. A no skips this file and the installation goes on.
            bool si = false;
            emit Domanda(QStringLiteral("Sovrascrivere il file '") + destinazione + u'\'', si);
            if (!si)
                continue;
        }
        // A link in place of the extracted file is not read; it ends in the same error as a failed
        // read or write.
        const auto contenuto = QFileInfo(sorgente).isSymLink() ? std::nullopt : Percorsi::LeggiTutto(sorgente);
        if (!contenuto || !Percorsi::ScriviAtomico(destinazione, *contenuto)) {
            emit Avviso(QStringLiteral("Impossibile copiare il file '") + sorgente + QStringLiteral("' in '") + destinazione + u'\'',
                        Icona::Errore);
            return false;
        }
    }
    return true;
}

void Installazione::Riprendi()
{
    // Called once the guard has gone, so a command given in answer to these signals is accepted.
    emit Bloccata(false);
    emit Comandi(true, true, true);
}
