#pragma once

#include <QStringList>
#include <vector>

class ColListaDocumenti;
class MotoreDocumenti;
class ObjDocumento;

// The documents handed to a delivery component whose outcome is not yet recorded: the e-mails given to the
// e-mail server, the faxes of the call the modem places. The list is written in the working folder before the
// hand-over and removed with the outcome; a crash in between leaves it, and the next start tells the log of each
// of those documents still waiting that it may have been delivered already (its retry follows the usual rules).
namespace ConsegneInCorso {

enum class Canale { Email, Fax };

// Writes the list (a failure is logged: the delivery goes on).
void Inizia(const MotoreDocumenti& engine, Canale canale, const QStringList& documenti);
void Finisci(const MotoreDocumenti& engine, Canale canale);

// At start, once the documents are loaded: the documents whose delivery a crash left undecided (listed as
// handed over and still waiting among the loaded ones). The lists go.
std::vector<ObjDocumento*> Interrotte(const MotoreDocumenti& engine, const ColListaDocumenti& documenti);

} // namespace ConsegneInCorso
