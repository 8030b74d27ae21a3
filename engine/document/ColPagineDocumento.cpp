/*
 * Holds a document's pages, clears them together with their folder on disk, and has the engine cut
 * them anew. The owning document is reached through the container, and the engine through that
 * document, so the steps that build pages or a cover report an error and stop when either link is
 * missing. Page numbers start at 1 while list positions start at 0. The cover page is built apart
 * from the list: its files go straight into the page folder and the caller gets back only a file
 * name, with an empty string meaning that there is no cover.
 */
#include "engine/document/ColPagineDocumento.h"

#include "common/ErrorReport.h"
#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "engine/document/Comuni.h"
#include "engine/document/ComuniFrontespizio.h"
#include "engine/document/MotoreDocumenti.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/OccupatoGuard.h"
#include "platform/richtext/CasellaTestoRicco.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

void ColPagineDocumento::setContainer_ObjDocumento(ObjDocumento* documento)
{
    // A null document detaches the list, after which the methods below treat it as having no
    // document.
    m_container = documento ? documento->GetContainerSubObject() : nullptr;
}

ObjDocumento* ColPagineDocumento::Container_ObjDocumento() const
{
    return CContainer::Proprietario<ObjDocumento>(m_container);
}

ObjPaginaDocumento* ColPagineDocumento::ItemPagina(qint32 KeyNumeroPagina) const
{
    // Takes a position, not a page number: with three pages, 0 to 2 are valid and 3 gives nullptr.
    if (KeyNumeroPagina < 0 || KeyNumeroPagina >= CountPagine())
        return nullptr;
    return m_pagine[static_cast<size_t>(KeyNumeroPagina)].get();
}

bool ColPagineDocumento::ExistsPagina(qint32 KeyNumeroPagina) const
{
    // Compares with the count alone and doesn't look at the numbers stored in the pages: with
    // three pages, 1 to 3 exist and 0 or 4 do not.
    return KeyNumeroPagina >= 1 && KeyNumeroPagina <= CountPagine();
}

void ColPagineDocumento::AddPagina(const std::shared_ptr<ObjPaginaDocumento>& pagina)
{
    // Adding works without a document or engine too; only the logging is skipped. The page itself
    // is dereferenced unchecked, so it must not be null.
    ObjDocumento* documento = Container_ObjDocumento();
    const std::shared_ptr<MotoreDocumenti> motore = documento ? MotoreDi(*documento) : nullptr;
    if (motore)
        motore->EventoLog(QStringLiteral("AddPagina> Entra"), lgmInformazione);
    // Since the check goes by count, pages are expected in ascending order: with two pages held,
    // number 2 is refused and number 3 passes.
    if (ExistsPagina(pagina->NumeroPagina())) {
        // An engine can only have come from a document, so this test also covers the use of
        // documento below.
        if (motore)
            motore->EventoLog(QStringLiteral("AddPagina> Il numero della pagina è già stato inserito nell'insieme: %1; "
                                             "IDDocumento = %2")
                                  .arg(pagina->NumeroPagina())
                                  .arg(documento->IdDocumento()),
                              lgmErrore);
        GeneraErrore(457, NomeMotore(), QStringLiteral("Il numero della pagina è già stato inserito nell'insieme"));
    }
    pagina->setContainer_ObjDocumento(documento);
    m_pagine.push_back(pagina);
    if (motore)
        motore->EventoLog(QStringLiteral("AddPagina> Esce"), lgmInformazione);
}

void ColPagineDocumento::RemoveAllPagine()
{
    const ObjDocumento* documento = Container_ObjDocumento();
    // Without a document the path stays empty, so the disk is left alone and only the list is
    // emptied.
    const QString cartella = documento ? documento->PercorsoFileIfp() : QString();
    if (!cartella.isEmpty() && QFileInfo(cartella).isDir())
        Percorsi::RimuoviCartella(cartella);
    // Drops the pages from the first to the last. Only the list's share is released, so a page
    // held elsewhere lives on.
    while (!m_pagine.empty())
        m_pagine.erase(m_pagine.begin());
}

