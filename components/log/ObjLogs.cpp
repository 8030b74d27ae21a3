#include "components/log/ObjLogs.h"

#include "common/Italiano.h"
#include "common/ListaTesto.h"
#include "common/Percorsi.h"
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
    // A "Logs" that is a link is refused, never followed.
    if ((!QFileInfo(cartella).isDir() && !QDir().mkpath(cartella))
        || Percorsi::CartellaReale(cartella, QStringLiteral("Logs")))
        return false;

    m_file.Chiudi();
    m_cartella = cartella;
    m_cartellaLog = cartella + QStringLiteral("/Logs");
    m_nomeApplicazione = strNomeApplicatione;
    m_multiFile = blnMultiFile;
    m_attivo = true;
    const bool riaperto = RiapriFile(m_orologio.Adesso().giorno);
    m_file.Rilascia();
    return riaperto;
}

void ObjLogs::EventoLog(const QString& LogBuffer, LogTipiEventi LogTipoEvento)
{
    const QString testo = FormatoLog::PulisciTesto(LogBuffer);
    if (!m_attivo)
        return;
    const MomentoLog adesso = m_orologio.Adesso();
    if (!VerificaFileLog(adesso.giorno))
        return;
    int tipo = static_cast<int>(LogTipoEvento);
    const QString ora = FormatoLog::OraRecord(adesso.giorno, adesso.ora);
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
    const bool attivo = m_attivo && VerificaFileLog(m_orologio.Adesso().giorno);
    m_file.Rilascia();
    return attivo;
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
bool ObjLogs::RiapriFile(const QDate& oggi)
{
    m_file.Chiudi();
    if ((!QFileInfo(m_cartella).isDir() && !QDir().mkpath(m_cartella))
        || Percorsi::CartellaReale(m_cartella, QStringLiteral("Logs"))) {
        m_attivo = false;
        return false;
    }
    m_giorno = oggi;
    m_fileLog = NomeFile(oggi);
    FileLogAperto::ControlloIntestazione controllo;
    if (m_multiFile)
        controllo = [oggi](const QByteArray& riga) { return IntestazioneDi(riga, oggi); };
    m_file.Apri(m_fileLog, FormatoLog::RigaIntestazione(oggi, m_nomeApplicazione), controllo);
    AggiornaCaption();
    for (FinestraLog* finestra : Finestre()) {
        finestra->setTag(m_fileLog);
        finestra->setWindowTitle(m_caption);
    }
    return true;
}

QString ObjLogs::NomeFile(const QDate& giorno) const
{
    QString nome = m_nomeApplicazione;
    if (m_multiFile)
        nome += QLatin1Char('_') + QString::number(GiornoSettimana(giorno));
    return m_cartellaLog + QLatin1Char('/') + nome + QStringLiteral(".txt");
}

void ObjLogs::AggiornaCaption()
{
    m_caption = m_nomeApplicazione + QStringLiteral(" - ") + m_giorno.toString(QStringLiteral("dd/MM/yyyy"))
                + QStringLiteral(" - ") + m_fileLog;
}

// Writes the held records, "File log sbloccato" and the record in one append.
bool ObjLogs::Scrivi(int tipo, const QString& ora, const QString& testo)
{
    QByteArray dati;
    if (!m_sospesi.empty()) {
        for (const RecordSospeso& r : m_sospesi)
            dati += FormatoLog::RigaRecord(r.tipo, r.ora, r.testo);
        dati += FormatoLog::RigaRecord(lgmAvviso, ora, testoSbloccato);
    }
    dati += FormatoLog::RigaRecord(tipo, ora, testo);
    return m_file.Accoda(dati);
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
