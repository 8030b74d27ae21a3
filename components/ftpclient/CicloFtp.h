/*
 * Runs one cycle as a chain of private steps on a component and an FTP client held by reference,
 * so both must outlive it. The split semaphore paths, the current region and the two file counts
 * are members because the steps share them during the cycle.
 */
#pragma once

#include "components/ftpclient/TransazioniFtp.h"

#include <QString>

class ClientFtp;
class ObjFTPClientServer;
struct EsitoFtp;

// One exchange cycle of the FTP client component, from the time windows to the log-out.
class CicloFtp {
public:
    explicit CicloFtp(ObjFTPClientServer& componente);
    void Esegui();

private:
    // A semaphore path split at its last "/".
    struct Semaforo {
        QString cartella;
        QString nome;
        // Without a folder the name stands alone: joining it anyway would turn "host.sem" into
        // "/host.sem", a path from the root. With folder "sem" the result is "sem/host.sem".
        QString remoto() const { return cartella.isEmpty() ? nome : cartella + u'/' + nome; }
    };
    enum class Regione { Connessione, ConnessionePersa };

    bool Preparazione();
    void Scambio();
    bool Connessione();
    bool Semafori();
    void Transazione(TransazioneFTP& t);
    void Ricevi(const QString& cartellaHost, const QString& nomeHost, const QString& cartellaPc, const QString& filePc);
    void RiceviFile(const QString& cartellaHost, const QString& nome, const QString& cartellaPc, int voci);
    void InviaTutti(const QString& cartellaHost, const QString& cartellaPc, const QString& schema);
    void InviaUno(const QString& cartellaHost, const QString& nomeHost, const QString& cartellaPc, const QString& nomePc);
    void Riepilogo(const QString& cartellaHost, const QString& cartellaPc);
    void Totali();
    void Fine();

    bool Presente(const QString& cartella, const QString& nome);
    EsitoFtp Verifica(EsitoFtp esito);
    void Progresso(const QString& testo, qint16 massimo = 1, qint16 corrente = 0);
    void Log(const QString& testo, int tipo);
    void Messaggio(bool errore, const QString& testo);

    ObjFTPClientServer& m_c;
    ClientFtp& m_ftp;
    QString m_host;
    Semaforo m_semaforoHost;
    Semaforo m_semaforoClient;
    QString m_semaforoLocale;
    Regione m_regione = Regione::Connessione;
    // Both counts are signed 16-bit, like the figures Progresso takes, so they are limited to
    // 32767.
    qint16 m_ricevuti = 0;
    qint16 m_inviati = 0;
};
