#pragma once

#include "console/enginelink/SchemaArchivio.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <span>
#include <utility>
#include <vector>

class CJet351;
class ObjDocumento;
class ObjLogs;
class Notificatore;

// The history record of a fax or an e-mail, written into "Archivio Documenti.mdb" just before the engine
// deletes the document; a record that cannot be written keeps the document in the engine.
class ArchiviazioneDocumenti {
public:
    ArchiviazioneDocumenti(CJet351& mobjDb97, ObjLogs& mobjLog, Notificatore& notificatore);

    // The handler of the engine's ObjDocumentoEliminazione: faxes and e-mails are archived, the deletion
    // cancelled when that fails; other documents pass.
    void mobjctVelmora_ObjDocumentoEliminazione(ObjDocumento* objectDocumento, bool& AnnullaElimina);

    // True when the record was stored (added, or the one of the same id updated).
    bool ArchiviaDocumentoFax(ObjDocumento& objctDocumento);
    bool ArchiviaDocumentoEmail(ObjDocumento& objctDocumento);

private:
    // Column and value in the order of assignment; a stored file not there is left out, so its column keeps
    // what it held.
    using Valori = std::vector<std::pair<QString, QVariant>>;

    struct Tabella {
        const char* nome;
        const char* routine;
        std::span<const SchemaArchivio::Campo> campi;
        const char* messaggio;
    };

    bool Archivia(const Tabella& tabella, ObjDocumento& documento, const std::function<void(Valori&)>& coda);
    // One SELECT by the whole id, then the INSERT or the UPDATE of the assigned columns, values bound.
    static void Scrivi(const Tabella& tabella, const QSqlDatabase& database, const QString& id, const Valori& valori);
    static void Testa(ObjDocumento& documento, Valori& valori);
    static void FileMemorizzato(Valori& valori, const QString& colonna, const QString& file);
    // The value as its column takes it: a sized text cut to its size, anything else unchanged.
    static QVariant MuoviFld(const QVariant& Valore, const SchemaArchivio::Campo& campo);

    CJet351& m_db;
    ObjLogs& m_log;
    Notificatore& m_notificatore;
};
