#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class CDatiEmail;
class CDatiFaxModem;
class LettoreCoppie;
class ObjDocumento;
class ObjLogs;
class ScritturaRaggruppata;
class PasswordProtetta;

// The document header file: every field of a document and of its channel data, one label-value pair per line.
// The writer always writes the current layout; the reader also takes the five older layouts.
class TestataFileDocumento {
public:
    static QString VersioneCorrente() { return QStringLiteral("05.03.26"); }
    static bool VersioneNota(const QString& versione);

    // The current layout's bytes for the document. Throws VelmoraError when a value does not fit its line.
    static QByteArray Scrivi(ObjDocumento& documento, const PasswordProtetta& password);
    // Writes the document's FileDocumento under a temporary name and renames it into place; throws
    // VelmoraError (the file as it was) when it cannot.
    // With gruppo the header is written into the group, made durable when the group is delivered.
    static void Salva(ObjDocumento& documento, ObjLogs* log, const PasswordProtetta& password,
                      ScritturaRaggruppata* gruppo = nullptr);

    // Reads a header into a new document. A version it does not know is logged and stops the reading (the
    // document then keeps its type and that version); a damaged header throws VelmoraError.
    static void Carica(const QByteArray& contenuto, ObjDocumento& documento, ObjLogs* log,
                       const PasswordProtetta& password);
    // The same from the header's lines, prepared or not.
    static void Carica(LettoreCoppie& l, ObjDocumento& documento, ObjLogs* log, const PasswordProtetta& password);

private:
    // Whether the header's layout holds the line added in that version.
    using Presente = std::function<bool(const QString& versione)>;
    static void LeggiFax(LettoreCoppie& l, CDatiFaxModem& fax, const Presente& presente);
    static void LeggiEmail(LettoreCoppie& l, CDatiEmail& email, const Presente& presente, ObjLogs* log,
                           const PasswordProtetta& password);
};
