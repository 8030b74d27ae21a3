/*
 * Copies a fax or e-mail into its own database table when the engine is about to delete it, and
 * turns the outcome into a yes or no for the deletion. Each kind supplies a table description and
 * a function that adds its own columns. Archivia puts the common columns first, calls that
 * function, then has the row written. The values travel as an ordered list of column and value
 * pairs, which becomes both the SQL text and the bound parameters. SQL failures are raised as
 * numbered errors, and Archivia turns them into a log line, a message and a false result.
 */
#include "console/enginelink/ArchiviazioneDocumenti.h"

#include "common/ErrorReport.h"
#include "common/VelmoraError.h"
#include "components/jet/CJet351.h"
#include "components/log/ObjLogs.h"
#include "console/enginelink/ErroreNumerato.h"
#include "console/enginelink/Notificatore.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/document/CNumeroFax.h"
#include "engine/document/ObjDocumento.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

namespace {

const QString kSorgente = QStringLiteral("ArchiviaDocumento");

// Dates are stored as text in 24-hour form, to the second: five past five in the afternoon ends in
// "17:05:00". An invalid date gives an empty string.
QVariant Data(const VbDate& data)
{
    return data.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The driver's own code becomes the error number only if the whole text is a decimal number:
// "3022" gives 3022, while "S1000" or an empty code gives 3001. GeneraErrore must not return,
// since this function promises its callers the same.
[[noreturn]] void ErroreSql(const QSqlQuery& query)
{
    bool numerico = false;
    const long numero = query.lastError().nativeErrorCode().toLong(&numerico);
    GeneraErrore(numerico ? numero : 3001, kSorgente, query.lastError().text());
}

// QSqlQuery reports failure by returning false, not by throwing; this and Esegui below turn that
// into an error, so the code after them can assume success.
void Prepara(QSqlQuery& query, const QString& sql)
{
    if (!query.prepare(sql))
        ErroreSql(query);
}

void Esegui(QSqlQuery& query)
{
    if (!query.exec())
        ErroreSql(query);
}

} // namespace

ArchiviazioneDocumenti::ArchiviazioneDocumenti(CJet351& mobjDb97, ObjLogs& mobjLog, Notificatore& notificatore)
    : m_db(mobjDb97), m_log(mobjLog), m_notificatore(notificatore)
{
}

void ArchiviazioneDocumenti::mobjctVelmora_ObjDocumentoEliminazione(ObjDocumento* objectDocumento,
                                                                    bool& AnnullaElimina)
{
    try {
        switch (objectDocumento->TipoDocumento()) {
        case vltdFax:
            // The archive methods answer "stored", the engine asks "cancel", hence the negation
            // here and for e-mails.
            AnnullaElimina = !ArchiviaDocumentoFax(*objectDocumento);
            break;
        case vltdEmail:
            AnnullaElimina = !ArchiviaDocumentoEmail(*objectDocumento);
            break;
        default:
            // The flag stays as the engine passed it, and the cancellation line below is skipped.
            return;
        }
        if (AnnullaElimina)
            m_log.EventoLog(QStringLiteral("mobjctVelmora_ObjDocumentoEliminazione> Eliminazione documento '") +
                                objectDocumento->IdDocumento() + QStringLiteral("' annullata"),
                            lgmAvviso);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("frmPrincipale"), QStringLiteral("mobjctVelmora_ObjDocumentoEliminazione"),
                             errore);
    }
}

bool ArchiviazioneDocumenti::ArchiviaDocumentoFax(ObjDocumento& objctDocumento)
{
    // Built once, on the first call, and shared by later ones. The routine name goes into the log
    // and the message is what the user sees on failure.
    static const Tabella fax{"DocumentiFax", "ArchiviaDocumentoFax", SchemaArchivio::CampiFax(),
                             "Errore in fase di archiviazione del documento fax. Contattare il Rizazo Orbalis. "
                             "Premi 'Ok' per continuare"};
    // The function runs inside Archivia's try block, so an exception from reading the fax data
    // counts as a failed archive. It captures by reference, which holds because Archivia calls it
    // before returning. The document must have its fax data and number, as both are dereferenced
    // here.
    return Archivia(fax, objctDocumento, [&](Valori& v) {
        CDatiFaxModem& dati = *objctDocumento.DatiFaxModem();
        v.emplace_back(QStringLiteral("PrefissoInternazionaleFax"), dati.NumeroFax()->PrefissoInternazionale());
        v.emplace_back(QStringLiteral("PrefissoLocaleFax"), dati.NumeroFax()->PrefissoLocale());
        v.emplace_back(QStringLiteral("NumeroFax"), dati.NumeroFax()->Numero());
        v.emplace_back(QStringLiteral("NomeDestinatarioFax"), dati.NomeDestinatario());
        v.emplace_back(QStringLiteral("SocietaDestinatarioFax"), dati.SocietaDestinatario());
        v.emplace_back(QStringLiteral("OggettoFax"), dati.Oggetto());
        v.emplace_back(QStringLiteral("MittenteFax"), dati.Mittente());
        v.emplace_back(QStringLiteral("OraInizioTrasmissioneFax"), Data(dati.OraInizioTrasmissione()));
        v.emplace_back(QStringLiteral("OraFineTrasmissioneFax"), Data(dati.OraFineTrasmissione()));
        FileMemorizzato(v, QStringLiteral("FileLog"), objctDocumento.FileLog());
        FileMemorizzato(v, QStringLiteral("FileRapportoTrasmissione"), dati.FileRapportoTrasmissione());
    });
}

