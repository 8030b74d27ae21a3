/*
 * Plays the engine for the import's tests and keeps in memory what the import does to it. A test
 * sets the public fields first (flags, settings, queued documents, refusal of hand-overs), runs
 * the import, then reads the same object for deliveries, state events, log rows and counters. An
 * accepted hand-over also enters the document map, so a later ExistsDocumento finds it as it would
 * in a real list. Calls on one document go through map::at, which throws std::out_of_range for a
 * key that is not there.
 */
#pragma once

#include "common/testsupport/CartellaTemporanea.h"
#include "components/log/ObjLogs.h"
#include "engine/document/ObjDocumento.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/import/MotoreImportazione.h"

#include <QFileInfo>
#include <QObject>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>
#include <vector>

// An engine for the import's tests: a working folder, a real log whose records are kept, real character
// commands, and a document list that keeps each handed-over private file and a few queued documents.
class MotoreProva : public MotoreImportazione {
public:
    // The defaults describe a queued fax with a start time and no call in progress, so a test
    // fills in only what differs. liberoDuranteSpostamento tells whether the busy flag was down at
    // the last attempt to move the document.
    struct Documento {
        enmTipoDocumento tipo = vltdFax;
        enmStatoDocumento stato = vlsdInCoda;
        QString errore;
        QString oraInizio = QStringLiteral("08.30");
        bool inTrasmissione = false;
        int salvataggi = 0;
        bool liberoDuranteSpostamento = false;
        std::vector<std::pair<QString, LogTipiEventi>> log;
    };
    // One record for each hand-over, refused ones included.
    struct Consegna {
        enmTipoDocumento tipo;
        QString nomeFile;
        QByteArray contenuto;
        bool suDisco;   // a file of that name stood in the folder at the hand-over
    };

    MotoreProva()
    {
        m_log.InizializzaLog(QStringLiteral("Velcore"), m_cartella.path(), false);
        // Connected after the log is initialised, so righe holds only what is queued from here on.
        // The lambda captures this, which ties the connection to this very object: a copy would
        // not receive the rows.
        QObject::connect(&m_log, &ObjLogs::ObjLogsAventoAccodato, &m_log,
                         [this](const QString& testo, LogTipiEventi tipo) { righe.emplace_back(testo, tipo); });
    }

    // Engine
    bool ServerInizializzato() const override { return inizializzato; }
    bool ServerOccupato() const override { return occupato; }
    void setServerOccupato(bool valore) override { occupato = valore; }
    bool ServerOccupatoInterno() const override { return occupatoInterno; }
    void setServerOccupatoInterno(bool valore) override { occupatoInterno = valore; }
    // Keeps, for each state event, whether either busy flag was up at that moment, so a test can
    // check the order of flag changes and events.
    void GeneraObjDocumentStatoServer() override { eventiStato.push_back(occupato || occupatoInterno); }
    QString PercorsoApplicazione() const override { return m_cartella.path(); }
    ObjLogs* LogMotore() const override { return &m_log; }
    void setErroreVelmora(enmObjVelmoraError valore) override { erroreVelmora = valore; }
    void LasciaPassareEventi() override
    {
        ++eventiPassati;
        // Calling an empty std::function throws, hence the test; the counter goes up either way.
        if (passaEventi)
            passaEventi();
    }
    qint32 StampaCedolinoFax() const override { return stampaCedolinoFax; }
    QString MailServer() const override { return mailServer; }
    CComandiCaratteri* ComandiCaratteri() const override { return &m_comandi; }

