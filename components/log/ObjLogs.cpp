#include "components/log/ObjLogs.h"

#include "common/Italiano.h"
#include "common/ListaTesto.h"
#include "common/Versione.h"
#include "components/log/CaricaLogInLista.h"
#include "components/log/FinestraLog.h"
#include "components/log/FormatoLog.h"
#include "components/log/frmSplitterLog.h"
#include "components/log/frmVisulizzaLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace {

const QString testoBloccato = QStringLiteral("File log bloccato");
const QString testoSbloccato = QStringLiteral("File log sbloccato");

// 1 for Sunday to 7 for Saturday
int GiornoSettimana(const QDate& giorno)
{
    return giorno.dayOfWeek() % 7 + 1;
}

enum class Intestazione { DiOggi, Altra, Illeggibile };

Intestazione LeggiIntestazione(const QString& file, const QDate& oggi)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return Intestazione::Illeggibile;
    const QStringList righe = ListaTesto::Righe(f.readLine(4096));
    if (righe.isEmpty())
        return Intestazione::Altra;
    const auto voci = ListaTesto::LeggiRiga(righe.front());
    if (voci.empty())
        return Intestazione::Altra;
    const auto data = Italiano::LeggiData(voci.front().testo().left(10));
    return data && data->date() == oggi ? Intestazione::DiOggi : Intestazione::Altra;
}

void ScriviIntestazione(const QString& file, const QString& nomeApplicazione, const QDate& oggi)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(FormatoLog::RigaIntestazione(oggi, nomeApplicazione));
}

} // namespace

ObjLogs::ObjLogs(QObject* parent) : QObject(parent) {}

ObjLogs::~ObjLogs()
{
    delete m_finestraLog.data();
    delete m_finestraSplitter.data();
}

QString ObjLogs::Versione() const
{
    return Versione::Testo();
}

bool ObjLogs::InizializzaLog(const QString& strNomeApplicatione, const QString& strPercorsoLog, bool blnMultiFile)
{
    m_attivo = false;
    if (strNomeApplicatione.isEmpty())
        return false;
    QString cartella = strPercorsoLog;
    if (cartella.endsWith(QLatin1Char('/')))
        cartella.chop(1);
    const QString cartellaLog = cartella + QStringLiteral("/Logs");
    if (!QDir(cartellaLog).exists() && !QDir().mkpath(cartellaLog))
        return false;

    m_cartellaLog = cartellaLog;
    m_nomeApplicazione = strNomeApplicatione;
    m_multiFile = blnMultiFile;
    m_fileLog = NomeFileOggi();
    PreparaFile(m_fileLog);
    m_attivo = true;
    AggiornaCaption();
    return true;
}

void ObjLogs::EventoLog(const QString& LogBuffer, LogTipiEventi LogTipoEvento)
{
    const QString testo = FormatoLog::PulisciTesto(LogBuffer);
    if (!m_attivo || !VerificaFileLog())
        return;
    int tipo = static_cast<int>(LogTipoEvento);
    const QString ora = FormatoLog::OraRecord(QDateTime::currentDateTime());
    if (Scrivi(tipo, ora, testo)) {
        if (!m_sospesi.empty()) {
            m_sospesi.clear();
            AggiungiRigaAvviso(testoSbloccato);
        }
    } else {
        Trattieni(tipo, ora, testo);
    }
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
    return m_attivo && VerificaFileLog();
}

QWidget* ObjLogs::VisualizzaFinestraLog(bool MostraFinestra, bool FinestraSplitter)
{
    if (!LogAttivo())
        return nullptr;
    QPointer<FinestraLog>& finestra = FinestraSplitter ? m_finestraSplitter : m_finestraLog;
    if (finestra) {
        finestra->setVisible(MostraFinestra);
        return finestra;
    }
    if (FinestraSplitter)
        finestra = new frmSplitterLog();
    else
        finestra = new frmVisulizzaLog();
    finestra->setWindowTitle(m_caption);
    finestra->setTag(m_fileLog);
    finestra->setMstrFileLog(m_fileLog);
    finestra->setMstrNomeApplicazione(m_nomeApplicazione);
    connect(finestra, &FinestraLog::Scaricata, this, &ObjLogs::Rilascia);
    CaricaLogInLista(m_fileLog, m_nomeApplicazione, *finestra, finestra->Tutti());
    if (MostraFinestra)
        finestra->show();
    return finestra;
}

void ObjLogs::NascondiFinestraLog(bool FinestraSplitter)
{
    QPointer<FinestraLog>& finestra = FinestraSplitter ? m_finestraSplitter : m_finestraLog;
    if (!finestra)
        return;
    finestra->hide();
    delete finestra.data();
}

