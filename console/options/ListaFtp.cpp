/*
 * Moves the FTP transaction list between its text file and rows in memory. Loading maps the
 * outcome of the transaction reader onto a status, the rows and the flags that say whether those
 * rows stand for the whole file; saving builds the complete bytes first and passes them to one
 * atomic write. Rows loaded with intera false must not be saved back, or the rest of the file is
 * lost.
 */
#include "console/options/ListaFtp.h"

#include "common/ListaTesto.h"
#include "common/Percorsi.h"
#include "components/ftpclient/TransazioniFtp.h"

#include <QFileInfo>

namespace ListaFtp {

Caricamento Carica(const QString& percorso)
{
    Caricamento caricamento;
    // A missing file keeps the defaults, Mancante with intera true, since there is nothing a later
    // save could lose.
    if (!QFileInfo::exists(percorso))
        return caricamento;
    const FileTransazioni file = LeggiFileTransazioni(percorso);
    switch (file.esito) {
    case FileTransazioni::Esito::NonApribile:
        caricamento.esito = Caricamento::Esito::NonApribile;
        caricamento.intera = false;
        return caricamento;
    case FileTransazioni::Esito::VersioneErrata:
        caricamento.esito = Caricamento::Esito::VersioneErrata;
        caricamento.intera = false;
        return caricamento;
    case FileTransazioni::Esito::SenzaVersione:
    case FileTransazioni::Esito::Letto:
        break;
    }
    caricamento.esito = Caricamento::Esito::Letta;
    caricamento.intera = file.fine != FileTransazioni::Fine::CodiceNonNumerico;
    for (const RecordTransazione& r : file.record) {
        // Checked before the cast to qint16: 40000 would wrap to -25536. Reading stops here and
        // keeps the rows before it.
        if (r.codice < -32768 || r.codice > 32767) {
            caricamento.intera = false;
            break;
        }
        caricamento.righe.push_back({qint16(r.codice), r.testo, r.host, r.pc});
    }
    caricamento.recordTroncato = file.fine == FileTransazioni::Fine::RecordTroncato;
    return caricamento;
}

QByteArray Contenuto(const std::vector<Riga>& righe)
{
    QByteArray contenuto =
        ListaTesto::Scrittore().testo(QStringLiteral("Versione:")).testo(VersioneFileTransazioni).riga();
    for (const Riga& r : righe)
        contenuto += ListaTesto::Scrittore().intero(r.codice).testo(r.testo).testo(r.host).testo(r.pc).riga();
    return contenuto;
}

bool Salva(const QString& percorso, const std::vector<Riga>& righe)
{
    return Percorsi::ScriviAtomico(percorso, Contenuto(righe));
}

} // namespace ListaFtp
