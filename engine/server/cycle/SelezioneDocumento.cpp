/*
 * Chooses the next document to print, fax or e-mail: one walk over the channel's waiting queue
 * ends in one document or null. Each public method runs its private walk inside Cammino, which
 * logs entry and exit and turns a standard exception into no choice. The print and fax walks can
 * reject documents, and a rejection lets the client in, so they iterate over a snapshot and check
 * it against the live queue afterwards. The e-mail walk rejects nothing and reads the queue
 * directly. Choosing a document does not take it out of its queue.
 */
#include "engine/server/cycle/SelezioneDocumento.h"

#include "common/ErrorReport.h"
#include "components/printerinfo/ObjInfoStampanti.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/formats/ComuniStampa.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/queues/MotoreCode.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

using Documento = std::shared_ptr<ObjDocumento>;
// The queue as a walk began. Until the walk lets the client in, the queue is the snapshot; after, a document
// the client took out of the queue meanwhile is not looked at again.
class Istantanea {
public:
    // Copying the shared pointers keeps the documents alive and the iteration valid while the
    // queue itself changes. The queue is held by reference and must outlive the walk.
    explicit Istantanea(const ColCodaDocumenti& coda) : m_coda(coda), m_documenti(coda.begin(), coda.end()) {}

    std::vector<Documento>::const_iterator begin() const { return m_documenti.begin(); }
    std::vector<Documento>::const_iterator end() const { return m_documenti.end(); }
    // The walk let the client in: the queue may have changed.
    void Aperta() { m_presenti.reset(); m_aperta = true; }
    bool AncoraInCoda(const Documento& documento)
    {
        if (!m_aperta)
            return true;
        // Built at the first question after an opening and kept until the next Aperta, so a
        // rejection costs one pass over the queue, not one for each remaining document. Documents
        // added meanwhile enter this set but are not walked, since the iteration stays on the
        // snapshot.
        if (!m_presenti) {
            m_presenti.emplace();
            for (const Documento& d : m_coda)
                m_presenti->insert(d.get());
        }
        return m_presenti->contains(documento.get());
    }

private:
    const ColCodaDocumenti& m_coda;
    std::vector<Documento> m_documenti;
    bool m_aperta = false;
    // Bare addresses are enough as identity: m_documenti keeps the snapshot's documents alive, so
    // a new document cannot take the address of one of them.
    std::optional<std::unordered_set<const ObjDocumento*>> m_presenti;   // the queue since the client was in
};

// The entry and exit lines around a walk; a run-time error ends it with nothing chosen.
Documento Cammino(MotoreCode& motore, const QString& routine, const std::function<Documento()>& cammino)
{
    motore.EventoLog(routine + QStringLiteral("> Entra"), lgmInformazione);
    Documento scelto;
    try {
        scelto = cammino();
    } catch (const std::exception& errore) {
        // Only the choice is dropped: documents the walk had already rejected before the error
        // stay rejected.
        ErrorReport::Segnala(QStringLiteral("ObjVelmora"), routine, errore);
        scelto.reset();
    }
    motore.EventoLog(routine + QStringLiteral("> Esce"), lgmInformazione);
    return scelto;
}

// The job limit is inclusive: with lavoriMassimi 3, a usable printer holding 3 jobs passes and one
// holding 4 does not.
bool Pronta(const ObjStampante& record, qint32 lavoriMassimi)
{
    return Comuni::StatoStampanteUtilizzabile(record.status()) && record.Jobs() <= lavoriMassimi;
}

// An "hh.nn" window time on the calendar day of the document; a text the time rules do not accept is a run-time
// error of the walk.
VbDate Momento(const VbDate& giorno, const QString& ora)
{
    // The hour may have one digit, the minutes need two: "8.05" gives 08:05. "24.00" fits the
    // pattern but makes an invalid QTime, so it throws just like a text that does not match.
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})\\.(\\d{2})$"));
    const QRegularExpressionMatch parti = forma.match(ora);
    const QTime tempo = parti.hasMatch() ? QTime(parti.captured(1).toInt(), parti.captured(2).toInt()) : QTime();
    if (!tempo.isValid())
        throw std::runtime_error(QStringLiteral("Ora di invio non valida: '%1'").arg(ora).toStdString());
    return VbDate(giorno.date(), tempo);
}

// The texts are kept beside the times because an empty text means no limit on that side. Its times
// then stay at their default value, so test the text before reading them.
struct Finestra {
    QString inizioTesto;
    QString fineTesto;
    VbDate inizio;
    VbDate fine;       // on the document's own day
    VbDate scadenza;   // the end, on the following day for a window past midnight
};

