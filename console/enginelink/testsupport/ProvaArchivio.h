#pragma once

#include "common/testsupport/CartellaTemporanea.h"
#include "components/jet/CJet351.h"
#include "components/log/ObjLogs.h"
#include "console/enginelink/ArchivioDocumenti.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <zip.h>

#include <ostream>
#include <utility>
#include <vector>

// Failures show texts as texts.
inline void PrintTo(const QString& testo, std::ostream* os)
{
    *os << '"' << testo.toStdString() << '"';
}
inline void PrintTo(const QStringList& testi, std::ostream* os)
{
    *os << '{';
    for (const QString& testo : testi)
        PrintTo(testo, os), *os << ' ';
    *os << '}';
}

// The console's history database in a fresh folder: the database object on "Archivio Documenti.mdb", the
// console log with every record kept, the settings in a folder of their own, a clock the test sets and the
// splash texts in the order they came.
struct ProvaArchivio {
    CartellaTemporanea cartella;
    CartellaTemporanea altrove;   // log and settings
    CJet351 jet;
    ObjLogs log;
    QDateTime adesso{QDate(2026, 12, 14), QTime(23, 15, 7)};
    std::vector<std::pair<QString, LogTipiEventi>> righe;
    QStringList etichette;
    ArchivioDocumenti archivio;

    ProvaArchivio()
        : archivio(jet, log, ImpostazioniArchivio(altrove.file(QStringLiteral("impostazioni"))), [this] { return adesso; })
    {
        jet.setPercorsoDatabase(cartella.path());
        jet.setNomeDatabase(QStringLiteral("Archivio Documenti.mdb"));
        log.InizializzaLog(QStringLiteral("Velmora"), altrove.path(), false);
        QObject::connect(&log, &ObjLogs::ObjLogsAventoAccodato, &log,
                         [this](const QString& testo, LogTipiEventi tipo) { righe.emplace_back(testo, tipo); });
    }

    QString file() const { return jet.FileDatabase(); }
    ArchivioDocumenti::Etichetta lblCaricamento()
    {
        return [this](const QString& testo) { etichette << testo; };
    }
    QStringList testi() const
    {
        QStringList t;
        for (const auto& r : righe)
            t << r.first;
        return t;
    }
    QList<LogTipiEventi> tipi() const
    {
        QList<LogTipiEventi> t;
        for (const auto& r : righe)
            t << r.second;
        return t;
    }
    ImpostazioniArchivio impostazioni() const { return ImpostazioniArchivio(altrove.file(QStringLiteral("impostazioni"))); }

    // The names in the database's folder, the ".ldb" lock file left aside.
    QStringList nomi() const
    {
        QStringList nomi = QDir(cartella.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        nomi.removeAll(QStringLiteral("Archivio Documenti.ldb"));
        return nomi;
    }
    QByteArray byte() const { return cartella.leggi(QStringLiteral("Archivio Documenti.mdb")); }
};

// The results of a query as text, one row a line, fields joined by "|"; NULL as "<null>".
inline QStringList Righe(QSqlDatabase database, const QString& sql)
{
    QStringList righe;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        return {QStringLiteral("errore: ") + query.lastError().text()};
    while (query.next()) {
        QStringList campi;
        for (int i = 0; i < query.record().count(); ++i)
            campi << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
        righe << campi.join(QLatin1Char('|'));
    }
    return righe;
}

inline void Esegui(QSqlDatabase database, const QString& sql)
{
    QSqlQuery query(database);
    ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
}

// The schema as the golden file shows it: every object of sqlite_schema by type and name with its SQL, the
// columns of each table, and the rows of Proprieta.
inline QStringList Schema(QSqlDatabase database)
{
    QStringList schema;
    QSqlQuery query(database);
    query.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_schema ORDER BY type, name"));
    QStringList tabelle;
    while (query.next()) {
        schema << QStringLiteral("-- %1 %2").arg(query.value(0).toString(), query.value(1).toString());
        if (!query.isNull(2))
            schema << query.value(2).toString();
        if (query.value(0).toString() == QLatin1String("table"))
            schema << Righe(database, QStringLiteral("PRAGMA table_info(\"%1\")").arg(query.value(1).toString()));
    }
    for (const QString& riga : Righe(database, QStringLiteral("SELECT Nome, Valore FROM Proprieta ORDER BY Nome")))
        schema << QStringLiteral("Proprieta: ") + QString(riga).replace(QLatin1Char('|'), QLatin1Char('='));
    return schema;
}

// The one entry of an archive: its name and bytes; an empty name when the archive does not hold exactly one.
inline QPair<QString, QByteArray> Voce(const QString& archivio)
{
    int codice = 0;
    zip_t* zip = zip_open(QFile::encodeName(archivio).constData(), ZIP_CHECKCONS | ZIP_RDONLY, &codice);
    if (!zip)
        return {};
    QPair<QString, QByteArray> voce;
    zip_stat_t stato;
    if (zip_get_num_entries(zip, 0) == 1 && zip_stat_index(zip, 0, 0, &stato) == 0) {
        voce.first = QString::fromUtf8(stato.name);
        voce.second.resize(static_cast<qsizetype>(stato.size));
        zip_file_t* file = zip_fopen_index(zip, 0, 0);
        if (!file || zip_fread(file, voce.second.data(), stato.size) != static_cast<zip_int64_t>(stato.size))
            voce = {};
        if (file)
            zip_fclose(file);
    }
    zip_discard(zip);
    return voce;
}
