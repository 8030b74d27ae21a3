#include "components/log/ObjLogs.h"

#include "common/Italiano.h"
#include "common/ListaTesto.h"
#include "common/Percorsi.h"
#include "common/Versione.h"
#include "components/log/FormatoLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

const QString testoBloccato = QStringLiteral("File log bloccato");
const QString testoSbloccato = QStringLiteral("File log sbloccato");

// 1 for Sunday to 7 for Saturday
int GiornoSettimana(const QDate& giorno)
{
    return giorno.dayOfWeek() % 7 + 1;
}

// A weekday file is kept when its header carries the day.
bool IntestazioneDi(const QByteArray& primaRiga, const QDate& giorno)
{
    const QStringList righe = ListaTesto::Righe(primaRiga);
    if (righe.isEmpty())
        return false;
    const auto voci = ListaTesto::LeggiRiga(righe.front());
    if (voci.empty())
        return false;
    const auto data = Italiano::LeggiData(voci.front().testo().left(10));
    return data && data->date() == giorno;
}

} // namespace

ObjLogs::ObjLogs(QObject* parent) : QObject(parent) {}

ObjLogs::~ObjLogs()
{
    ScriviGruppo();
    delete m_finestraLog.data();
    delete m_finestraSplitter.data();
}

QString ObjLogs::Versione() const
{
    return Versione::Testo();
}

bool ObjLogs::InizializzaLog(const QString& strNomeApplicatione, const QString& strPercorsoLog, bool blnMultiFile)
{
    ScriviGruppo();
    m_attivo = false;
    if (strNomeApplicatione.isEmpty())
        return false;
    QString cartella = strPercorsoLog;
    if (cartella.endsWith(QLatin1Char('/')))
        cartella.chop(1);
    m_file.Chiudi();
    m_cartella = cartella;
    m_cartellaLog = cartella + QStringLiteral("/Logs");
    m_nomeApplicazione = strNomeApplicatione;
    m_multiFile = blnMultiFile;
    // A folder that cannot be made, or a "Logs" that is a link, leaves the log inactive.
    m_attivo = true;
    const bool riaperto = RiapriFile(m_orologio.Adesso().giorno, false);
    m_file.Rilascia();
    return riaperto;
}

void ObjLogs::EventoLog(const QString& LogBuffer, LogTipiEventi LogTipoEvento)
{
    const QString testo = FormatoLog::PulisciTesto(LogBuffer);
    if (!m_attivo)
        return;
    const MomentoLog adesso = m_orologio.Adesso();
    // The records of a group go to the file found for its first record; another day's go to their own.
    if (adesso.giorno != m_giorno)
        ScriviGruppo();
    if (!m_attivo || (m_gruppo.empty() && !VerificaFileLog(adesso.giorno)))
        return;
    int tipo = static_cast<int>(LogTipoEvento);
    const QString ora = TestoOra(adesso);
    if (m_gruppiAperti == 0)
        Scrivi({{testo, tipo, ora}});
    else if (m_gruppo.push_back({testo, tipo, ora}); m_gruppo.size() >= RecordPerGruppo)
        ScriviGruppo();
    tipo = MostraRecord(tipo, testo);
    emit ObjLogsAventoAccodato(testo, static_cast<LogTipiEventi>(tipo));
}

QString ObjLogs::PercorsoLog()
{
    return LogAttivo() ? m_cartellaLog : QString();
}

QString ObjLogs::FileLog()
{
    return LogAttivo() ? m_fileLog : QString();
}

bool ObjLogs::LogAttivo()
{
    ScriviGruppo();
    const bool attivo = m_attivo && VerificaFileLog(m_orologio.Adesso().giorno);
    m_file.Rilascia();
    return attivo;
}

void ObjLogs::RefreshLog()
{
    emit RidisegnoLog();
}

void ObjLogs::TerminaLog()
{
    ScriviGruppo();
    m_attivo = false;
    m_file.Chiudi();
}

// The re-open step. Within a day, while the file stays open and its path still names it, nothing is looked up
// again; otherwise the folder, today's file name and its header are checked as at the start.
bool ObjLogs::VerificaFileLog(const QDate& oggi)
{
    if (oggi == m_giorno && m_file.Aperto() && m_file.AncoraAlSuoPosto())
        return true;
    return RiapriFile(oggi);
}

// A weekday file still holding another day's records starts afresh; a missing file gets its header. A file
// that cannot be opened (a link or a folder in its place, no permission) holds the records until it can be.
// Without perScrivere a single file is only made sure of, and opened at its first record.
bool ObjLogs::RiapriFile(const QDate& oggi, bool perScrivere)
{
    m_file.Chiudi();
    auto rifiutata = Percorsi::CartellaReale(m_cartella, QStringLiteral("Logs"));
    if (rifiutata && !QFileInfo::exists(m_cartella) && QDir().mkpath(m_cartella))
        rifiutata = Percorsi::CartellaReale(m_cartella, QStringLiteral("Logs"));
    if (rifiutata) {
        m_attivo = false;
        return false;
    }
    m_giorno = oggi;
    m_fileLog = NomeFile(oggi);
    FileLogAperto::ControlloIntestazione controllo;
    if (m_multiFile)
        controllo = [oggi](const QByteArray& riga) { return IntestazioneDi(riga, oggi); };
    const QByteArray intestazione = FormatoLog::RigaIntestazione(oggi, m_nomeApplicazione);
    if (m_multiFile || perScrivere)
        m_file.Apri(m_fileLog, intestazione, controllo);
    else
        FileLogAperto::Crea(m_fileLog, intestazione);
    emit FileLogRiaperto(Caption(), m_fileLog);
    return true;
}

