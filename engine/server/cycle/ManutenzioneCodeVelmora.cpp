/*
 * Runs one housekeeping pass over the document queues and the files on disk. Esegui walks a fixed
 * list of steps: expired prints, faxes and e-mails are removed first, then faxes that waited too
 * long for confirmation are rejected, and last orphaned and quarantined files are deleted. The
 * queue removals share Elimina, and the orphan cleanups share Pulisci, which learns through
 * Testata whether a document header is still on disk. Nothing is remembered between passes:
 * queues, settings and clock are read afresh, so whatever could not be removed is considered again
 * next time.
 */
#include "common/ErrorReport.h"
#include "common/Percorsi.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/cycle/MotoreCiclo.h"
#include "engine/server/cycle/ManutenzioneCode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

using Documento = std::shared_ptr<ObjDocumento>;

// Ages count like a calendar: midnights between the stamp and now, or whole clock minutes.
qint64 GiorniTrascorsi(const QDate& giorno) { return giorno.daysTo(VbDate::Now().date()); }

// Seconds are dropped on both sides before subtracting: from 10:00:59 to 11:00:58 counts 60
// minutes, although less than an hour went by. Including the day number keeps the count right
// across midnight, so 23:59 to 00:01 gives 2.
qint64 MinutiTrascorsi(const VbDate& stamp)
{
    const auto minuto = [](const VbDate& d) {
        const QDateTime t = d.toDateTime();
        return t.date().toJulianDay() * 1440 + t.time().hour() * 60 + t.time().minute();
    };
    return minuto(VbDate::Now()) - minuto(stamp);
}

enum class Unita { Minuti, Giorni };

// The limit itself is still young enough. With 60 minutes a document goes at 61; with 0 days one
// from yesterday goes and one from today stays.
bool Vecchio(const VbDate& stamp, Unita unita, qint16 limite)
{
    const qint64 eta = unita == Unita::Minuti ? MinutiTrascorsi(stamp) : GiorniTrascorsi(stamp.date());
    return eta > limite;
}

} // namespace

class ManutenzioneCodeVelmora final : public ManutenzioneCode {
public:
    explicit ManutenzioneCodeVelmora(MotoreCiclo& motore) : m_motore(motore) {}

    void Esegui() override;

private:
    using Limite = std::function<qint16()>;
    using Trattenuto = std::function<bool(ObjDocumento&)>;
    // A belonging test of a file's base (its name without the last four characters).
    using Appartiene = std::function<bool(const QString& base)>;

    void EliminaStampeEffettuate();
    void EliminaStampeRespinte();
    void EliminaFaxInviati();
    void EliminaFaxRespinti();
    void EliminaEmailInviate();
    void EliminaEmailRespinte();
    void SpostaFaxInConferma();
    void PulisciFileLogDocumenti();
    void PulisciFileRapportiFax();
    void PulisciFileRapportiEmail();
    void PulisciFilePDF();
    void PulisciQuarantena();

    void Elimina(const ColCodaDocumenti& coda, Unita unita, const Limite& limite, const Trattenuto& trattenuto);
    bool FaxTrattenuto(ObjDocumento& d, enmCopiaCartaceaFax modo) const;
    void Pulisci(const QString& cartella, const QStringList& estensioni, const Appartiene& appartiene);
    bool Testata(const QString& nome) const;

    // Borrowed: the engine must outlive this object.
    MotoreCiclo& m_motore;
};