bool ArchiviazioneDocumenti::ArchiviaDocumentoEmail(ObjDocumento& objctDocumento)
{
    static const Tabella email{"DocumentiEmail", "ArchiviaDocumentoEmail", SchemaArchivio::CampiEmail(),
                               "Errore in fase di archiviazione del documento email. Contattare la Orbalis. "
                               "Premi 'Ok' per continuare"};
    // Works as for the fax, with the e-mail's columns. Each name must be listed in CampiEmail, or
    // Scrivi rejects the whole record. "From" is also an SQL keyword; these names enter the
    // statement through SchemaArchivio::Nome.
    return Archivia(email, objctDocumento, [&](Valori& v) {
        CDatiEmail& dati = *objctDocumento.DatiEmail();
        v.emplace_back(QStringLiteral("From"), dati.From());
        v.emplace_back(QStringLiteral("FromAddr"), dati.FromAddr());
        v.emplace_back(QStringLiteral("SendTo"), dati.SendTo());
        v.emplace_back(QStringLiteral("SendToAddr"), dati.SendToAddr());
        v.emplace_back(QStringLiteral("SendToCC"), dati.SendToCC());
        v.emplace_back(QStringLiteral("SendToCCAddr"), dati.SendToCCAddr());
        v.emplace_back(QStringLiteral("SendToBCC"), dati.SendToBCC());
        v.emplace_back(QStringLiteral("SendToBCCAddr"), dati.SendToBCCAddr());
        v.emplace_back(QStringLiteral("Subject"), dati.Subject());
        v.emplace_back(QStringLiteral("MailServer"), dati.MailServer());
        v.emplace_back(QStringLiteral("OraInizioTrasmissione"), Data(dati.OraInizioTrasmissione()));
        v.emplace_back(QStringLiteral("OraFineTrasmissione"), Data(dati.OraFineTrasmissione()));
        FileMemorizzato(v, QStringLiteral("FileLog"), objctDocumento.FileLog());
        FileMemorizzato(v, QStringLiteral("FileRapportoTrasmissione"), dati.FileRapportoTrasmissione());
    });
}

bool ArchiviazioneDocumenti::Archivia(const Tabella& tabella, ObjDocumento& documento,
                                      const std::function<void(Valori&)>& coda)
{
    const QString routine = QLatin1String(tabella.routine);
    const auto database = m_db.ApriDatabase(false);
    // Without a database the result is false with only a log line; the message box is kept for
    // failures while the record is being built or written.
    if (!database) {
        m_log.EventoLog(routine + QStringLiteral("> Impossibile aprire il database"), lgmErrore);
        return false;
    }
    try {
        // All values are collected before the first SQL statement, so a failure while reading the
        // document or its files leaves the table untouched.
        Valori valori;
        Testa(documento, valori);
        coda(valori);
        Scrivi(tabella, database->Database(), documento.IdDocumento(), valori);
        return true;
    } catch (const std::exception& errore) {
        m_log.EventoLog(QStringLiteral("ArchiviaDocumento> Errore: ") + QString::number(ErroreNumerato::Numero(errore)) +
                            QStringLiteral(" - ") + ErroreNumerato::Descrizione(errore),
                        lgmErrore);
    }
    // Reached only after a caught exception, since success returns from inside the try block.
    m_notificatore.Messaggio(QLatin1String(tabella.messaggio), Notificatore::Critico, QStringLiteral("Velmora 5"));
    return false;
}

