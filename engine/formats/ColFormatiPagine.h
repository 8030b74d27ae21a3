#pragma once

#include "common/LogTipiEventi.h"
#include "engine/document/EnumerazioniDocumento.h"
#include "engine/formats/CacheSfondiFormati.h"
#include "engine/formats/ObjFormatoPagina.h"

#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class DatabaseAperto;
class MotoreDocumenti;
class ObjDocumento;
class ObjLogs;
class ObjVelmora;

// The engine's page formats: the built-in "[Default]" and those loaded from "Formati.mdb", in the order of
// addition, keyed by IDFormato regardless of case. Also the lookup of a document page's format and the cache of
// the formats' background images.
class ColFormatiPagine {
public:
    using Lista = std::vector<std::shared_ptr<ObjFormatoPagina>>;

    ColFormatiPagine() = default;

    static QString ChiaveDefault() { return QStringLiteral("[Default]"); }

    // ---- public interface, in slot order ----
    // Loads the formats of the customer codes (";"-separated; "" every record); error 53 without the file.
    bool CaricaFormati(const QString& DatabaseFormati, const QString& SiglaCliente);
    // Empties the collection and builds "[Default]" again.
    void RemoveAllFormati();
    // A position (0-based) or a key; nullptr when there is none.
    std::shared_ptr<ObjFormatoPagina> ItemFormato(const QVariant& KeyFormato) const;
    qint32 CountFormati() const { return static_cast<qint32>(m_col.size()); }
    // Removes the format of that key, never "[Default]".
    void RemoveFormato(const QString& IDFormato);
    Lista::const_iterator begin() const { return m_col.begin(); }
    Lista::const_iterator end() const { return m_col.end(); }

private:
    friend class ObjVelmora;
    friend class TaglioPagine;
    friend class ImmaginePagina;
    friend class StampaPagine;
    friend class CDatiStampa;
    friend class CDatiFaxModem;
    friend class CDatiEmail;
    friend class ProvaFormati;

    // Error 457 for a key already present (regardless of case).
    void AddFormato(const std::shared_ptr<ObjFormatoPagina>& formato);
    bool ExistsFormato(const QVariant& KeyFormato) const;
    // The front-side format of a document's page, trying the five keys in turn; nullptr when none is there.
    std::shared_ptr<ObjFormatoPagina> DeterminaFormatoPagina(ObjDocumento& objectDocumento, const QString& TagFormato,
                                                             const QString& Suddivisione, enmLinguaDocumento Lingua);
    // The same lookup from the document's customer, company, type and own language.
    std::shared_ptr<ObjFormatoPagina> DeterminaFormatoPerDocumento(const QString& SiglaCliente,
                                                                   const QString& CodiceDitta,
                                                                   enmTipoDocumento TipoDocumento,
                                                                   enmLinguaDocumento LinguaDocumento,
                                                                   const QString& TagFormato,
                                                                   const QString& Suddivisione,
                                                                   enmLinguaDocumento Lingua,
                                                                   ObjLogs* logDocumento = nullptr);
    void setContainer_ObjVelmora(std::weak_ptr<MotoreDocumenti> motore) { m_motore = std::move(motore); }
    std::shared_ptr<MotoreDocumenti> Motore() const { return m_motore.lock(); }
    void CreaFormatoDiDefault();
    // A new format holding its key.
    static std::shared_ptr<ObjFormatoPagina> NuovoFormato(const QString& IDFormato);
    void CreaFormatoDaDatabase(const QSqlRecord& objRecordset, bool ImmaginiRetro);
    void CreaFoglioBianco(const QString& strNomeFilePaginaBianca);

    // The background image of a format, loaded once; VelmoraError as the imaging control's load raises it.
    std::shared_ptr<const ControlloImmagine> SfondoFormato(const ObjFormatoPagina& formato);

    // Steps of the load.
    bool CaricaTabella(const DatabaseAperto& database, const QString& tabella, bool retro,
                       const QStringList& codici, bool conCodici);
    void ManutenzioneSettimanale(const QString& DatabaseFormati);
    // Writes a format's background image into "ImmaginiFormati"; "" (and the format error event) when there is
    // none or it cannot be written.
    QString ScriviImmagine(const QString& chiave, const QSqlRecord& record);
    // The index of a key or position; -1 when none.
    qint64 Indice(const QVariant& KeyFormato) const;
    QString CartellaImmagini() const;
    void EventoLog(const QString& testo, LogTipiEventi tipo) const;
    void Avanzamento(const QString& messaggio, quint8 percentuale) const;

    Lista m_col;
    QHash<QString, std::shared_ptr<ObjFormatoPagina>> m_chiavi;   // case-folded key
    std::weak_ptr<MotoreDocumenti> m_motore;
    CacheSfondiFormati m_sfondi;
};