void ManutenzioneCodeVelmora::Esegui()
{
    m_motore.EventoLog(QStringLiteral("ManutenzioneCode> Entra."), lgmInformazione);
    // The order matters. A fax rejected by SpostaFaxInConferma has already missed
    // EliminaFaxRespinti, so it stays among the rejected until a later pass. The file steps come
    // after the removals and so judge the headers as those left them.
    const std::pair<const char*, void (ManutenzioneCodeVelmora::*)()> passi[] = {
        {"EliminaStampeEffettuate", &ManutenzioneCodeVelmora::EliminaStampeEffettuate},
        {"EliminaStampeRespinte", &ManutenzioneCodeVelmora::EliminaStampeRespinte},
        {"EliminaFaxInviati", &ManutenzioneCodeVelmora::EliminaFaxInviati},
        {"EliminaFaxRespinti", &ManutenzioneCodeVelmora::EliminaFaxRespinti},
        {"EliminaEmailInviate", &ManutenzioneCodeVelmora::EliminaEmailInviate},
        {"EliminaEmailRespinte", &ManutenzioneCodeVelmora::EliminaEmailRespinte},
        {"SpostaFaxInConferma", &ManutenzioneCodeVelmora::SpostaFaxInConferma},
        {"PulisciFileLogDocumenti", &ManutenzioneCodeVelmora::PulisciFileLogDocumenti},
        {"PulisciFileRapportiFax", &ManutenzioneCodeVelmora::PulisciFileRapportiFax},
        {"PulisciFileRapportiEmail", &ManutenzioneCodeVelmora::PulisciFileRapportiEmail},
        {"PulisciFilePDF", &ManutenzioneCodeVelmora::PulisciFilePDF},
        {"PulisciQuarantena", &ManutenzioneCodeVelmora::PulisciQuarantena},
    };
    for (const auto& [nome, passo] : passi) {
        // Each step has its own try, so a standard exception in one is reported under that step's
        // name and the following steps still run.
        try {
            (this->*passo)();
        } catch (const std::exception& errore) {
            ErrorReport::Segnala(QStringLiteral("ManutenzioniCode"), QString::fromLatin1(nome), errore);
        }
    }
    m_motore.EventoLog(QStringLiteral("ManutenzioneCode> Esce."), lgmInformazione);
}

// Removes the documents of one queue that are past their limit and not held back. An empty
// trattenuto holds nothing back, so age alone decides.
void ManutenzioneCodeVelmora::Elimina(const ColCodaDocumenti& coda, Unita unita, const Limite& limite,
                                      const Trattenuto& trattenuto)
{
    // Works on a copy, because removing a document can change the queue being walked. The shared
    // pointers also keep each document alive until the loop ends.
    const std::vector<Documento> documenti(coda.begin(), coda.end());
    for (const Documento& d : documenti) {
        // The copy can be out of date by now: a document that has left the queue since then must
        // not be removed on the strength of its old place.
        if (std::find(coda.begin(), coda.end(), d) == coda.end())
            continue;
        // The limit is asked again for each document, so a setting changed during the pass counts
        // from the next one on. The hold test runs only for documents that are old enough.
        if (!Vecchio(d->OraDocumentoElaborato(), unita, limite()) || (trattenuto && trattenuto(*d)))
            continue;
        // Scoped to a single removal: it is built after the age and hold checks and ends before
        // the next document is looked at.
        ServerLibero libero(m_motore);
        // The outcome is not needed here: a document that stays in the queue is simply offered
        // again at the next pass.
        m_motore.ListaDocumenti()->RemoveDocumento(d->IdDocumento());
    }
}

void ManutenzioneCodeVelmora::EliminaStampeEffettuate()
{
    const CProprietaStampa& p = *m_motore.ProprietaStampa();
    Elimina(*m_motore.ListaStampe()->StampeEffettuate(), Unita::Minuti,
            [&p] { return p.TempoEliminazioneStampeEffettuate(); }, {});
}

void ManutenzioneCodeVelmora::EliminaStampeRespinte()
{
    const CProprietaStampa& p = *m_motore.ProprietaStampa();
    Elimina(*m_motore.ListaStampe()->StampeRespinte(), Unita::Minuti,
            [&p] { return p.TempoEliminazioneStampeRespinte(); }, {});
}

// Tells whether a fax still has paper to produce and must outlive its time limit. The caller
// passes as modo the paper copy setting that fits its queue: vlcfSeInviato for sent faxes,
// vlcfSeRespinto for rejected ones. A mark on the fax holds it only while the matching setting is
// on, so switching a setting off releases the faxes it held.
bool ManutenzioneCodeVelmora::FaxTrattenuto(ObjDocumento& d, enmCopiaCartaceaFax modo) const
{
    const CProprietaFax& p = *m_motore.ProprietaFax();
    const CDatiFaxModem& fax = *d.DatiFaxModem();
    if (p.StampaCedolinoFax() != vlscfMai && fax.StampareCedolino() && fax.MarcatoPerCedolino())
        return true;
    if (p.StampaCedolinoPeriodico() && fax.MarcatoPerCedolinoPeriodico())
        return true;
    // For example, a marked sent fax under the setting vlcfSeRespinto is not held here, while
    // under vlcfSempre it is held in either queue.
    return (p.CopiaCartaceaFax() == modo || p.CopiaCartaceaFax() == vlcfSempre) && fax.MarcatoPerStampa();
}

