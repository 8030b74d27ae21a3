#pragma once

#include "common/LogTipiEventi.h"
#include "engine/document/CollezioneDocumenti.h"
#include "engine/document/EnumerazioniDocumento.h"
#include "engine/document/LettoreCoppie.h"

#include <QString>
#include <functional>
#include <memory>

class CorpiDocumento;
class LettoreCoppie;
class MotoreDocumenti;
class ObjDocumento;
class ScritturaRaggruppata;

// Every document of the engine, whatever its channel and state, keyed by IdDocumento. Adding a document here
// files it in its channel list; removing it takes it out there and deletes every file of the document.
class ColListaDocumenti {
public:
    ColListaDocumenti() = default;

    // Both throw VelmoraError when the section is missing or the body cannot be written.
    void CreaCorpoFileDocumentoOriginale(const QString& strFileDocumentoPrivato, ObjDocumento* objectDocumento);
    void CreaCorpoFileDocumentoImmagine(const QString& strFileDocumentoPrivato, ObjDocumento* objectDocumento);
    // Only a plain whole number such as "0" or "7" is a position; any other key is an id.
    ObjDocumento* ItemDocumento(const ChiaveDocumento& KeyDocumento) const;
    qint32 CountDocumenti() const { return m_col.Conta(); }
    void RemoveDocumento(const ChiaveDocumento& KeyDocumento);
    bool ExistsDocumento(const ChiaveDocumento& KeyDocumento) const;
    CollezioneDocumenti::Documenti::const_iterator begin() const { return m_col.begin(); }
    CollezioneDocumenti::Documenti::const_iterator end() const { return m_col.end(); }
    ObjDocumento* CaricaDocumento(const QString& strPercorsoFileDocumento, const QString& strNomeFileDocumento);
    // The same with the header already read (nothing when it could not be), as LetturaTestate gives it.
    ObjDocumento* CaricaDocumento(const QString& strPercorsoFileDocumento, const QString& strNomeFileDocumento,
                                  std::optional<LettoreCoppie> testata);

    // Folder below the header folder where headers that cannot be read at reload are kept.
    static QString CartellaQuarantena() { return QStringLiteral("Quarantena"); }

private:
    friend class ObjVelmora;
    friend class ProvaDocumenti;
    friend class MotoreImportazioneVelmora;

    void setContainer_ObjVelmora(std::weak_ptr<MotoreDocumenti> motore) { m_motore = std::move(motore); }
    std::shared_ptr<MotoreDocumenti> Motore() const { return m_motore.lock(); }
    void AddDocumento(const std::shared_ptr<ObjDocumento>& objectDocumento, bool blnAccodato);
    void RemoveAllDocumenti();
    ObjDocumento* ImportaFileFaxPrivato(const QString& strFileFaxPrivato);
    ObjDocumento* ImportaFileStampaPrivato(const QString& strFileStampaPrivato);
    ObjDocumento* ImportaFileEmailPrivato(const QString& strFileEmailPrivato);
    // The same for a private file handed over in memory; strFilePrivato only names it in the log.
    ObjDocumento* ImportaFileFaxPrivato(const QString& strFileFaxPrivato, const QByteArray& contenuto);
    ObjDocumento* ImportaFileStampaPrivato(const QString& strFileStampaPrivato, const QByteArray& contenuto);
    ObjDocumento* ImportaFileEmailPrivato(const QString& strFileEmailPrivato, const QByteArray& contenuto);

    // The steps of RemoveDocumento once the document is known; chiave is the key as the caller gave it.
    void EliminaDocumento(const std::shared_ptr<ObjDocumento>& documento, const QString& chiave);
    void EliminaFileDocumento(MotoreDocumenti& motore, ObjDocumento& documento);

    struct Archiviazione;
    static const Archiviazione& Fax();
    static const Archiviazione& Stampa();
    static const Archiviazione& Email();
    // The linked-engine check and the entry line of a filing.
    bool EntraArchiviazione(const Archiviazione& tipo) const;
    ObjDocumento* Importa(const Archiviazione& tipo, const QString& strFilePrivato);
    ObjDocumento* Importa(const Archiviazione& tipo, const QString& strFilePrivato, const QByteArray& contenuto);
    ObjDocumento* Archivia(const Archiviazione& tipo, const QString& strFilePrivato, const QByteArray& contenuto);
    void ScriviFileDocumento(ObjDocumento& documento, const QByteArray& filePrivato);
    // The image body after the original one takes up the walk of the private file where it ended.
    void CreaCorpoOriginale(CorpiDocumento& corpi, ObjDocumento& documento);
    void CreaCorpoImmagine(CorpiDocumento& corpi, ObjDocumento& documento);
    void ScriviCorpo(const QString& file, const QByteArray& corpo);
    // While set (by the import), the files of the documents filed go into the group, made durable together
    // when the import delivers it.
    void setScritturaRaggruppata(ScritturaRaggruppata* gruppo) { m_gruppo = gruppo; }
    void ScartaInAttesa(const QStringList& file);
    static void LeggiCampiComuni(LettoreCoppie& lettore, ObjDocumento& documento);
    static void LeggiCampiFax(LettoreCoppie& lettore, ObjDocumento& documento);
    static void LeggiCampiStampa(LettoreCoppie& lettore, ObjDocumento& documento);
    static void LeggiCampiEmail(LettoreCoppie& lettore, ObjDocumento& documento);

    void Quarantena(MotoreDocumenti& motore, const QString& strPercorsoFileDocumento, const QString& strNomeFileDocumento);
    void Log(const QString& testo, LogTipiEventi tipo) const;

    CollezioneDocumenti m_col;
    std::weak_ptr<MotoreDocumenti> m_motore;
    ScritturaRaggruppata* m_gruppo = nullptr;
};