void ColPagineDocumento::CreaPagine()
{
    ObjDocumento* documento = Container_ObjDocumento();
    const std::shared_ptr<MotoreDocumenti> motore = documento ? MotoreDi(*documento) : nullptr;
    if (!motore) {
        ErrorReport::Segnala(QStringLiteral("ColPagineDocumento"), QStringLiteral("CreaPagine"),
                             QStringLiteral("Documento non collegato al server"));
        return;
    }
    // This has to come before the guard below is built, because it asks whether other work already
    // occupies the engine.
    if (OccupatoGuard::Rifiuta(*motore, QStringLiteral("CreaPagine")))
        return;
    motore->EventoLog(QStringLiteral("CreaPagine> Entra"), lgmInformazione);
    // Declared outside the try block so that the closing log line can still read the count.
    qint32 pagine = 0;
    try {
        // Restores the busy flags on every exit, an error part-way included.
        OccupatoGuard occupato(*motore);
        // The engine gets this very list along with its document and answers with the number of
        // pages. The guard's scope ends with the try block, so it is already gone when the handler
        // or the closing log line runs.
        pagine = motore->TagliaPagine(*this, *documento);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("ColPagineDocumento"), QStringLiteral("CreaPagine"), errore);
        return;
    }
    motore->EventoLog(QStringLiteral("CreaPagine> Esce. Il documento ID '%1' ha generato '%2' pagine")
                          .arg(documento->IdDocumento())
                          .arg(pagine),
                      lgmInformazione);
}

// ---- the cover page ----

namespace {

// The template of that name in the cover folder (letter case aside, as the system's file names); nullopt when
// it is not there or the name, made of the document's codes, is not a plain file name inside the folder.
std::optional<QString> Modello(const MotoreDocumenti& motore, const QString& cartella, const QString& nome)
{
    // An empty name comes from a language that has no word; it counts as not found and is not
    // logged here.
    if (nome.isEmpty())
        return std::nullopt;
    // Checked before the folder is searched, so a name with path parts never reaches the file
    // system.
    if (!Percorsi::NomeSemplice(nome)) {
        motore.EventoLog(QStringLiteral("CreaPaginaFrontespizio> Nome del frontespizio non ammesso: '%1'").arg(nome),
                         lgmErrore);
        return std::nullopt;
    }
    const std::optional<QString> trovato = Percorsi::CercaSenzaMaiuscole(cartella, nome);
    if (!trovato)
        return std::nullopt;
    // Joins the name as found on disk, not the one asked for, since the two may differ in letter
    // case and some file systems tell them apart.
    std::optional<QString> percorso = Percorsi::Unisci(cartella, *trovato);
    if (!percorso || !QFileInfo(*percorso).isFile())
        return std::nullopt;
    return percorso;
}

} // namespace

