/*
 * Copies what the engine produces for faxes into folders where another program picks it up: page
 * images with their index, request files and the summary of sent faxes. The first two events run
 * through Pubblicazione, which checks the settings, logs entry and exit and reports failures to
 * the operator; the summary event keeps its failures to itself and tries again at the next event.
 * Files reach their destination through Pubblica, under a working name first and the final name
 * last. The summary also depends on m_pubblicatoGiroPrecedente, which tells whether the previous
 * round published a file.
 */
#include "console/enginelink/PubblicazioneFaxInternet.h"

#include "common/MergeFile.h"
#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "components/log/ObjLogs.h"
#include "console/enginelink/ErroreNumerato.h"
#include "console/enginelink/FacciaPrincipale.h"
#include "console/enginelink/Notificatore.h"
#include "console/startup/Settaggi.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/queues/ColFaxInTrasm.h"
#include "engine/queues/ColListaFax.h"
#include "engine/server/ObjVelmora.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

const QString kSorgente = QStringLiteral("PubblicazioneFaxInternet");
const QString kImmagini = QStringLiteral("mobjctVelmora_ObjVelmoraImmaginiDocumentoCreate");
const QString kPubblicati = QStringLiteral("mobjctVelmora_ObjVelmoraDocumentiPubblicati");

// Takes its text from errno, so it has to be called straight after the failed system call, before
// anything else can change it.
[[noreturn]] void ErroreFile(const QString& percorso)
{
    GeneraErrore(75, kSorgente, QStringLiteral("Errore di accesso al percorso/file '%1': %2")
                                    .arg(percorso, QString::fromLocal8Bit(std::strerror(errno))));
}

// Removes the entry itself, a link too; a missing one is nothing.
void Elimina(const QString& percorso)
{
    if (::unlink(QFile::encodeName(percorso).constData()) != 0 && errno != ENOENT)
        ErroreFile(percorso);
}

// An existing target is replaced in one step. Both paths must lie on the same file system, or the
// call fails.
void Rinomina(const QString& da, const QString& a)
{
    if (std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) != 0)
        ErroreFile(da);
}

// A name the engine made, used inside a folder of ours: it must stay a plain name.
void ControllaNome(const QString& nome)
{
    if (!Percorsi::NomeSemplice(nome))
        GeneraErrore(52, kSorgente, QStringLiteral("Nome o numero di file non valido '%1'").arg(nome));
}

QString TestoErrore(const std::exception& errore)
{
    return QString::number(ErroreNumerato::Numero(errore)) + u' ' + ErroreNumerato::Descrizione(errore);
}

} // namespace

PubblicazioneFaxInternet::PubblicazioneFaxInternet(ObjVelmora& engine, ObjLogs& log, Notificatore& notificatore,
                                                   FacciaPrincipale& faccia, const Settaggi& settaggi,
                                                   QString cartellaApplicazione)
    : m_engine(engine), m_log(log), m_notificatore(notificatore), m_faccia(faccia), m_settaggi(settaggi),
      m_cartellaApplicazione(std::move(cartellaApplicazione))
{
}

void PubblicazioneFaxInternet::mobjctVelmora_ObjVelmoraImmaginiDocumentoCreate(ObjDocumento* objectDocumento)
{
    // The document type is passed as a function, so that an exception while asking for it is
    // caught and reported like one raised during publication.
    Pubblicazione(kImmagini, QStringLiteral("Errore in fase di pubblicazione delle immagini create"),
                  [&] { return objectDocumento->TipoDocumento(); }, [&] { PubblicaImmagini(*objectDocumento); });
}

void PubblicazioneFaxInternet::mobjctVelmora_ObjVelmoraDocumentiPubblicati(enmTipoDocumento TipoDocumento)
{
    Pubblicazione(kPubblicati, QStringLiteral("Errore in fase di pubblicazione del file 'ifr'"),
                  [&] { return TipoDocumento; }, [&] { PubblicaRichiesta(); });
}

