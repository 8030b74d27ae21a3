/*
 * Turns the transaction file into records in two steps. LeggiFileTransazioni flattens the lines
 * into one list of fields, checks the version and keeps the whole records found before a broken
 * one. LeggiTransazioni builds on it for the cycle, but reports success only if every record is
 * usable, and converts the PC paths.
 */
#include "components/ftpclient/TransazioniFtp.h"

#include "common/ListaTesto.h"

namespace {

QString SostituisciPath(const QString& percorso, const QString& cartellaProgramma)
{
    // Only a leading marker counts, in upper or lower case: with the folder "/opt/x", "<path>\A\"
    // becomes "/opt/x/A/".
    QString risultato = percorso;
    if (risultato.left(6).toUpper() == QLatin1String("<PATH>"))
        risultato = cartellaProgramma + risultato.mid(6);
    return risultato.replace(u'\\', u'/');
}

} // namespace

FileTransazioni LeggiFileTransazioni(const QString& percorso)
{
    FileTransazioni file;
    const auto righe = ListaTesto::LeggiFile(percorso);
    if (!righe)
        return file;
    std::vector<ListaTesto::Voce> campi;
    for (const auto& riga : *righe) {
        // A blank line is one empty unquoted field; a line with just "" is a real empty field and
        // counts.
        const bool vuota = riga.size() == 1 && riga.front().testo().isEmpty() && !riga.front().quotato();
        if (!vuota)
            campi.insert(campi.end(), riga.begin(), riga.end());
    }
    file.esito = FileTransazioni::Esito::SenzaVersione;
    if (campi.size() < 2)
        return file;
    file.versione = campi[1].testo();
    if (file.versione != VersioneFileTransazioni) {
        file.esito = FileTransazioni::Esito::VersioneErrata;
        return file;
    }
    file.esito = FileTransazioni::Esito::Letto;
    // Fields 0 and 1 are the version record, so eight fields give one whole record at 2 and a cut
    // one at 6, as 6 + 4 exceeds 8. The code is tested first, so a cut record with a bad code ends
    // as CodiceNonNumerico.
    for (size_t i = 2; i < campi.size(); i += 4) {
        const auto codice = campi[i].intero();
        if (!codice) {
            file.fine = FileTransazioni::Fine::CodiceNonNumerico;
            break;
        }
        if (i + 4 > campi.size()) {
            file.fine = FileTransazioni::Fine::RecordTroncato;
            break;
        }
        file.record.push_back({*codice, campi[i + 1].testo(), campi[i + 2].testo(), campi[i + 3].testo()});
    }
    return file;
}

LetturaTransazioni LeggiTransazioni(const QString& percorso, const QString& cartellaProgramma)
{
    LetturaTransazioni lettura;
    const FileTransazioni file = LeggiFileTransazioni(percorso);
    lettura.versione = file.versione;
    switch (file.esito) {
    case FileTransazioni::Esito::NonApribile: return lettura;
    case FileTransazioni::Esito::SenzaVersione: lettura.esito = LetturaTransazioni::Esito::Vuoto; return lettura;
    case FileTransazioni::Esito::VersioneErrata: lettura.esito = LetturaTransazioni::Esito::VersioneErrata; return lettura;
    case FileTransazioni::Esito::Letto: break;
    }
    lettura.esito = LetturaTransazioni::Esito::Vuoto;
    if (file.fine != FileTransazioni::Fine::Completa)
        return lettura;
    for (const RecordTransazione& r : file.record) {
        // The code must fit the quint8 of Direzione. Records before a bad one may already be in
        // the list, so the caller has to go by esito.
        if (r.codice < 0 || r.codice > 255)
            return lettura;
        lettura.transazioni.push_back({static_cast<quint8>(r.codice), r.host, SostituisciPath(r.pc, cartellaProgramma)});
    }
    lettura.esito = LetturaTransazioni::Esito::Letto;
    return lettura;
}
