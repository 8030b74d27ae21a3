#include "components/ftpclient/TransazioniFtp.h"

#include "common/ListaTesto.h"

namespace {

const QString VersioneAttesa = QStringLiteral("01.00.00");

QString SostituisciPath(const QString& percorso, const QString& cartellaProgramma)
{
    QString risultato = percorso;
    if (risultato.left(6).toUpper() == QLatin1String("<PATH>"))
        risultato = cartellaProgramma + risultato.mid(6);
    return risultato.replace(u'\\', u'/');
}

} // namespace

LetturaTransazioni LeggiTransazioni(const QString& percorso, const QString& cartellaProgramma)
{
    LetturaTransazioni lettura;
    const auto righe = ListaTesto::LeggiFile(percorso);
    if (!righe)
        return lettura;
    lettura.esito = LetturaTransazioni::Esito::Vuoto;
    std::vector<std::vector<ListaTesto::Voce>> record;
    for (const auto& riga : *righe)
        if (!riga.empty() && !(riga.size() == 1 && riga.front().testo().isEmpty() && !riga.front().quotato()))
            record.push_back(riga);
    if (record.empty() || record.front().size() < 2)
        return lettura;
    lettura.versione = record.front().at(1).testo();
    if (lettura.versione != VersioneAttesa) {
        lettura.esito = LetturaTransazioni::Esito::VersioneErrata;
        return lettura;
    }
    for (size_t i = 1; i < record.size(); ++i) {
        const auto& voci = record[i];
        if (voci.size() < 4)
            return lettura;
        const auto codice = voci[0].intero();
        if (!codice || *codice < 0 || *codice > 255)
            return lettura;
        TransazioneFTP t;
        t.Direzione = static_cast<quint8>(*codice);
        t.FileHost = voci[2].testo();
        t.FilePc = SostituisciPath(voci[3].testo(), cartellaProgramma);
        lettura.transazioni.push_back(t);
    }
    lettura.esito = LetturaTransazioni::Esito::Letto;
    return lettura;
}