void ManutenzioneCodeVelmora::EliminaFaxInviati()
{
    const CProprietaFax& p = *m_motore.ProprietaFax();
    Elimina(*m_motore.ListaFax()->FaxInviati(), Unita::Giorni, [&p] { return p.TempoEliminazioneFaxInviati(); },
            [this](ObjDocumento& d) { return FaxTrattenuto(d, vlcfSeInviato); });
}

void ManutenzioneCodeVelmora::EliminaFaxRespinti()
{
    const CProprietaFax& p = *m_motore.ProprietaFax();
    Elimina(*m_motore.ListaFax()->FaxRespinti(), Unita::Giorni, [&p] { return p.TempoEliminazioneFaxRespinti(); },
            [this](ObjDocumento& d) { return FaxTrattenuto(d, vlcfSeRespinto); });
}

// An e-mail marked for a receipt is held only while receipts are switched on; the same rule
// applies to rejected ones below.
void ManutenzioneCodeVelmora::EliminaEmailInviate()
{
    const CProprietaEmail& p = *m_motore.ProprietaEmail();
    Elimina(*m_motore.ListaEmail()->EmailInviate(), Unita::Giorni,
            [&p] { return p.TempoEliminazioneEmailInviate(); },
            [&p](ObjDocumento& d) { return p.StampaCedolinoEmail() && d.DatiEmail()->MarcatoPerCedolino(); });
}

void ManutenzioneCodeVelmora::EliminaEmailRespinte()
{
    const CProprietaEmail& p = *m_motore.ProprietaEmail();
    Elimina(*m_motore.ListaEmail()->EmailRespinte(), Unita::Giorni,
            [&p] { return p.TempoEliminazioneEmailRespinte(); },
            [&p](ObjDocumento& d) { return p.StampaCedolinoEmail() && d.DatiEmail()->MarcatoPerCedolino(); });
}

// Gives up on faxes whose outcome never came. The age runs from the entry into confirmation, not
// from processing, and the limit is the one for rejected faxes: with 2 days, a fax waiting for
// three is rejected and one waiting for two stays.
void ManutenzioneCodeVelmora::SpostaFaxInConferma()
{
    const ColCodaDocumenti& coda = *m_motore.ListaFax()->FaxInConferma();
    const std::vector<Documento> documenti(coda.begin(), coda.end());
    for (const Documento& d : documenti) {
        if (std::find(coda.begin(), coda.end(), d) == coda.end())
            continue;
        if (!Vecchio(d->OraDocumentoInConferma(), Unita::Giorni, m_motore.ProprietaFax()->TempoEliminazioneFaxRespinti()))
            continue;
        ServerLibero libero(m_motore);
        const QString testo = QStringLiteral("SpostaFaxInConferma> Il file 'nef' del documento non è arrivato in tempo "
                                             "utile. Il documento si presume perso");
        // Log line and error text are written before the move, so the document already carries its
        // reason when it arrives among the rejected.
        d->EventoLogDocumento(testo, lgmAvviso);
        d->setErroreDocumento(testo);
        d->SpostaDocumentoIn(vlsdRespinto);
    }
}

// Asks the disk, not the document list, whether a header exists. The name must be a simple one
// before it is joined to the folder, so the lookup cannot wander elsewhere.
bool ManutenzioneCodeVelmora::Testata(const QString& nome) const
{
    const QString documenti = m_motore.PercorsoApplicazione() + QStringLiteral("/FileDocumenti");
    return Percorsi::NomeSemplice(nome) && QFileInfo(documenti + QLatin1Char('/') + nome).isFile();
}

