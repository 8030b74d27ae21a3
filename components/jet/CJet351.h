#pragma once

#include "components/jet/DatabaseAperto.h"

#include <QObject>
#include <QSqlField>
#include <QString>
#include <memory>

// A database file of the system (SQLite through Qt Sql): its folder and name, opening, the "Versione"
// property (a row of the table Proprieta), repair, compaction, and files kept in fields. The schema belongs
// to the owner, which creates and upgrades it in the handlers of the two events.
class CJet351 : public QObject {
    Q_OBJECT
public:
    explicit CJet351(QObject* parent = nullptr);

    QString Versione() const;

    QString PercorsoDatabase() const { return m_percorsoDatabase; }
    void setPercorsoDatabase(const QString& Nuovo_PercorsoDatabase);
    QString NomeDatabase() const { return m_nomeDatabase; }
    void setNomeDatabase(const QString& Nuovo_NomeDatabase);
    QString FileDatabase() const;

    // The open database (its Database() is the QSqlDatabase to query), owned by the caller; nullptr when
    // the file is missing, damaged or in use in a way that forbids the open.
    std::unique_ptr<DatabaseAperto> ApriDatabase(bool Esclusivo = false);
    // How the last open of the file by any member ended (a failed repair or compaction among them).
    EsitoApertura UltimaApertura() const { return m_ultimaApertura; }

    // For the handler of CodiceCreaDatabase: a new empty database file at FileDatabase, open shared;
    // nullptr when the file already exists or cannot be made.
    std::unique_ptr<DatabaseAperto> NuovoDatabase();

    QString VersioneDatabase();
    void setVersioneDatabase(const QString& Nuova_Versione);

    bool CreaDatabase();
    bool AggiornaDatabase();
    bool RiparaDatabase();
    bool CompattaDatabase();

    void CaricaFileInDatabase(QSqlField& objField, const QString& FileSorgente);
    void SalvaFileDaDatabase(const QSqlField& objField, const QString& FileDestinazione);

signals:
    void CodiceCreaDatabase(bool& CreazioneRiuscita);
    void CodiceAggiornaDatabase(const QString& VersioneCorrente, bool& AggiornamentoRiuscito);

private:
    QString FileTemporaneo() const;
    bool RimuoviTemporaneo(const QString& temporaneo) const;

    QString m_percorsoDatabase;
    QString m_nomeDatabase;
    EsitoApertura m_ultimaApertura = EsitoApertura::FileMancante;
};
