/*
 * Turns Qt paths into the file system's bytes, hands them to FileFaxBase::Importa, and words its
 * result as a message for the user.
 */
#include "platform/fax/FileFax.h"

#include "platform/fax/FileFaxBase.h"

#include <QFile>
#include <vector>

namespace FileFax {

bool Importa(const QString& fileFax, const QStringList& sorgenti, QString& errore)
{
    errore.clear();
    // percorsi points into the byte arrays held here, so nomi has to live until the import
    // returns.
    std::vector<QByteArray> nomi;
    std::vector<const char*> percorsi;
    nomi.reserve(size_t(sorgenti.size()));
    for (const QString& sorgente : sorgenti) {
        nomi.push_back(QFile::encodeName(sorgente));
        percorsi.push_back(nomi.back().constData());
    }
    using FileFaxBase::Esito;
    const FileFaxBase::Risultato risultato = FileFaxBase::Importa(QFile::encodeName(fileFax).constData(), percorsi);
    // The index stays 0 when there were no sources, and the bound check then keeps the empty list
    // from being indexed.
    const QString sorgente = risultato.sorgente < percorsi.size() ? sorgenti[qsizetype(risultato.sorgente)] : QString();
    switch (risultato.esito) {
    case Esito::Fatto:
        return true;
    case Esito::Illeggibile:
        errore = QStringLiteral("Impossibile leggere ") + sorgente;
        break;
    case Esito::NonInBiancoENero:
        errore = QStringLiteral("Immagine non in bianco e nero: ") + sorgente;
        break;
    case Esito::Danneggiata:
        errore = QStringLiteral("Immagine danneggiata: ") + sorgente;
        break;
    case Esito::NonScritto:
        errore = QStringLiteral("Impossibile scrivere ") + fileFax;
        break;
    // Reached with an empty list, or when each path in it is empty.
    case Esito::NessunaPagina:
        errore = QStringLiteral("Nessuna pagina da inviare");
        break;
    }
    return false;
}

} // namespace FileFax
