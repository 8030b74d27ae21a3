#pragma once

#include "components/setup/ErroriUnzip.h"
#include "components/setup/SelezioneArchivio.h"
#include "platform/zip/LetturaZip.h"

#include <QObject>
#include <QString>

// The work of the installation window: finds the archive "Immagini Documenti.zip", lists it as a tree of
// folders and a table of files with the standard content ticked, follows the operator's ticks and installs
// the selection into the program folder. The window shows what its signals say and passes the operator's
// commands on; it holds no state of its own.
class Installazione : public QObject {
    Q_OBJECT
public:
    enum class Icona { Esclamazione, Errore };

    explicit Installazione(QObject* parent = nullptr);

    const QString& PercorsoApplicazione() const { return m_percorsoApplicazione; }
    // A folder that does not exist raises 76 "Impossibile trovare il percorso" with the name held now as source;
    // one trailing "/" is removed.
    void setPercorsoApplicazione(QString valore);
    const QString& NomeApplicazione() const { return m_nomeApplicazione; }
    void setNomeApplicazione(const QString& valore);

    // The window has loaded: the error texts are filled and the buttons stay off until Ricerca.
    void Carica();
    // The search that follows the load: lists the archive at once when the set-up source holds it.
    void Ricerca();
    // The folder button: the folder the search found (used once), or "" when the operator is to pick one.
    QString PrendiPercorsoTrovato();
    // Lists the archive of that folder; the tree, the table and the list change only when it opens.
    void Elenca(const QString& cartella);

    void SpuntaCartella(int nodo, bool stato);
    void SpuntaFile(int posizione, bool stato);
    void Installa();

    const SelezioneArchivio& Selezione() const { return m_selezione; }
    const ErroriUnzip& strErroriUnzip() const { return m_errori; }
    // The folder the list shows.
    const QString& CartellaMostrata() const { return m_cartellaMostrata; }
    void MostraCartella(const QString& cartella);

signals:
    void NomeApplicazioneCambiato(const QString& nome);
    void Messaggio(const QString& testo);
    void CartellaArchivio(const QString& cartella);
    // Enabled state of cmdAnnulla, cmdInstalla and the folder button.
    void Comandi(bool annulla, bool installa, bool cartella);
    // The tree, the list and the progress bar are locked while installing.
    void Bloccata(bool bloccata);
    void Occupata(bool occupata);
    void AlberoCaricato();
    void SpunteCambiate();
    void ListaCambiata(const QString& cartella);
    void Avanzamento(int valore, int massimo);
    // A message box titled NomeApplicazione; Domanda asks Yes or No (connected directly).
    void Avviso(const QString& testo, Installazione::Icona icona);
    void Domanda(const QString& testo, bool& si);
    // A complete installation: the window closes.
    void Completata();

private:
    class Lavoro;
    bool Estrai(int quanti);
    bool Copia(const QString& parola);
    void Riprendi();
    void AggiornaComandi();

    QString m_percorsoApplicazione;
    QString m_nomeApplicazione;
    QString strPercorsoTrovato;
    ErroriUnzip m_errori;
    LetturaZip m_unzip;
    SelezioneArchivio m_selezione;
    QString m_cartellaMostrata;
    bool m_occupata = false;
};