// Example: a fax dated the 10th with a window from 22.00 to 06.00 gets inizio on the 10th at
// 22:00, fine on the 10th at 06:00 and scadenza on the 11th at 06:00. Expiry is judged on
// scadenza, while the contest between two faxes compares fine.
Finestra FinestraDi(ObjDocumento& documento)
{
    CDatiFaxModem& fax = *documento.DatiFaxModem();
    Finestra f {fax.OraRichiestaInizioInvio(), fax.OraRichiestaFineInvio(), {}, {}, {}};
    if (!f.inizioTesto.isEmpty())
        f.inizio = Momento(documento.DataDocumento(), f.inizioTesto);
    if (!f.fineTesto.isEmpty()) {
        f.fine = Momento(documento.DataDocumento(), f.fineTesto);
        f.scadenza = !f.inizioTesto.isEmpty() && f.fineTesto < f.inizioTesto ? f.fine.addDays(1) : f.fine;
    }
    return f;
}

} // namespace

Documento SelezioneDocumento::DeterminaDocumentoDaStampare()
{
    return Cammino(m_motore, QStringLiteral("DeterminaDocumentoDaStampare"), [this] { return Stampa(); });
}

Documento SelezioneDocumento::DeterminaDocumentoDaFaxare()
{
    return Cammino(m_motore, QStringLiteral("DeterminaDocumentoDaFaxare"), [this] { return Fax(); });
}

Documento SelezioneDocumento::DeterminaDocumentoDaEmailare()
{
    return Cammino(m_motore, QStringLiteral("DeterminaDocumentoDaEmailare"), [this] { return Email(); });
}

// The client is let in for the length of the move, so the queue may differ on return. A walk that
// calls this must also call Aperta on its snapshot before it asks AncoraInCoda again.
void SelezioneDocumento::Respingi(ObjDocumento& documento)
{
    ServerLibero libero(m_motore);
    documento.SpostaDocumentoIn(vlsdRespinto);
}

// The first queued document whose printer is ready becomes the candidate; after that only a
// strictly higher priority replaces it, so equal priorities keep queue order.
Documento SelezioneDocumento::Stampa()
{
    const ColCodaDocumenti& coda = *m_motore.ListaStampe()->StampeInCoda();
    if (coda.CountDocumenti() == 0)
        return nullptr;
    const ObjInfoStampanti* info = m_motore.InfoStampanti();
    // Without printer information the lookup gives null for any name, the same answer as for a
    // printer with no record.
    const auto record = [info](const QString& nome) { return info ? info->ListaStampanti().ItemStampante(nome) : nullptr; };
    Documento candidato;
    Istantanea istantanea(coda);
    for (const Documento& d : istantanea) {
        if (!istantanea.AncoraInCoda(d))
            continue;
        const QString nome = d->DatiStampa()->NomeStampante();
        // The installation check runs only until there is a candidate. A document met later with a
        // printer that is not installed is left in the queue, and can be rejected by a later walk
        // that reaches it with no candidate yet.
        if (!candidato) {
            if (!Comuni::DeterminaStampante(nome)) {
                const QString riga = QStringLiteral("DeterminaDocumentoDaStampare> Stampante non installata nel sistema '")
                                     + nome + QLatin1Char('\'');
                m_motore.EventoLog(riga, lgmErrore);
                d->EventoLogDocumento(riga, lgmErrore);
                d->setErroreDocumento(QStringLiteral("Stampante non installata nel sistema"));
                // One call covers both openings below, the error event and the move, because
                // AncoraInCoda is not asked between them and reads the queue afresh at the next
                // document.
                istantanea.Aperta();
                {
                    ServerLibero libero(m_motore);
                    m_motore.GeneraObjDocumentoError(od_StampanteNonInstallata, d.get());
                }
                Respingi(*d);
                continue;
            }
            // An installed printer without a record is logged as an error but the document is not
            // rejected: it stays queued and the walk goes on.
            const ObjStampante* r = record(nome);
            if (!r) {
                const QString coda = QStringLiteral("Errore sulla stampante '") + nome
                                     + QStringLiteral("'. Impossibile recuperare la stampante da Windows. Riavviare il "
                                                      "sistema per risolvere il problema");
                m_motore.EventoLog(QStringLiteral("DeterminaDocumentoDaStampare> ") + coda, lgmErrore);
                d->EventoLogDocumento(QStringLiteral("StampaDocumento> ") + coda, lgmErrore);
            } else if (Pronta(*r, 3)) {
                candidato = d;
            }
        }
        // A document that has just become the candidate is compared with itself here and changes
        // nothing, as the comparison is strict.
        if (candidato && d->PrioritaDocumento() > candidato->PrioritaDocumento()) {
            // A missing record does not stop a document at this point, unlike above, where it
            // keeps the document from becoming the first candidate. A record that exists must
            // still show a ready printer.
            const ObjStampante* r = record(nome);
            if (!r || Pronta(*r, 3))
                candidato = d;
        }
    }
    return candidato;
}

