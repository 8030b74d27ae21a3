/*
 * Reads and writes the list of image folders as pairs of label and value. Loading joins the fields
 * of all lines into one sequence, checks the version in the second field and then takes every
 * other field as a folder; the labels are not checked. Saving builds the whole text first and
 * hands it to an atomic write. Both sides take the version from ColPercorsiImmagini, so they agree
 * on it.
 */
#include "console/wizard/ListaPercorsiImmagini.h"

#include "common/ListaTesto.h"
#include "common/Percorsi.h"
#include "engine/formats/ColPercorsiImmagini.h"

#include <QFileInfo>

namespace ListaPercorsiImmagini {

Caricamento Carica(const QString& percorso)
{
    Caricamento caricamento;
    if (!QFileInfo(percorso).isFile())
        return caricamento;
    const auto righe = ListaTesto::LeggiFile(percorso);
    if (!righe) {
        caricamento.esito = Caricamento::Esito::NonApribile;
        return caricamento;
    }
    // the fields in their order: a line break only separates them
    std::vector<QString> campi;
    for (const auto& riga : *righe)
        for (const ListaTesto::Voce& voce : riga)
            campi.push_back(voce.testo());
    // the empty item of a last empty line is the end of the file
    while (!campi.empty() && campi.back().isEmpty())
        campi.pop_back();
    // With fewer than two fields the version stays empty and the check below refuses the file.
    caricamento.versione = campi.size() >= 2 ? campi[1] : QString();
    if (caricamento.versione != ColPercorsiImmagini::VersioneFile()) {
        caricamento.esito = Caricamento::Esito::VersioneErrata;
        return caricamento;
    }
    caricamento.esito = Caricamento::Esito::Letta;
    // Fields 0 and 1 are the version record, 2 is a label and 3 its folder. With five fields only
    // field 3 is taken, since the label in field 4 has no folder after it.
    for (std::size_t n = 3; n < campi.size(); n += 2)
        caricamento.cartelle.push_back(campi[n]);
    return caricamento;
}

QByteArray Contenuto(const std::vector<QString>& righe)
{
    QByteArray contenuto = ListaTesto::Scrittore()
                               .testo(QStringLiteral("Versione:"))
                               .testo(ColPercorsiImmagini::VersioneFile())
                               .riga();
    for (std::size_t n = 1; n < righe.size(); ++n)
        if (!righe[n].isEmpty())
            contenuto += ListaTesto::Scrittore()
                             .testo(QStringLiteral("Percorso ") + QString::number(n))
                             .testo(righe[n])
                             .riga();
    return contenuto;
}

bool Salva(const QString& percorso, const std::vector<QString>& righe)
{
    return Percorsi::ScriviAtomico(percorso, Contenuto(righe));
}

} // namespace ListaPercorsiImmagini
