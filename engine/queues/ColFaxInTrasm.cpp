/*
 * Holds the faxes of one transmission, writes and deletes their request file, and maps a page of
 * the whole transmission to a page of one fax. The file is named after the first fax in the
 * collection, so it has to be deleted before the collection changes. CreaFileIfr leaves an
 * existing file alone, which makes that deletion the step that lets a new list of ids be written.
 * Page figures are read from the modem at each call and not stored here.
 */
#include "engine/queues/ColFaxInTrasm.h"

#include "common/ListaTesto.h"
#include "common/Percorsi.h"
#include "components/faxmodem/ObjAppFaxModem.h"
#include "components/faxmodem/ObjFaxModem.h"
#include "components/log/ObjLogs.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/OccupatoGuard.h"
#include "engine/document/ServerLibero.h"
#include "engine/queues/MotoreCode.h"

#include <QFile>
#include <QFileInfo>

ObjFaxModem* ColFaxInTrasm::FaxModem() const
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    // A null at either step gives nullptr, which the two page methods turn into 0. The returned
    // pointer does not keep the engine alive.
    return motore && motore->AppFaxModem() ? motore->AppFaxModem()->FaxModem() : nullptr;
}

qint32 ColFaxInTrasm::CountPagine() const
{
    const ObjFaxModem* modem = FaxModem();
    return modem ? qint32(modem->Pages()) : 0;
}

qint32 ColFaxInTrasm::PaginaInTrasmissione() const
{
    const ObjFaxModem* modem = FaxModem();
    if (!modem)
        return 0;
    const qint16 pagine = modem->Pages();
    // The page under way is the one after those completed, capped at the last: with 9 pages, 8
    // completed gives 9, and 9 completed gives 10, cut back to 9.
    const qint16 pagina = qint16(modem->PagesCompleted() + 1);
    return pagina > pagine ? pagine : pagina;
}

QString ColFaxInTrasm::PercorsoFileIfr() const
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    return motore ? motore->PercorsoApplicazione() + QStringLiteral("/TmpVelSrv") : QString();
}

QByteArray ColFaxInTrasm::ContenutoFileIfr() const
{
    // Needs at least one fax in the batch; CreaFileIfr checks that first. The number comes from
    // the lead alone because the whole batch goes to one number.
    CNumeroFax* numero = m_col.PerPosizione(0)->DatiFaxModem()->NumeroFax();
    const auto riga = [](const char* etichetta, const QString& valore) {
        return ListaTesto::Scrittore().testo(QString::fromUtf8(etichetta)).testo(valore).riga();
    };
    QByteArray contenuto = riga("Versione file ifr", QStringLiteral("01.00.00"));
    contenuto += riga("Prefisso internazionale fax", numero->PrefissoInternazionale());
    contenuto += riga("Prefisso locale fax", numero->PrefissoLocale());
    contenuto += riga("Numero fax", numero->Numero());
    // One line for each fax, in batch order, after the four heading lines.
    for (const auto& documento : m_col)
        contenuto += riga("Id documento", documento->IdDocumento());
    return contenuto;
}

QString ColFaxInTrasm::CreaFileIfr()
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    if (!motore)
        return QString();
    motore->EventoLog(QStringLiteral("CreaFileIfr> Entra"), lgmInformazione);
    // Must come first, since both the file name and the contents read the fax at position 0.
    if (m_col.Conta() == 0) {
        motore->EventoLog(QStringLiteral("CreaFileIfr> Esce. Impossibile creare il file 'ifr'. La lista dei fax in "
                                         "uscita è vuota"),
                          lgmErrore);
        return QString();
    }
    const QString nome = m_col.PerPosizione(0)->IdDocumento() + QStringLiteral(".ifr");
    // The id becomes part of a path, so the name is checked before it is joined to the folder.
    if (!Percorsi::NomeSemplice(nome)) {
        motore->EventoLog(QStringLiteral("CreaFileIfr> Esce. Nome del file 'ifr' non valido: '%1'").arg(nome), lgmErrore);
        return QString();
    }
    const QString file = PercorsoFileIfr() + QLatin1Char('/') + nome;
    // An existing file is kept even if the batch has grown since: written for A1 alone, it still
    // lists only A1 after B2 is added.
    if (QFileInfo::exists(file)) {
        motore->EventoLog(QStringLiteral("CreaFileIfr> Esce. Il file 'ifr' era già stato creato"), lgmInformazione);
        return nome;
    }
    // Written whole under a temporary name: a file at its name is never taken half-written.
    if (!Percorsi::ScriviAtomico(file, ContenutoFileIfr())) {
        motore->EventoLog(QStringLiteral("CreaFileIfr> Esce. Errore in scrittura del file '%1'").arg(file), lgmErrore);
        return QString();
    }
    motore->EventoLog(QStringLiteral("CreaFileIfr> Esce. File 'ifr' creato"), lgmInformazione);
    return nome;
}