// Deletes the files lying directly in a folder that no document claims and that are more than
// seven calendar days old. An empty extension list accepts every ending.
void ManutenzioneCodeVelmora::Pulisci(const QString& cartella, const QStringList& estensioni,
                                      const Appartiene& appartiene)
{
    // A folder reached through a symbolic link is not ours to clean.
    const QFileInfo info(cartella);
    if (cartella.isEmpty() || !info.isDir() || info.isSymLink())
        return;
    const QDate oggi = VbDate::Now().date();
    for (const QFileInfo& file : QDir(cartella).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString nome = file.fileName();
        // A name of four characters or fewer has no base left once the ending is cut off, so it
        // cannot be matched to a document and is left alone.
        if (file.isSymLink() || nome.size() <= 4 || !Percorsi::NomeSemplice(nome))
            continue;
        if (!estensioni.isEmpty() && !estensioni.contains(nome.right(4), Qt::CaseInsensitive))
            continue;
        // Ownership comes before age: a file whose document still has a header stays, however old
        // it is.
        if (appartiene(nome.chopped(4)))
            continue;
        // Not every file system records a birth time; the last modification then takes its place.
        const QDateTime nascita = file.birthTime().isValid() ? file.birthTime() : file.lastModified();
        // A file from the 1st is still kept on the 8th and can go on the 9th.
        if (nascita.date().daysTo(oggi) <= 7)
            continue;
        const QString percorso = cartella + QLatin1Char('/') + nome;
        if (Percorsi::Dentro(cartella, percorso))
            QFile::remove(percorso);
    }
}

void ManutenzioneCodeVelmora::PulisciFileLogDocumenti()
{
    // The log's name does not tell the kind of document, so a header of any of the three kinds
    // keeps it.
    Pulisci(m_motore.PercorsoApplicazione() + QStringLiteral("/FileDocumenti/Logs"), {}, [this](const QString& base) {
        return Testata(base + QStringLiteral(".hst")) || Testata(base + QStringLiteral(".hem"))
               || Testata(base + QStringLiteral(".hfx"));
    });
}

void ManutenzioneCodeVelmora::PulisciFileRapportiFax()
{
    Pulisci(m_motore.PercorsoApplicazione() + QStringLiteral("/FileDocumenti/Rapporti Fax"), {},
            [this](const QString& base) { return Testata(base + QStringLiteral(".hfx")); });
}

void ManutenzioneCodeVelmora::PulisciFileRapportiEmail()
{
    Pulisci(m_motore.PercorsoApplicazione() + QStringLiteral("/FileDocumenti/Rapporti Email"), {},
            [this](const QString& base) { return Testata(base + QStringLiteral(".hem")); });
}

// Only an e-mail's own PDF and its ".log" go, once no stored e-mail has that id: the folder is a setting and
// may hold other files.
void ManutenzioneCodeVelmora::PulisciFilePDF()
{
    const CProprietaEmail* email = m_motore.ProprietaEmail();
    if (!email)
        return;
    Pulisci(email->PercorsoFilePdf(), {QStringLiteral(".pdf"), QStringLiteral(".log")},
            [this](const QString& base) { return Testata(base + QStringLiteral(".hem")); });
}

// A file stays in quarantine for an operator's look, and at most the engine's days of quarantine counted from
// its move there (a move changes a file's status time, not its modification or birth time).
void ManutenzioneCodeVelmora::PulisciQuarantena()
{
    // Has its own loop instead of using Pulisci, since here the age comes from the status time and
    // no document can claim a file.
    const QString cartella =
        m_motore.PercorsoApplicazione() + QStringLiteral("/FileDocumenti/") + ColListaDocumenti::CartellaQuarantena();
    const QFileInfo info(cartella);
    // With an empty application path the folder would be looked up from the root of the file
    // system.
    if (m_motore.PercorsoApplicazione().isEmpty() || !info.isDir() || info.isSymLink())
        return;
    const QDate oggi = VbDate::Now().date();
    const qint32 giorni = m_motore.GiorniQuarantena();
    for (const QFileInfo& file : QDir(cartella).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // The last day counts as kept: with a limit of 2, a file moved on the 1st stays through
        // the 3rd and goes on the 4th.
        if (file.isSymLink() || !Percorsi::NomeSemplice(file.fileName())
            || file.metadataChangeTime().date().daysTo(oggi) <= giorni)
            continue;
        const QString percorso = cartella + QLatin1Char('/') + file.fileName();
        // Logged only after the deletion succeeded; a file that could not be deleted is tried
        // again next pass without a line.
        if (Percorsi::Dentro(cartella, percorso) && QFile::remove(percorso))
            m_motore.EventoLog(QStringLiteral("ManutenzioneCode> Il file '%1' era in quarantena da più di %2 giorni ed "
                                              "è stato eliminato")
                                   .arg(percorso)
                                   .arg(giorni),
                               lgmAvviso);
    }
}

std::unique_ptr<ManutenzioneCode> ManutenzioneCode::Crea(MotoreCiclo& motore)
{
    return std::make_unique<ManutenzioneCodeVelmora>(motore);
}