void PubblicazioneFaxInternet::Pubblicazione(const QString& gestore, const QString& errore,
                                             const std::function<enmTipoDocumento()>& tipo,
                                             const std::function<void()>& pubblica)
{
    Log(gestore + QStringLiteral("> Entra"));
    try {
        // Other document types, or a run without SoloImmagini, leave only the entry and exit lines
        // in the log.
        if (tipo() == vltdFax && m_settaggi.SoloImmagini) {
            // An unreachable folder is told apart here, so the operator reads its path instead of
            // a copy error.
            if (QFileInfo(m_settaggi.DestinazioneImmagini).isDir())
                pubblica();
            else
                Errore(errore + QStringLiteral(". Il percorso '") + m_settaggi.DestinazioneImmagini +
                       QStringLiteral("' non è raggiungibile"));
        }
    } catch (const std::exception& e) {
        Errore(errore + QStringLiteral(". Err: ") + TestoErrore(e));
    }
    Log(gestore + QStringLiteral("> Esce"));
}

void PubblicazioneFaxInternet::mobjctVelmora_ObjVelmoraRiepilogoFaxPubblicato(const QString& PercorsoFileRiepilogo,
                                                                           const QString& NomeFileRiepilogo)
{
    // Unlike the other two events, a failure here opens no box and writes no log line. Clearing
    // the flag stops the next round from taking the missing file as fetched and deleting lines
    // that were not delivered.
    try {
        PubblicaRiepilogo(PercorsoFileRiepilogo + u'/' + NomeFileRiepilogo);
    } catch (const std::exception&) {
        // The lines stay in the work or cumulative file for the next event.
        m_pubblicatoGiroPrecedente = false;
    }
}

// Names are checked before they become part of a path. The index is published after the pages, so
// whoever finds it finds the images already in place, and the labels change only once everything
// has succeeded.
void PubblicazioneFaxInternet::PubblicaImmagini(ObjDocumento& documento)
{
    const QString id = documento.IdDocumento();
    ControllaNome(id);
    const QString& pubblicazione = m_settaggi.DestinazioneImmagini;
    // A returned value is the path that failed; no value means the document's folder is ready.
    if (const auto errore = Percorsi::CartellaReale(pubblicazione, id))
        GeneraErrore(75, kSorgente, QStringLiteral("Impossibile creare la cartella '%1'").arg(*errore));
    const QString cartella = pubblicazione + u'/' + id;
    for (const auto& pagina : *documento.Pagine()) {
        ControllaNome(pagina->NomeFileImmagine());
        Pubblica(pagina->FileImmagine(), cartella, QStringLiteral("VlImg.unk"), pagina->NomeFileImmagine());
    }
    const QString indice = documento.CreaFileIfp();
    ControllaNome(indice);
    Pubblica(documento.PercorsoFileIfp() + u'/' + indice, cartella, QStringLiteral("VlIfp.unk"), indice);
    m_faccia.setEtichetta(QStringLiteral("lblInfoFaxPagina"), QStringLiteral("Immagini pubblicate"), false);
    m_faccia.setEtichetta(QStringLiteral("lblInfoFaxDocumento"), QStringLiteral("Documento '") + id + u'\'', false);
    m_faccia.setEtichetta(QStringLiteral("lblInfoFax"), u'\'' + cartella + u'\'', false);
}

void PubblicazioneFaxInternet::PubblicaRichiesta()
{
    ColFaxInTrasm& batch = *m_engine.ListaFax()->FaxInTrasm();
    const QString richiesta = batch.CreaFileIfr();
    // An empty name means that no request file was made; the error ends up in the operator's
    // message through Pubblicazione.
    if (richiesta.isEmpty())
        GeneraErrore(53, kSorgente, QStringLiteral("Impossibile trovare il file della richiesta"));
    ControllaNome(richiesta);
    Pubblica(batch.PercorsoFileIfr() + u'/' + richiesta, m_settaggi.DestinazioneImmagini, QStringLiteral("VlIfr.unk"),
             richiesta);
}

