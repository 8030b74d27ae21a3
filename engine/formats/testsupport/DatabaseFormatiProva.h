/*
 * Builds a throwaway SQLite formats database for a test and fills it on request. The constructor
 * creates the schema and then takes away or changes what the test wants different. A test usually
 * takes a map from Record, alters some values and passes it to Aggiungi, while Esegui runs any
 * other statement. All of them reach the database through the connection name, and a failure is
 * thrown as a runtime_error.
 */
#pragma once

#include "engine/formats/SchemaFormati.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <stdexcept>

// A formats database for tests, made by the schema routine. versione: the "Versione" property; nullopt leaves
// the property out (and its table). conComandi false drops the table ComandiCaratteri.
class DatabaseFormatiProva {
public:
    // The random connection name lets several of these objects exist at once, since Qt keeps
    // connections in one register by name.
    explicit DatabaseFormatiProva(const QString& file, std::optional<QString> versione = QStringLiteral("1.0.0"),
                                  bool conComandi = true)
        : m_connessione(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connessione);
        db.setDatabaseName(file);
        if (!db.open())
            throw std::runtime_error("fixture database");
        const QString errore = SchemaFormati::Crea(db);
        if (!errore.isEmpty())
            throw std::runtime_error(errore.toStdString());
        // Crea runs in full first, and tables are dropped afterwards, so the cut-down variants
        // differ from the normal schema only in what is missing. The version is changed by an
        // UPDATE, which relies on Crea having put that row there.
        if (!versione) {
            Esegui(QStringLiteral("DROP TABLE Proprieta"));
        } else {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("UPDATE Proprieta SET Valore = ? WHERE Nome = 'Versione'"));
            q.addBindValue(*versione);
            if (!q.exec())
                throw std::runtime_error("fixture version");
        }
        if (!conComandi)
            Esegui(QStringLiteral("DROP TABLE ComandiCaratteri"));
    }

    ~DatabaseFormatiProva()
    {
        {
            // The inner block ends the life of db before removeDatabase, as Qt warns of a
            // connection still in use while a handle to it exists. The false keeps the lookup from
            // opening a closed connection just to close it.
            QSqlDatabase db = QSqlDatabase::database(m_connessione, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connessione);
    }

    // A copy would share the connection name, and the first one destroyed would remove the
    // connection from under the other.
    DatabaseFormatiProva(const DatabaseFormatiProva&) = delete;
    DatabaseFormatiProva& operator=(const DatabaseFormatiProva&) = delete;

    // A complete record with plain values that the schema takes; tests change what they need.
    static QVariantMap Record(const QString& codice, const QString& sigla, const QString& ditta = QStringLiteral("01"),
                              const QString& suddivisione = QStringLiteral(""), const QString& lingua = QStringLiteral("IT"),
                              int tipo = 2)
    {
        // The keys are the column names that Aggiungi puts into its INSERT, so their spelling has
        // to match the schema exactly, odd as some are.
        QVariantMap r;
        r[QStringLiteral("IDFormato")] = codice;
        r[QStringLiteral("SiglaCliente")] = sigla;
        r[QStringLiteral("CodiceDitta")] = ditta;
        r[QStringLiteral("CodiceSuddivisione")] = suddivisione;
        r[QStringLiteral("Lingua")] = lingua;
        r[QStringLiteral("TipoDocumento")] = tipo;
        r[QStringLiteral("RetroFormato")] = QString();
        r[QStringLiteral("DescrizioneFormato")] = QStringLiteral("Formato ") + codice;
        // Each prefix gets the same seven font columns, 28 in all: "Decimi" gives
        // DecimiNomeCarattere, DecimiGrassetto and so on.
        for (const char* prefisso : {"Decimi", "Dodicesimi", "Compresso", "DoppiaAltezza"}) {
            const QString p = QLatin1String(prefisso);
            r[p + QStringLiteral("NomeCarattere")] = QStringLiteral("Courier New");
            r[p + QStringLiteral("DimesioneCarattere")] = 10.5;
            r[p + QStringLiteral("Grassetto")] = -1;
            r[p + QStringLiteral("Italico")] = 0;
            r[p + QStringLiteral("Sottolineato")] = 0;
            r[p + QStringLiteral("Barrato")] = 0;
            r[p + QStringLiteral("IngnoraComandiGrassetto")] = 0;
        }
        r[QStringLiteral("AltezzaCarattere")] = 240;
        r[QStringLiteral("RigheModulo")] = 72;
        r[QStringLiteral("LarghezzaCompresso")] = 100;
        r[QStringLiteral("LarghezzaDecimi")] = 144;
        r[QStringLiteral("LarghezzaDodicesimi")] = 120;
        r[QStringLiteral("LarghezzaDoppiaAltezza")] = 288;
        r[QStringLiteral("MargineSinistro")] = 300;
        r[QStringLiteral("MargineSuperiore")] = 400;
        // The bytes contain the format code, so a test can tell which record an image came from.
        // They are plain text, not a picture that can be decoded.
        r[QStringLiteral("Immagine")] = QByteArray("immagine di ") + codice.toUtf8();
        r[QStringLiteral("LarghezzaImmagine")] = 2480;
        r[QStringLiteral("AltezzaImmagine")] = 3508;
        r[QStringLiteral("OrientamentoImmagine")] = QStringLiteral("Verticale");
        r[QStringLiteral("DimensionePaginaImmagine")] = 0;
        r[QStringLiteral("TipoElaborazioneTesto")] = 0;
        r[QStringLiteral("ContatorePaginaAbilitato")] = 0;
        r[QStringLiteral("ContatorePaginaTesto")] = QStringLiteral("Pag. %p");
        r[QStringLiteral("ContatorePaginaMargineSinistro")] = 10;
        r[QStringLiteral("ContatorePaginaMargineSuperiore")] = 20;
        r[QStringLiteral("ContatorePaginaNomeCarattere")] = QStringLiteral("Arial");
        r[QStringLiteral("ContatorePaginaDimensioneCarattere")] = 8;
        r[QStringLiteral("ContatorePaginaGrassetto")] = 0;
        r[QStringLiteral("ContatorePaginaItalico")] = 0;
        r[QStringLiteral("ContatorePaginaSottolineato")] = 0;
        r[QStringLiteral("ContatorePaginaBarrato")] = 0;
        return r;
    }

    // Appends a record to "Formati" or "FormatiRetro" (whose records have no "RetroFormato").
    void Aggiungi(const QString& tabella, QVariantMap record)
    {
        // The record is taken by value, so removing the key leaves the caller's map as it was.
        if (tabella == QLatin1String("FormatiRetro"))
            record.remove(QStringLiteral("RetroFormato"));
        QStringList nomi;
        QStringList segnaposti;
        // A QVariantMap is walked in key order, so this loop and the binding loop below meet the
        // columns in the same order and each value lands on its own placeholder. Two entries give
        // "(A, B) VALUES (?, ?)".
        for (auto it = record.cbegin(); it != record.cend(); ++it) {
            nomi << it.key();
            segnaposti << QStringLiteral("?");
        }
        QSqlQuery q(QSqlDatabase::database(m_connessione));
        // Table and column names are joined into the text because placeholders can stand only for
        // values.
        q.prepare(QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") + nomi.join(QStringLiteral(", "))
                  + QStringLiteral(") VALUES (") + segnaposti.join(QStringLiteral(", ")) + QStringLiteral(")"));
        for (auto it = record.cbegin(); it != record.cend(); ++it)
            q.addBindValue(it.value());
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
    }

    void Esegui(const QString& sql)
    {
        // The lookup opens the connection if it is closed, so this and Aggiungi also work after
        // Chiudi.
        QSqlQuery q(QSqlDatabase::database(m_connessione));
        if (!q.exec(sql))
            throw std::runtime_error(q.lastError().text().toStdString());
    }

    // Closes the file but keeps the connection registered, so it can be opened again; the
    // destructor removes it.
    void Chiudi() { QSqlDatabase::database(m_connessione, false).close(); }

private:
    // Only the name is kept, not a QSqlDatabase: a member handle would still be alive when the
    // destructor removes the connection.
    QString m_connessione;
};