// The columns common to both tables. IDDocumento must be among them: an INSERT takes the row's key
// from here, and the SELECT in Scrivi looks for it on a later attempt. Enumerations are stored as
// 32-bit integers.
void ArchiviazioneDocumenti::Testa(ObjDocumento& d, Valori& v)
{
    v.emplace_back(QStringLiteral("VersioneDocumento"), d.VersioneFileDocumento());
    v.emplace_back(QStringLiteral("IDDocumento"), d.IdDocumento());
    v.emplace_back(QStringLiteral("StatoDocumento"), static_cast<qint32>(d.StatoDocumento()));
    v.emplace_back(QStringLiteral("DataDocumento"), Data(d.DataDocumento()));
    v.emplace_back(QStringLiteral("DescrizioneDocumento"), d.DescrizioneDocumento());
    v.emplace_back(QStringLiteral("DestinazioneDocumento"), static_cast<qint32>(d.DestinazioneDocumento()));
    v.emplace_back(QStringLiteral("UtenteDocumento"), d.UtenteDocumento());
    v.emplace_back(QStringLiteral("OraDocumentoInserito"), Data(d.OraDocumentoInserito()));
    v.emplace_back(QStringLiteral("OraDocumentoInCoda"), Data(d.OraDocumentoInCoda()));
    v.emplace_back(QStringLiteral("OraDocumentoInUscita"), Data(d.OraDocumentoInUscita()));
    v.emplace_back(QStringLiteral("OraDocumentoInConferma"), Data(d.OraDocumentoInConferma()));
    v.emplace_back(QStringLiteral("OraDocumentoElaborato"), Data(d.OraDocumentoElaborato()));
    v.emplace_back(QStringLiteral("ErroreDocumento"), d.ErroreDocumento());
}

void ArchiviazioneDocumenti::FileMemorizzato(Valori& valori, const QString& colonna, const QString& file)
{
    // An empty path, a missing file or a directory adds no pair. An UPDATE then leaves the column
    // alone, and an INSERT doesn't name it, so the database applies its default.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    // This field belongs to no record; it only carries the bytes from CaricaFileInDatabase to the
    // list of values.
    QSqlField campo(colonna, QMetaType(QMetaType::QByteArray));
    CJet351().CaricaFileInDatabase(campo, file);
    valori.emplace_back(colonna, campo.value());
}

// Looks for the row first, because a document whose deletion was cancelled or repeated may already
// have one. Unknown columns are refused before anything is written.
void ArchiviazioneDocumenti::Scrivi(const Tabella& tabella, const QSqlDatabase& database, const QString& id,
                                    const Valori& valori)
{
    const QString nome = SchemaArchivio::Nome(QLatin1String(tabella.nome));
    QSqlQuery query(database);
    Prepara(query, QStringLiteral("SELECT 1 FROM %1 WHERE IDDocumento = ?").arg(nome));
    query.addBindValue(id);
    Esegui(query);
    const bool esiste = query.next();
    // Ends the SELECT so that the same query object can be prepared again for the write.
    query.finish();

    QStringList colonne;
    QVariantList dati;
    // Both lists grow together, so position i in one belongs to position i in the other; the
    // placeholders rely on this.
    for (const auto& [colonna, valore] : valori) {
        const SchemaArchivio::Campo* campo = SchemaArchivio::CercaCampo(tabella.campi, colonna);
        if (!campo)
            GeneraErrore(3265, kSorgente, QStringLiteral("Elemento non trovato: ") + colonna);
        colonne << SchemaArchivio::Nome(colonna);
        dati << MuoviFld(valore, *campo);
    }
    if (esiste) {
        // The separator supplies every "= ?" but the last, which the pattern holds: columns A and
        // B give "SET A = ?, B = ? WHERE IDDocumento = ?". Passing both texts to one arg call
        // keeps a "%" in a name from being taken as a marker.
        Prepara(query, QStringLiteral("UPDATE %1 SET %2 = ? WHERE IDDocumento = ?")
                           .arg(nome, colonne.join(QStringLiteral(" = ?, "))));
        // The id goes last because its placeholder, in the WHERE clause, is the last one.
        dati << id;
    } else {
        QStringList segnaposti;
        // One placeholder for each column: three columns give "?, ?, ?".
        segnaposti.fill(QStringLiteral("?"), colonne.size());
        Prepara(query, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(nome, colonne.join(QStringLiteral(", ")), segnaposti.join(QStringLiteral(", "))));
    }
    // Values are bound by position, so this order must match the placeholders in the statement
    // prepared above.
    for (const QVariant& dato : dati)
        query.addBindValue(dato);
    Esegui(query);
}

QVariant ArchiviazioneDocumenti::MuoviFld(const QVariant& Valore, const SchemaArchivio::Campo& campo)
{
    // With a size of 50, a text of 60 characters keeps its first 50 and one of 20 is stored whole.
    // The cut is silent: neither the log nor the caller learns of it.
    if (campo.tipo == SchemaArchivio::TipoCampo::Testo)
        return Valore.toString().left(campo.dimensione);
    return Valore;
}
