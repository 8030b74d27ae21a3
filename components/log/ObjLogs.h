#pragma once

#include "common/LogTipiEventi.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QWidget;
class FinestraLog;

// A plain-text log file per application: one record per event, records kept in memory while the file
// cannot be written, and an event per record so that the owner can forward it.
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

signals:
    void ObjLogsAventoAccodato(const QString& strLogBuffer, LogTipiEventi lgmTipoEvento);

private:
    struct RecordSospeso {
        QString testo;
        qint32 tipo;
        QString ora;
    };

    bool VerificaFileLog();
    QString NomeFileOggi() const;
    void PreparaFile(const QString& file) const;
    void AggiornaCaption();
    bool Scrivi(int tipo, const QString& ora, const QString& testo);
    void Trattieni(int tipo, const QString& ora, const QString& testo);
    int MostraRecord(int tipo, const QString& testo);
    void AggiungiRigaAvviso(const QString& testo);
    void Rilascia(FinestraLog* finestra);
    std::vector<FinestraLog*> Finestre() const;

    QString m_nomeApplicazione;
    QString m_cartellaLog;
    QString m_fileLog;
    QString m_caption;
    bool m_attivo = false;
    bool m_multiFile = false;
    std::vector<RecordSospeso> m_sospesi;
    QPointer<FinestraLog> m_finestraLog;
    QPointer<FinestraLog> m_finestraSplitter;
};