QString ColPagineDocumento::CreaPaginaFrontespizio()
{
    ObjDocumento* documento = Container_ObjDocumento();
    const std::shared_ptr<MotoreDocumenti> motore = documento ? MotoreDi(*documento) : nullptr;
    if (!motore) {
        ErrorReport::Segnala(QStringLiteral("ColPagineDocumento"), QStringLiteral("CreaPaginaFrontespizio"),
                             QStringLiteral("Documento non collegato al server"));
        return QString();
    }
    // Logs the exit and hands the result through. It is defined outside the try block so that the
    // error handler can use it as well.
    const auto esce = [motore](const QString& risultato) {
        motore->EventoLog(QStringLiteral("CreaPaginaFrontespizio> Esce"), lgmInformazione);
        return risultato;
    };
    motore->EventoLog(QStringLiteral("CreaPaginaFrontespizio> Entra"), lgmInformazione);
    try {
        const QString cartella = motore->PercorsoApplicazione() + QStringLiteral("/Frontespizi");
        if (motore->PercorsoApplicazione().isEmpty() || !QFileInfo(cartella).isDir()) {
            motore->EventoLog(QStringLiteral("CreaPaginaFrontespizio> Impossibile trovare la cartella dei frontespizi. "
                                             "Procedo all'invio senza frontespizio"),
                              lgmErrore);
            return esce(QString());
        }
        // Template names are client code, company code and language word run together: "AB", "01"
        // and a word "xyz" give "AB01xyz.rtf".
        const QString radice = documento->SiglaClienteDocumento() + documento->CodiceDittaDocumento();
        // Not const, because the Italian fallback replaces it and the background image is later
        // looked up with the same word, which keeps text and image in one language.
        QString parola = Comuni::ParolaLingua(documento->LinguaDocumento());
        QString nomeTesto = parola.isEmpty() ? QString() : radice + parola + QStringLiteral(".rtf");
        std::optional<QString> testo = Modello(*motore, cartella, nomeTesto);
        const auto senza = [&](const QString& nome) {
            motore->EventoLog(QStringLiteral("CreaPaginaFrontespizio> Impossibile trovare il frontespizio '%1'. "
                                             "Procedo all'invio senza frontespizio")
                                  .arg(nome),
                              lgmAvviso);
            return esce(QString());
        };
        if (!testo) {
            // An Italian document has nothing to fall back to, as a second search would use the
            // same name.
            if (documento->LinguaDocumento() == vlldItaliano)
                return senza(nomeTesto);
            motore->EventoLog(QStringLiteral("CreaPaginaFrontespizio> Impossibile trovare il frontespizio '%1'. "
                                             "Procedo all'invio del frontespizio in italiano")
                                  .arg(nomeTesto),
                              lgmAvviso);
            parola = Comuni::ParolaLingua(vlldItaliano);
            nomeTesto = radice + parola + QStringLiteral(".rtf");
            testo = Modello(*motore, cartella, nomeTesto);
            if (!testo)
                return senza(nomeTesto);
        }

        CasellaTestoRicco rtbFrontespizio;
        rtbFrontespizio.LoadFile(*testo, TipoFileTesto::rtfRTF);
        Comuni::SostituisciTagFrontespizio(*documento, rtbFrontespizio);
        // Checked before saving, because an empty folder would turn the target into "/Pag_001.rtf"
        // at the file system root.
        const QString pagine = documento->PercorsoFileIfp();
        if (pagine.isEmpty())
            GeneraErrore(76, NomeMotore(), QStringLiteral("Cartella delle pagine del documento non disponibile"));
        const QString nome = QStringLiteral("Pag_") + QStringLiteral("001.rtf");
        // The filled-in text is saved under the page folder, so the template in the cover folder
        // is not the file written.
        rtbFrontespizio.SaveFile(pagine + QLatin1Char('/') + nome);

        // The background is optional: without a matching image the cover goes out as text only.
        // One that exists but can't be read or copied is an error.
        if (const std::optional<QString> sfondo = Modello(*motore, cartella, radice + parola + QStringLiteral(".bmp"))) {
            QFile immagine(*sfondo);
            if (!immagine.open(QIODevice::ReadOnly))
                GeneraErrore(75, NomeMotore(), QStringLiteral("Impossibile leggere il file '%1'").arg(*sfondo));
            const QString copia = pagine + QLatin1Char('/') + QStringLiteral("Pag_") + QStringLiteral("001.bmp");
            if (!Percorsi::ScriviAtomico(copia, immagine.readAll()))
                GeneraErrore(75, NomeMotore(), QStringLiteral("Impossibile scrivere il file '%1'").arg(copia));
        }
        return esce(nome);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("ColPagineDocumento"), QStringLiteral("CreaPaginaFrontespizio"), errore);
        // A failure while building the cover gives the same empty answer as a missing template, so
        // callers need no handling of their own for it.
        return esce(QString());
    }
}