    // Document list
    bool ExistsDocumento(const QString& chiave) const override { return documenti.count(chiave) > 0; }
    bool ImportaFilePrivato(enmTipoDocumento tipo, const QString& strFilePrivato, const QByteArray& contenuto) override
    {
        // Recorded before the refusal below, so a test also sees what was offered to a list that
        // refuses.
        consegne.push_back({tipo, strFilePrivato.section(QLatin1Char('/'), -1), contenuto,
                            QFileInfo::exists(strFilePrivato)});
        // The Id is taken from the file name: four characters are dropped and the rest is cut at
        // the first dot. For "abcd12.tmp" this gives "12", listed under the key "012".
        const QString id = strFilePrivato.section(QLatin1Char('/'), -1).mid(4).section(QLatin1Char('.'), 0, 0);
        if (rifiutaConsegne)
            return false;
        // A new key gets a default Documento; for a key already present only the type changes and
        // its other fields stay.
        documenti[QStringLiteral("0") + id].tipo = tipo;
        return true;
    }
    // The handed-over private files are kept in memory: nothing to make durable.
    void setScritturaRaggruppata(ScritturaRaggruppata*) override {}
    enmTipoDocumento TipoDocumento(const QString& c) const override { return documenti.at(c).tipo; }
    enmStatoDocumento StatoDocumento(const QString& c) const override { return documenti.at(c).stato; }
    QString StatoDocumentoDesc(const QString& c) const override { return ObjDocumento::DescrizioneStato(documenti.at(c).stato); }
    // Returns the key itself, leading "0" included, so texts built from it show the key.
    QString IdDocumento(const QString& c) const override { return c; }
    // The move takes effect only while occupato is down; otherwise the state stays as it was. The
    // import must therefore lower that flag before moving a document, and occupatoInterno plays no
    // part.
    void SpostaDocumentoIn(const QString& c, enmStatoDocumento stato) override
    {
        documenti.at(c).liberoDuranteSpostamento = !occupato;
        if (!occupato)
            documenti.at(c).stato = stato;
    }
    void setErroreDocumento(const QString& c, const QString& testo) override { documenti.at(c).errore = testo; }
    void SalvaDocumento(const QString& c) override { ++documenti.at(c).salvataggi; }
    void EventoLogDocumento(const QString& c, const QString& testo, LogTipiEventi tipo) override
    {
        documenti.at(c).log.emplace_back(testo, tipo);
    }
    void AzzeraOraRichiestaInizioInvio(const QString& c) override { documenti.at(c).oraInizio.clear(); }
    bool FaxInTrasmissione(const QString& c) const override { return documenti.at(c).inTrasmissione; }
    // Settles the whole batch, not one fax: each document in transmission becomes vlsdRespinto and
    // leaves the call. The counter rises even when none was in transmission.
    void AnnullaFaxInTrasmissione() override
    {
        ++annullamenti;
        for (auto& [chiave, d] : documenti)
            if (d.inTrasmissione)
                d.stato = vlsdRespinto, d.inTrasmissione = false;
    }

    // The log writes a double quote as a single one.
    bool contiene(QString testo, LogTipiEventi tipo) const
    {
        testo.replace(QLatin1Char('"'), QLatin1Char('\''));
        for (const auto& r : righe)
            if (r.first == testo && r.second == tipo)
                return true;
        return false;
    }
    QStringList testi() const
    {
        QStringList t;
        for (const auto& r : righe)
            t << r.first;
        return t;
    }
    QString cartellaTemporanea() const { return m_cartella.path() + QStringLiteral("/TmpVelSrv"); }
    QString scrivi(const QString& nome, const QByteArray& contenuto) const { return m_cartella.scrivi(nome, contenuto); }

    // The starting values are an engine that is initialised and idle.
    bool inizializzato = true;
    bool occupato = false;
    bool occupatoInterno = false;
    std::vector<bool> eventiStato;
    enmObjVelmoraError erroreVelmora = ovl_NessunErrore;
    qint32 stampaCedolinoFax = 2;
    QString mailServer = QStringLiteral("smtp.predefinito.it");
    std::map<QString, Documento> documenti;
    std::vector<Consegna> consegne;
    int annullamenti = 0;
    bool rifiutaConsegne = false;              // the list refuses every hand-over
    int eventiPassati = 0;
    std::function<void()> passaEventi;         // run where pending events would
    // Text and type of each log record in the order received, filled by the connection made in the
    // constructor.
    std::vector<std::pair<QString, LogTipiEventi>> righe;

private:
    // Declared before the log so that it is destroyed after it: the log was given this folder's
    // path.
    CartellaTemporanea m_cartella;
    // Mutable because the const getters of the interface hand out non-const pointers to the log
    // and the character commands.
    mutable ObjLogs m_log;
    mutable CComandiCaratteri m_comandi;
};
