#pragma once

#include <QSqlDatabase>
#include <QList>
#include <QString>
#include <QStringList>

// The recovery copy of a damaged database: a new file with the same schema and every row that can still be
// read. Tables come first, then their rows, then indexes, views and triggers.
class RecuperoDatabase {
public:
    RecuperoDatabase(QSqlDatabase sorgente, QString destinazione);

    // Writes the copy at the destination, which must not exist yet. False with Errore() when the copy
    // cannot be made whole; the caller then deletes the destination.
    bool Esegui();

    const QString& Errore() const { return m_errore; }
    // Rows that could not be read back, per table (a note for the log).
    const QStringList& Perdite() const { return m_perdite; }

private:
    struct Oggetto {
        QString tipo;
        QString nome;
        QString sql;
    };

    bool LeggiSchema();
    bool CreaOggetti(bool tabelle);
    bool CopiaRighe();
    void CopiaTabella(const QString& tabella);
    qint64 CopiaRigaPerRiga(const QString& tabella);
    bool Fallito(const QString& errore);

    QSqlDatabase m_sorgente;
    QString m_destinazione;
    QList<Oggetto> m_schema;
    QString m_errore;
    QStringList m_perdite;
};