// Formatted once a second: the records of one second share the text.
QString ObjLogs::TestoOra(const MomentoLog& adesso)
{
    const int secondo = adesso.ora.hour() * 3600 + adesso.ora.minute() * 60 + adesso.ora.second();
    if (adesso.giorno != m_giornoOra || secondo != m_secondoOra || m_testoOra.isNull()) {
        m_giornoOra = adesso.giorno;
        m_secondoOra = secondo;
        m_testoOra = FormatoLog::OraRecord(adesso.giorno, adesso.ora);
    }
    return m_testoOra;
}

QString ObjLogs::NomeFile(const QDate& giorno) const
{
    QString nome = m_nomeApplicazione;
    if (m_multiFile)
        nome += QLatin1Char('_') + QString::number(GiornoSettimana(giorno));
    return m_cartellaLog + QLatin1Char('/') + nome + QStringLiteral(".txt");
}

QString ObjLogs::Caption() const
{
    return m_nomeApplicazione + QStringLiteral(" - ") + m_giorno.toString(QStringLiteral("dd/MM/yyyy"))
           + QStringLiteral(" - ") + m_fileLog;
}

// Writes the held records, "File log sbloccato" and the new records in one append; holds the new records when
// the file cannot take them.
void ObjLogs::Scrivi(const std::vector<RecordSospeso>& record)
{
    QByteArray dati;
    // a record takes 26 bytes beside its text: its type, its time and the marks
    qsizetype lunghezza = 0;
    for (const RecordSospeso& r : record)
        lunghezza += 26 + r.testo.size();
    dati.reserve(lunghezza);
    if (!m_sospesi.empty()) {
        for (const RecordSospeso& r : m_sospesi)
            FormatoLog::AccodaRecord(dati, r.tipo, r.ora, r.testo);
        FormatoLog::AccodaRecord(dati, lgmAvviso, record.front().ora, testoSbloccato);
    }
    for (const RecordSospeso& r : record)
        FormatoLog::AccodaRecord(dati, r.tipo, r.ora, r.testo);
    if (!m_file.Accoda(dati)) {
        for (const RecordSospeso& r : record)
            Trattieni(r.tipo, r.ora, r.testo);
    } else if (!m_sospesi.empty()) {
        m_sospesi.clear();
        AggiungiRigaAvviso(testoSbloccato);
    }
}

void ObjLogs::ScriviGruppo()
{
    if (m_gruppo.empty())
        return;
    const std::vector<RecordSospeso> gruppo = std::exchange(m_gruppo, {});
    if (m_attivo && VerificaFileLog(m_giorno))
        Scrivi(gruppo);
}

ObjLogs::Gruppo::Gruppo(ObjLogs* log) : m_log(log)
{
    if (m_log)
        ++m_log->m_gruppiAperti;
}

ObjLogs::Gruppo::~Gruppo()
{
    if (m_log && --m_log->m_gruppiAperti == 0)
        m_log->ScriviGruppo();
}

void ObjLogs::Trattieni(int tipo, const QString& ora, const QString& testo)
{
    if (m_sospesi.empty()) {
        m_sospesi.push_back({testoBloccato, lgmAvviso, ora});
        AggiungiRigaAvviso(testoBloccato);
    }
    m_sospesi.push_back({testo, tipo, ora});
}

// Shows the record in the open windows; returns the type as shown (4 for an unknown type).
int ObjLogs::MostraRecord(int tipo, const QString& testo)
{
    if (!FinestreAperte())
        return tipo;
    emit RigaLog(FormatoLog::OraRecord(QDateTime::currentDateTime()), testo, tipo);
    const QString titolo = m_nomeApplicazione + QStringLiteral(" - ") +
                           QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    emit RecordLogMostrato(Caption(), titolo, testo);
    return FormatoLog::TipoMostrato(tipo);
}

void ObjLogs::AggiungiRigaAvviso(const QString& testo)
{
    emit RigaAvvisoLog(FormatoLog::OraRecord(QDateTime::currentDateTime()), testo);
}

// The user closed a window: release it as NascondiFinestraLog does, once its close event is over.
void ObjLogs::Rilascia(QObject* finestra)
{
    if (finestra == m_finestraLog)
        m_finestraLog.clear();
    else if (finestra == m_finestraSplitter)
        m_finestraSplitter.clear();
    finestra->deleteLater();
}
