/*
 * Keeps one text file per channel with the ids of the documents being delivered, one per line.
 * Inizia writes it, Finisci deletes it, and Interrotte turns what is left at start into pointers
 * to loaded documents. Nothing is held in memory between the calls: the file alone marks an open
 * delivery.
 */
#include "engine/queues/ConsegneInCorso.h"

#include "common/Percorsi.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/MotoreDocumenti.h"
#include "engine/document/ObjDocumento.h"

#include <QFile>

namespace ConsegneInCorso {

namespace {

QString File(const MotoreDocumenti& engine, Canale canale)
{
    const QString nome = canale == Canale::Email ? QStringLiteral("ConsegneEmailInCorso.txt")
                                                 : QStringLiteral("ConsegneFaxInCorso.txt");
    return engine.PercorsoApplicazione() + u'/' + nome;
}

} // namespace

void Inizia(const MotoreDocumenti& engine, Canale canale, const QStringList& documenti)
{
    // The name depends on the channel alone, so a channel has room for one list at a time.
    const QString file = File(engine, canale);
    if (!Percorsi::ScriviAtomico(file, documenti.join(u'\n').toUtf8() + '\n'))
        engine.EventoLog(QStringLiteral("ConsegneInCorso> Impossibile scrivere il file '%1'").arg(file), lgmAvviso);
}

void Finisci(const MotoreDocumenti& engine, Canale canale)
{
    QFile::remove(File(engine, canale));
}

std::vector<ObjDocumento*> Interrotte(const MotoreDocumenti& engine, const ColListaDocumenti& lista)
{
    std::vector<ObjDocumento*> interrotte;
    for (const Canale canale : {Canale::Email, Canale::Fax}) {
        QFile file(File(engine, canale));
        // After a regular Finisci there is no file, and the channel is skipped.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // "12\n15\n" gives 12 and 15; without SkipEmptyParts the closing newline would add an
        // empty id.
        const QStringList documenti = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        file.close();
        for (const auto& documento : lista) {
            const enmStatoDocumento stato = documento->StatoDocumento();
            if (documenti.contains(documento->IdDocumento()) && (stato == vlsdInCoda || stato == vlsdInUscita))
                interrotte.push_back(documento.get());
        }
        // Deleted once read, so a second call does not report the same documents again.
        file.remove();
    }
    return interrotte;
}

} // namespace ConsegneInCorso
