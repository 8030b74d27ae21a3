/*
 * Reads the outcome file into a flat list of fields and answers with the outcome, an unknown
 * version or a read error. Labels and values alternate, so the values sit at indexes 1, 3, 5 and
 * 7; the labels are not checked.
 */
#include "engine/queues/FileNef.h"

#include "common/Italiano.h"
#include "common/ListaTesto.h"

#include <QFile>
#include <vector>

namespace {

// Four records of two fields; a longer file is not read past this.
constexpr qsizetype campiLetti = 8;
constexpr qint64 byteLetti = 16 * 1024;

} // namespace

namespace FileNef {

std::variant<Esito, VersioneSconosciuta, ErroreLettura> Leggi(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return ErroreLettura{75, QStringLiteral("Errore di accesso al percorso/file")};
    const QByteArray contenuto = file.read(byteLetti);
    file.close();

    std::vector<ListaTesto::Voce> campi;
    for (const QString& riga : ListaTesto::Righe(contenuto)) {
        for (ListaTesto::Voce& voce : ListaTesto::LeggiRiga(riga))
            campi.push_back(std::move(voce));
        // Tested after a whole line, so the list can grow past eight; the surplus is ignored.
        if (qsizetype(campi.size()) >= campiLetti)
            break;
    }
    const auto fineFile = ErroreLettura{62, QStringLiteral("Input oltre la fine del file")};
    if (campi.size() < 2)
        return fineFile;
    // Checked before the field count: a file with just a label and "02.00.00" is an unknown
    // version, not error 62.
    if (campi[1].testo() != QStringLiteral("01.00.00"))
        return VersioneSconosciuta{campi[1].testo()};
    if (qsizetype(campi.size()) < campiLetti)
        return fineFile;
    const std::optional<bool> inviato = campi[5].flag();
    // An outcome that does not read as a flag is an error, never taken as "not sent".
    if (!inviato)
        return ErroreLettura{13, QStringLiteral("Tipo non corrispondente")};
    return Esito{campi[1].testo(), Italiano::Trim(campi[3].testo()), *inviato, Italiano::Trim(campi[7].testo())};
}

} // namespace FileNef
