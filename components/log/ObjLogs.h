#pragma once

#include "common/LogTipiEventi.h"
#include "components/log/FileLogAperto.h"
#include "components/log/OrologioLog.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QWidget;

// A plain-text log file per application: one record per event, records kept in memory while the file
// cannot be written, and an event per record so that the owner can forward it. Its windows watch it through
// its signals; the members that show and hide them are the windows' own (windows/ObjLogsFinestre.cpp).
class ObjLogs : public QObject {
    Q_OBJECT
public:
    explicit ObjLogs(QObject* parent = nullptr);
    ~ObjLogs() override;

    QString Versione() const;

    bool InizializzaLog(const QString& strNomeApplicatione, const QString& strPercorsoLog, bool blnMultiFile);
    void EventoLog(const QString& LogBuffer, LogTipiEventi LogTipoEvento);

    QString PercorsoLog();
    QString FileLog();
    bool LogAttivo();

    QWidget* VisualizzaFinestraLog(bool MostraFinestra, bool FinestraSplitter);
    void NascondiFinestraLog(bool FinestraSplitter);
    void RefreshLog();

    void TerminaLog();

    // The clock the records read (tests give their own).
    void setOrologio(OrologioLog::Sorgente sorgente) { m_orologio.setSorgente(std::move(sorgente)); }

    // While a group is open the records are shown and announced one by one as always, but written to the file
    // together, in their order, RecordPerGruppo at a time and when the last open group closes (and before that
    // when the day changes or the file name, the folder or a window is asked for): one append for a burst of
    // records instead of one each.
    class Gruppo {
    public:
        explicit Gruppo(ObjLogs* log);
        ~Gruppo();
        Gruppo(const Gruppo&) = delete;
        Gruppo& operator=(const Gruppo&) = delete;

    private:
        QPointer<ObjLogs> m_log;
    };
    static constexpr size_t RecordPerGruppo = 64;

signals:
    void ObjLogsAventoAccodato(const QString& strLogBuffer, LogTipiEventi lgmTipoEvento);

    // What the open windows show, in this order for each record: the record to list (the filter is each
    // window's), then the caption with the record's text and the title of a blocking message.
    void RigaLog(const QString& ora, const QString& testo, int tipo);
    void RecordLogMostrato(const QString& caption, const QString& titoloMessaggio, const QString& testo);
    // "File log bloccato" and "File log sbloccato", listed by every window whatever its filter.
    void RigaAvvisoLog(const QString& ora, const QString& testo);
    // The re-open step: the caption and the file that the windows take as title and tag.
    void FileLogRiaperto(const QString& caption, const QString& file);
    void RidisegnoLog();

private:
    struct RecordSospeso {
        QString testo;
        qint32 tipo;
        QString ora;
    };

    bool VerificaFileLog(const QDate& oggi);
    bool RiapriFile(const QDate& oggi, bool perScrivere = true);
    QString TestoOra(const MomentoLog& adesso);
    QString NomeFile(const QDate& giorno) const;
    QString Caption() const;
    void Scrivi(const std::vector<RecordSospeso>& record);
    void ScriviGruppo();
    void Trattieni(int tipo, const QString& ora, const QString& testo);
    int MostraRecord(int tipo, const QString& testo);
    void AggiungiRigaAvviso(const QString& testo);
    void Rilascia(QObject* finestra);
    bool FinestreAperte() const { return m_finestraLog || m_finestraSplitter; }

    QString m_nomeApplicazione;
    QString m_cartella;
    QString m_cartellaLog;
    QString m_fileLog;
    bool m_attivo = false;
    bool m_multiFile = false;
    // The day the file name and its header were checked for, and the file open for it.
    QDate m_giorno;
    FileLogAperto m_file;
    OrologioLog m_orologio;
    QDate m_giornoOra;
    int m_secondoOra = -1;
    QString m_testoOra;
    std::vector<RecordSospeso> m_sospesi;
    int m_gruppiAperti = 0;
    std::vector<RecordSospeso> m_gruppo;
    // The stand-alone and the splitter window, while they exist.
    QPointer<QObject> m_finestraLog;
    QPointer<QObject> m_finestraSplitter;
};