void ObjLogs::RefreshLog()
{
    for (FinestraLog* finestra : Finestre())
        finestra->Ridisegna();
}

void ObjLogs::TerminaLog()
{
    m_attivo = false;
}

bool ObjLogs::VerificaFileLog()
{
    if (!QDir(m_cartellaLog).exists() && !QDir().mkpath(m_cartellaLog)) {
        m_attivo = false;
        return false;
    }
    const QString file = NomeFileOggi();
    PreparaFile(file);
    m_fileLog = file;
    AggiornaCaption();
    for (FinestraLog* finestra : Finestre()) {
        finestra->setTag(m_fileLog);
        finestra->setWindowTitle(m_caption);
    }
    return true;
}

QString ObjLogs::NomeFileOggi() const
{
    QString nome = m_nomeApplicazione;
    if (m_multiFile)
        nome += QLatin1Char('_') + QString::number(GiornoSettimana(QDate::currentDate()));
    return m_cartellaLog + QLatin1Char('/') + nome + QStringLiteral(".txt");
}

// A weekday file still holding another day's records starts afresh; a missing file gets its header.
// A file whose header cannot be read is left alone: records written to it are held until it can be.
void ObjLogs::PreparaFile(const QString& file) const
{
    const QDate oggi = QDate::currentDate();
    if (!QFileInfo::exists(file)) {
        ScriviIntestazione(file, m_nomeApplicazione, oggi);
        return;
    }
    if (m_multiFile && LeggiIntestazione(file, oggi) == Intestazione::Altra)
        ScriviIntestazione(file, m_nomeApplicazione, oggi);
}

void ObjLogs::AggiornaCaption()
{
    m_caption = m_nomeApplicazione + QStringLiteral(" - ") +
                QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") + m_fileLog;
}

// Writes the held records, "File log sbloccato" and the record in one append; the file is open only for it.
bool ObjLogs::Scrivi(int tipo, const QString& ora, const QString& testo)
{
    QByteArray dati;
    if (!m_sospesi.empty()) {
        for (const RecordSospeso& r : m_sospesi)
            dati += FormatoLog::RigaRecord(r.tipo, r.ora, r.testo);
        dati += FormatoLog::RigaRecord(lgmAvviso, ora, testoSbloccato);
    }
    dati += FormatoLog::RigaRecord(tipo, ora, testo);
    QFile f(m_fileLog);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const bool scritto = f.write(dati) == dati.size() && f.flush();
    f.close();
    return scritto && f.error() == QFileDevice::NoError;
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
    const std::vector<FinestraLog*> finestre = Finestre();
    if (finestre.empty())
        return tipo;
    const int icona = FinestraLog::IconaPerTipo(tipo);
    const QString suggerimento = FinestraLog::SuggerimentoPerTipo(tipo);
    tipo = icona;
    const QString ora = FormatoLog::OraRecord(QDateTime::currentDateTime());
    for (FinestraLog* finestra : finestre) {
        if (finestra->Passa(tipo))
            finestra->AggiungiRiga(ora, testo, icona, suggerimento);
    }
    AggiornaCaption();
    const QString titolo = m_nomeApplicazione + QStringLiteral(" - ") +
                           QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (FinestraLog* finestra : Finestre()) {
        finestra->setWindowTitle(m_caption);
        if (finestra->mblnMessaggiBloccanti()) {
            QMessageBox messaggio(QMessageBox::Information, titolo, testo, QMessageBox::Ok);
            messaggio.setTextFormat(Qt::PlainText);
            messaggio.exec();
        }
    }
    return tipo;
}

void ObjLogs::AggiungiRigaAvviso(const QString& testo)
{
    const QString ora = FormatoLog::OraRecord(QDateTime::currentDateTime());
    for (FinestraLog* finestra : Finestre())
        finestra->AggiungiRiga(ora, testo, lgmAvviso, FinestraLog::SuggerimentoPerTipo(lgmAvviso));
}

// The user closed a window: release it as NascondiFinestraLog does, once its close event is over.
void ObjLogs::Rilascia(FinestraLog* finestra)
{
    if (finestra == m_finestraLog)
        m_finestraLog.clear();
    else if (finestra == m_finestraSplitter)
        m_finestraSplitter.clear();
    finestra->deleteLater();
}

std::vector<FinestraLog*> ObjLogs::Finestre() const
{
    std::vector<FinestraLog*> finestre;
    if (m_finestraLog)
        finestre.push_back(m_finestraLog);
    if (m_finestraSplitter)
        finestre.push_back(m_finestraSplitter);
    return finestre;
}
