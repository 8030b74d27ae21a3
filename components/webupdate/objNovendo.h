#pragma once

#include "common/LogTipiEventi.h"
#include "components/webupdate/CartelleNovarel.h"
#include "components/webupdate/ImpostazioniNovendo.h"
#include "components/webupdate/enmNovendoStatus.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class ClientHttp;
class ObjLogs;
class objTimer;

// The web update: asks the update server for its manifest, downloads a newer updater and the customer's newer
// page-format package, proves them (the manifest's signature first, then each file's checksum and signed
// SHA-256) and leaves them in "Nuovo", where the console's next start installs them. A run shows its progress
// window while it lasts; its steps are driven by a timer, its transfers run on a worker thread.
class objNovendo : public QObject {
    Q_OBJECT
public:
    explicit objNovendo(QObject* parent = nullptr);   // the component's settings
    explicit objNovendo(ImpostazioniNovendo impostazioni, QObject* parent = nullptr);
    ~objNovendo() override;

    // 440 "Server già inizializzato" on a second call, 76 "Impossibile trovare il percorso" for a missing folder,
    // both with the source "Novendo".
    void Inizializza(const QString& PercorsoDiLavoroApplizazione, const QString& NomeApplicazione, const QString& SiglaCliente);
    bool Inizializzato() const { return m_inizializzato; }
    enmNovendoStatus Status() const { return m_status; }
    bool Annulla() const { return m_annulla; }
    // Ends the run under way (its transfer aborted, the worker joined) and closes the window and the log.
    void Termina();
    QVariant CheckUpdate();
    QString GetStatusDesc();

signals:
    // What the progress window shows.
    void StatoDownload(const QString& descrizione);
    void Download(const QString& testo);
    void AvanzamentoDownload(int massimo, int valore);
    void AvanzamentoAggiornamento(int valore);
    void AnnullaAbilitato(bool abilitato);

public:
    // For a program with windows, every web update shows its progress window from its start to its end
    // (windows/objNovendoFinestra.cpp).
    static void InstallaFinestre();

private:
    void MostraFinestra();
    void RichiestaAnnullamento();

    void setStatus(enmNovendoStatus valore);
    void objTimer_TimerEvent();
    void Passo();
    void objTimerVerificaDownload_TimerEvent();
    void objHttp_Fine(long codice);
    void objHttp_Error(int numero, const QString& descrizione);
    void objHttp_Progress(qint64 ricevuti, qint64 totale);

    int ScaricoAggiornamenti();
    QString ProvaManifesto();
    bool VerificaCheckSum(int decisione);
    bool VerificaFile(const QString& nomeServer, const QString& chiaveCheckSum, const QString& nome, int passo);
    void SpostaInNuovo();
    void Richiedi(const QStringList& nomiServer, const QString& sonda = QString());
    QString ProblemaAvvio() const;
    void Log(const QString& testo, LogTipiEventi tipo = lgmInformazione);

    ImpostazioniNovendo m_impostazioni;
    std::unique_ptr<ClientHttp> m_http;
    std::unique_ptr<objTimer> m_timer;
    std::unique_ptr<objTimer> m_timerVerificaDownload;
    std::unique_ptr<ObjLogs> m_log;
    QPointer<QObject> m_finestra;

    bool m_inizializzato = false;
    enmNovendoStatus m_status = vlwusPronto;
    bool m_annulla = false;
    bool m_pblnAnnulla = false;
    QString m_cartella;
    QString m_sigla;
    QString m_nomeApplicazione;
    std::optional<CartelleNovarel> m_cartelle;
    QString m_problemaCartelle;
    int m_sonde = 0;
    // This run's proved manifest and signature, and what of its downloads passed their checks.
    QByteArray m_manifesto;
    QByteArray m_firma;
    bool m_aggiornatoreProvato = false;
    bool m_pacchettoProvato = false;
};