// Three filters come before the contest: a window not yet open leaves the fax waiting, an expired
// one rejects it, and a next attempt still ahead leaves it waiting. The candidate's window travels
// in fc and must change together with candidato.
Documento SelezioneDocumento::Fax()
{
    const ColCodaDocumenti& coda = *m_motore.ListaFax()->FaxInCoda();
    if (coda.CountDocumenti() == 0)
        return nullptr;
    Documento candidato;
    Finestra fc;
    Istantanea istantanea(coda);
    for (const Documento& d : istantanea) {
        if (!istantanea.AncoraInCoda(d))
            continue;
        CDatiFaxModem& fax = *d->DatiFaxModem();
        const Finestra fd = FinestraDi(*d);
        if (!fd.inizioTesto.isEmpty() && fd.inizio > VbDate::Now())
            continue;
        // The comparison is strict, so a fax is still eligible at the exact instant its window
        // ends.
        if (!fd.fineTesto.isEmpty() && fd.scadenza < VbDate::Now()) {
            d->EventoLogDocumento(
                QStringLiteral("Documento respinto perchè l'ora di fine invio del fax è stata superata: '")
                    + fd.fineTesto + QLatin1Char('\''),
                lgmAvviso);
            // The error text and both marks are set before Respingi lets the client in, so they
            // are already in place when the document changes state.
            d->setErroreDocumento(QStringLiteral("Il fax è andato fuori tempo massimo per la trasmissione"));
            fax.setMarcatoPerCedolinoPeriodico(true);
            fax.setMarcatoPerCedolino(true);
            istantanea.Aperta();
            Respingi(*d);
            continue;
        }
        // A failure that did not count an attempt still sets the next attempt's time: it holds as well.
        if (!fax.ProssimoTentativoInvio().isZero() && fax.ProssimoTentativoInvio() > VbDate::Now())
            continue;
        if (!candidato) {
            candidato = d;
            fc = fd;
            continue;
        }
        // A higher priority wins whatever the windows are. A lower one is not discarded here: it
        // goes on to the window contest and can still win there, so the result depends on queue
        // order. With A at 5 and no window, then B at 1 starting 08.00, B is chosen; with B first,
        // A is.
        if (d->PrioritaDocumento() > candidato->PrioritaDocumento()) {
            candidato = d;
            fc = fd;
            continue;
        }
        const auto prendi = [&] {
            candidato = d;
            fc = fd;
        };
        // An earlier start wins, and so does having a start when the candidate has none. The end
        // is then compared on its own and can win despite a later start: 09.00 to 10.00 replaces
        // 08.00 to 20.00. If the start has already made the switch, fc equals fd and the second
        // test does nothing.
        if (!fd.inizioTesto.isEmpty()) {
            if (fc.inizioTesto.isEmpty() || fc.inizio > fd.inizio)
                prendi();
            if (!fd.fineTesto.isEmpty() && (fc.fineTesto.isEmpty() || fc.fine > fd.fine))
                prendi();
        } else if (!fd.fineTesto.isEmpty()) {
            if (fc.fineTesto.isEmpty() || fc.fine > fd.fine)
                prendi();
        }
    }
    return candidato;
}

// All e-mails go through one printer, so its readiness is checked once, before the walk, with a
// limit of one job. No snapshot is needed because nothing in the loop lets the client in.
Documento SelezioneDocumento::Email()
{
    const ColCodaDocumenti& coda = *m_motore.ListaEmail()->EmailInCoda();
    if (coda.CountDocumenti() == 0)
        return nullptr;
    const ObjInfoStampanti* info = m_motore.InfoStampanti();
    const CProprietaEmail* email = m_motore.ProprietaEmail();
    // Missing printer information, missing e-mail properties and a missing printer record all end
    // as null, and the channel then offers no document.
    const ObjStampante* pdf = info && email ? info->ListaStampanti().ItemStampante(email->NomeStampanteAcrobat()) : nullptr;
    if (!pdf || !Pronta(*pdf, 1))
        return nullptr;
    Documento candidato;
    // The strict comparison leaves the earliest queued document in place among equal priorities.
    for (const Documento& d : coda)
        if (!candidato || d->PrioritaDocumento() > candidato->PrioritaDocumento())
            candidato = d;
    return candidato;
}
