#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The console's own formats database made from the master of every customer's formats: a copy without the
// formats of the customer codes the operator left out, compacted, in place of the old one only once whole.
namespace EstrazioneFormati {

// The master, "Immagini Documenti/Formati.mdb" in the program folder, and the result, "Formati.mdb" there.
QString FileMaster(const QString& cartellaProgramma);
QString FileRisultato(const QString& cartellaProgramma);

// The customer codes of the master's view QrySiglaCliente, in its order; nullopt when the master is missing
// or cannot be read (logged).
std::optional<QStringList> Sigle(const QString& master);

// The codes whose formats go, from the list's items (text, ticked) in order: the first item of a text
// decides for that text.
QStringList DaEliminare(const std::vector<std::pair<QString, bool>>& voci);

// Makes the result: leftovers of an earlier run removed, the master copied under a temporary name, the
// formats of those codes (exact text) deleted from both format tables in one transaction, the copy compacted
// into "FormatiTmp.mdb", checked and put in place of the result by an exclusive open (refused while anyone
// else has it open). fase is told each phase's text. "" when done, else why not; the old result then stays
// as it was.
QString Estrai(const QString& cartellaProgramma, const QStringList& daEliminare,
               const std::function<void(const QString&)>& fase);

} // namespace EstrazioneFormati
