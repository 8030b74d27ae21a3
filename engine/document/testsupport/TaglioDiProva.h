/*
 * Supplies the input for page cutting tests and reads back the result; the cutting itself is
 * called by the tests. The constructor readies engine, document list and formats. Stampa and Fax
 * each write a private file into the temporary folder and import it, and Corpo can then replace
 * the rows to be cut. After the cut, Righe turns a page text file into comparable strings and
 * LogContiene looks into the recorded log.
 */
#pragma once

#include "common/Cp1252.h"
#include "common/ListaTesto.h"
#include "common/testsupport/CartellaTemporanea.h"
#include "engine/document/testsupport/FilePrivatoDiProva.h"
#include "engine/document/testsupport/ProvaDocumenti.h"
#include "engine/formats/testsupport/ProvaFormati.h"

#include <QFile>
#include <QStringList>
#include <memory>

// An engine on a temporary working folder with the "[Default]" format, for the page cutting tests, and the
// documents and bodies they cut.
class TaglioDiProva {
public:
    // The collection is linked and given its default format before the engine receives it, so the
    // engine never sees it empty.
    TaglioDiProva()
    {
        lista = &ProvaDocumenti::Prepara(engine, cartella.path());
        formati = std::make_shared<ColFormatiPagine>();
        ProvaFormati::Collega(*formati, &engine);
        ProvaFormati::CreaFormatoDiDefault(*formati);
        ProvaObjVelmora::setFormatiPagine(engine, formati);
        righeLog = ProvaDocumenti::Registra(ProvaObjVelmora::objLog(engine));
    }

    // Refers to the format held in the collection, so a test can adjust it before the cut and the
    // change counts.
    ObjFormatoPagina& Default() { return *formati->ItemFormato(ColFormatiPagine::ChiaveDefault()); }

    // Only the module length is set here, before the format joins the collection; the rest is as
    // ProvaFormati::Formato leaves it.
    std::shared_ptr<ObjFormatoPagina> AggiungiFormato(const QString& chiave, qint32 righe)
    {
        auto formato = ProvaFormati::Formato(chiave);
        formato->setLunghezzaModulo(righe);
        ProvaFormati::AddFormato(*formati, formato);
        return formato;
    }

    // The import file is named after the id: "A1" is written as "pA1".
    ObjDocumento* Stampa(const QString& id)
    {
        return ProvaDocumenti::ImportaStampa(*lista, cartella.scrivi(QStringLiteral("p") + id,
                                                                     FilePrivatoDiProva::Stampa(id).bytes()));
    }