// Suppose round one publishes line A and round two brings line B. If the published file is still
// there, it is removed and A and B go out together; if it is gone, A was delivered, the cumulative
// file is deleted and only B goes out. While the folder is missing, lines just gather in the
// cumulative file.
void PubblicazioneFaxInternet::PubblicaRiepilogo(const QString& fileMotore)
{
    const QString cumulativo = m_cartellaApplicazione + QStringLiteral("/Vl") + NomeRiepilogo();
    const QString& cartella = m_settaggi.DirectoryPubblicazioneRiepilogo;
    const bool presente = QFileInfo(cartella).isDir();
    if (presente) {
        const QString pubblicato = cartella + u'/' + NomeRiepilogo();
        // A link whose target is missing does not count as a file, hence the second test.
        if (QFileInfo(pubblicato).isFile() || QFileInfo(pubblicato).isSymLink())
            Elimina(pubblicato);   // not fetched yet: the cumulative file holds its lines
        else if (m_pubblicatoGiroPrecedente)
            Elimina(cumulativo);   // fetched: its lines were delivered
    }
    UnisciRighe(fileMotore, cumulativo);
    // Cleared before the copy, so that a failed or skipped publication is not remembered as done.
    m_pubblicatoGiroPrecedente = false;
    if (presente && QFileInfo(cumulativo).isFile()) {
        Pubblica(cumulativo, cartella, QStringLiteral("Tmp~") + NomeRiepilogo(), NomeRiepilogo());
        m_pubblicatoGiroPrecedente = true;
    }
}

void PubblicazioneFaxInternet::UnisciRighe(const QString& fileMotore, const QString& cumulativo)
{
    const QFileInfo motore(fileMotore);
    // The working file stays in the engine's folder, so the rename does not cross file systems:
    // "R.txt" becomes "Vl~R.txt" beside it.
    const QString lavoro = motore.path() + QStringLiteral("/Vl~") + motore.fileName();
    const auto unisci = [&] {
        // The working file is deleted only after its lines are in the cumulative one; on an error
        // it stays for the next round.
        if (MergeFile(lavoro, cumulativo) == EsitoMergeFile::Errore)
            GeneraErrore(75, kSorgente, MessaggioErroreMergeFile(cumulativo));
        Elimina(lavoro);
    };
    // Lines left by an interrupted round go first. The rename below would otherwise replace this
    // file and lose them, and their order would change.
    if (QFileInfo(lavoro).isFile())
        unisci();
    if (motore.isFile()) {
        Rinomina(fileMotore, lavoro);
        unisci();
    }
}

void PubblicazioneFaxInternet::Pubblica(const QString& origine, const QString& cartella, const QString& nomeLavoro,
                                        const QString& nomeFinale)
{
    const QString lavoro = cartella + u'/' + nomeLavoro;
    // QFile::copy refuses to overwrite, so a leftover from an earlier attempt would block each
    // later one.
    Elimina(lavoro);
    QFile sorgente(origine);
    if (!sorgente.copy(lavoro))
        GeneraErrore(75, kSorgente, QStringLiteral("Impossibile copiare '%1' in '%2': %3")
                                        .arg(origine, lavoro, sorgente.errorString()));
    // Readers see the final name only when the copy is complete; an older file of that name is
    // replaced.
    Rinomina(lavoro, cartella + u'/' + nomeFinale);
}

void PubblicazioneFaxInternet::Errore(const QString& testo)
{
    // Logged first, because the message box holds up the code until the operator closes it.
    Log(testo, lgmErrore);
    m_notificatore.Messaggio(testo, Notificatore::Critico, QStringLiteral("Velmora 5"));
}

void PubblicazioneFaxInternet::Log(const QString& testo, LogTipiEventi tipo)
{
    m_log.EventoLog(testo, tipo);
}