void ColFaxInTrasm::CancellaFileIfr()
{
    const std::shared_ptr<MotoreCode> motore = Motore();
    // The refusal has to precede the guard, because the guard itself makes the engine busy.
    if (!motore || OccupatoGuard::Rifiuta(*motore, QStringLiteral("CancellaFileIfr")))
        return;
    OccupatoGuard occupato(*motore, QStringLiteral("CancellaFileIfr"));
    CancellaFileIfrInterno();
}

// Rebuilds the name from the fax that is first now, so it must run while the lead is still in the
// collection. An empty batch, an unusable name or an absent file ends it quietly.
void ColFaxInTrasm::CancellaFileIfrInterno()
{
    if (m_col.Conta() == 0)
        return;
    const QString nome = m_col.PerPosizione(0)->IdDocumento() + QStringLiteral(".ifr");
    if (!Percorsi::NomeSemplice(nome))
        return;
    const QString file = PercorsoFileIfr() + QLatin1Char('/') + nome;
    if (!QFileInfo(file).isFile())
        return;
    // Also when read-only.
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
    QFile::remove(file);
}

bool ColFaxInTrasm::AddDocumento(const std::shared_ptr<ObjDocumento>& OggettoDocumento)
{
    // A refused fax is neither marked, saved nor logged.
    if (!m_col.Aggiungi(OggettoDocumento))
        return false;
    OggettoDocumento->setMarcatoPerFileRiepilogo(true);
    if (const std::shared_ptr<MotoreCode> motore = Motore()) {
        // The fax is already marked when it is saved. The busy flag is lifted for the save and put
        // back when this block ends.
        ServerLibero libero(*motore);
        OggettoDocumento->SalvaDocumento();
    }
    OggettoDocumento->LogDocumento()->EventoLog(
        QStringLiteral("ColFaxInUscita_AddDocumento> Documento aggiunto alla lista dei fax in uscita"), lgmInformazione);
    return true;
}

void ColFaxInTrasm::RemoveDocumento(const ChiaveDocumento& KeyDocumento)
{
    // Deletion comes before removal while the lead can still be found, and it happens whichever
    // fax is leaving, since the file lists them all. CancellaFileIfr declines on a busy engine,
    // hence the lifted flag.
    if (const std::shared_ptr<MotoreCode> motore = Motore()) {
        ServerLibero libero(*motore);
        CancellaFileIfr();
    }
    if (const std::shared_ptr<ObjDocumento> documento = m_col.Trova(KeyDocumento, true))
        m_col.Rimuovi(documento);
}

void ColFaxInTrasm::RemoveAllDocument()
{
    // Taking the first fax each time makes the next one the lead, so a file under any of their
    // names is deleted as well: 0A1.ifr, then 0B2.ifr.
    while (m_col.Conta() >= 1) {
        if (const std::shared_ptr<MotoreCode> motore = Motore()) {
            ServerLibero libero(*motore);
            CancellaFileIfr();
        }
        m_col.Rimuovi(m_col.PerPosizione(0));
    }
}

// Subtracts each fax's pages until the rest fits. With faxes of 3, 2 and 4 pages, page 5 becomes 2
// after the first fax and fits the second. Page 10 becomes 7, 5 and then 1, and no fax is left. If
// page 0 stays 0 because there is no modem or no page count, the first fax is returned with page
// 0.
ObjDocumento* ColFaxInTrasm::CercaPagina(qint16 intNumeroPaginaCorrente, qint16& pagina) const
{
    pagina = intNumeroPaginaCorrente == 0 ? qint16(PaginaInTrasmissione()) : intNumeroPaginaCorrente;
    for (const auto& documento : m_col) {
        // A fax without a page collection counts as having no pages, so the walk passes over it.
        const qint32 conta = documento->Pagine() ? documento->Pagine()->CountPagine() : 0;
        if (pagina <= conta)
            return documento.get();
        pagina = qint16(pagina - conta);
    }
    return nullptr;
}

qint16 ColFaxInTrasm::PaginaRelativaCorrente(qint16 intNumeroPaginaCorrente) const
{
    qint16 pagina = 0;
    CercaPagina(intNumeroPaginaCorrente, pagina);
    // Past the last page this is only the remainder of the walk, 1 for page 10 of 9;
    // DocumentoRelativoCorrente tells that case apart by its nullptr.
    return pagina;
}

ObjDocumento* ColFaxInTrasm::DocumentoRelativoCorrente(qint16 intNumeroPaginaCorrente) const
{
    qint16 pagina = 0;
    return CercaPagina(intNumeroPaginaCorrente, pagina);
}

void ColFaxInTrasm::ScriviTuttiLog(const QString& strLogBuffer, LogTipiEventi tipo) const
{
    for (const auto& documento : m_col)
        documento->LogDocumento()->EventoLog(strLogBuffer, tipo);
}