    // A fax in the given language, with or without cover page, and its ten cover notes.
    ObjDocumento* Fax(const QString& id, int lingua, bool frontespizio, const QStringList& note = {},
                      const QString& sigla = QStringLiteral("ABC"), const QString& ditta = QStringLiteral("D01"))
    {
        // Every field has a fixed value except those fed by the parameters, so a test can predict
        // what appears on the cover. Numbers, flags and the date go through valore, strings
        // through testo.
        FilePrivatoDiProva f;
        f.valore(QStringLiteral("Tipo documento"), QStringLiteral("1"))
            .testo(QStringLiteral("Id documento"), id)
            .valore(QStringLiteral("Data documento"), QStringLiteral("#2026-03-14 10:20:30#"))
            .testo(QStringLiteral("Descrizione"), QStringLiteral("Documento ") + id)
            .valore(QStringLiteral("Priorita"), QStringLiteral("5"))
            .testo(QStringLiteral("Sigla cliente"), sigla)
            .testo(QStringLiteral("Codice ditta"), ditta)
            .testo(QStringLiteral("Codice suddivisione"), QStringLiteral("S1"))
            .testo(QStringLiteral("Utente"), QStringLiteral("mrossi"))
            .testo(QStringLiteral("Indirizzo notifica"), QStringLiteral("notifiche@example.com"))
            .testo(QStringLiteral("Codice intestatario"), QStringLiteral("C42"))
            .testo(QStringLiteral("Ragione sociale"), QStringLiteral("Rossi SRL"))
            .valore(QStringLiteral("Lingua"), QString::number(lingua))
            .testo(QStringLiteral("Prefisso internazionale"), QStringLiteral("0039"))
            .testo(QStringLiteral("Prefisso locale"), QStringLiteral("051"))
            .testo(QStringLiteral("Numero"), QStringLiteral("555123"))
            .testo(QStringLiteral("Destinatario"), QStringLiteral("Mario Bianchi"))
            .testo(QStringLiteral("Societa"), QStringLiteral("Bianchi SRL"))
            .testo(QStringLiteral("Oggetto"), QStringLiteral("Ordine 7"))
            .testo(QStringLiteral("Mittente"), QStringLiteral("Vendite"))
            .testo(QStringLiteral("Ora inizio"), QStringLiteral("8.30"))
            .testo(QStringLiteral("Ora fine"), QStringLiteral("18:00"))
            .valore(QStringLiteral("Stampare cedolino"), QStringLiteral("0"))
            .testo(QStringLiteral("Stampante cedolino"), QString())
            .valore(QStringLiteral("Frontespizio"), frontespizio ? QStringLiteral("1") : QStringLiteral("0"));
        // Ten notes are written whatever the list holds: with two entries, "Nota 0" and "Nota 1"
        // carry them and "Nota 2" to "Nota 9" are empty. Entries past the tenth are ignored.
        for (int i = 0; i < 10; ++i)
            f.testo(QStringLiteral("Nota %1").arg(i), i < note.size() ? note.at(i) : QString());
        f.testo(QStringLiteral("Email"), QStringLiteral("mario@example.com"));
        // Called once the last field is in place.
        f.corpi();
        return ProvaDocumenti::ImportaFax(*lista, cartella.scrivi(QStringLiteral("p") + id, f.bytes()));
    }

    // Replaces the document's image body with these rows.
    static void Corpo(ObjDocumento& d, const QStringList& righe)
    {
        // Rows {"A", "B"} become two records, "Riga 1" with A and "Riga 2" with B. An empty list
        // leaves an empty body.
        QByteArray corpo;
        for (qsizetype i = 0; i < righe.size(); ++i)
            corpo += ListaTesto::Scrittore().testo(QStringLiteral("Riga %1").arg(i + 1)).testo(righe.at(i)).riga();
        // Truncating drops the body left by the import, so a shorter one leaves no old tail. The
        // file closes at the end of the function, before the test goes on to cut it.
        QFile file(d.FileCorpoImmagine());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(corpo);
    }

    // The rows of a page text file as "number|text".
    static QStringList Righe(const QString& percorso)
    {
        QFile file(percorso);
        // A marker row instead of an empty list, so that a missing file cannot pass for an empty
        // page.
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<manca>")};
        QStringList righe;
        for (const QString& riga : ListaTesto::Righe(file.readAll())) {
            const auto voci = ListaTesto::LeggiRiga(riga);
            // A row that does not have exactly two entries is returned raw, so a malformed one
            // shows up in the comparison.
            righe.append(voci.size() == 2 ? voci[0].testo() + QLatin1Char('|') + voci[1].testo() : riga);
        }
        return righe;
    }

    // Compares whole lines, not parts of them: the text must be the complete log line.
    bool LogContiene(const QString& testo) const { return righeLog->contains(testo); }

    // Declared before engine and so destroyed after it, which keeps the working folder in place
    // while the engine shuts down.
    CartellaTemporanea cartella;
    ObjVelmora engine;
    // Not owned; set from the reference Prepara returns.
    ColListaDocumenti* lista = nullptr;
    std::shared_ptr<ColFormatiPagine> formati;
    std::shared_ptr<QStringList> righeLog;
};
