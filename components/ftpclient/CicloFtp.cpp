/*
 * Runs one cycle of file exchange with an FTP host. Preparazione checks hours, host and
 * transaction file before any connection; Scambio logs in, settles through semaphore files whether
 * the host is free, and carries out the transactions in order; Fine logs out, or keeps the
 * connection for the next cycle. A failed FTP operation is thrown by Verifica and caught in
 * Scambio, where m_regione selects the message and whether to abort. Files travel under a name
 * with a leading "_" and get their final name once complete.
 */
#include "components/ftpclient/CicloFtp.h"

#include "common/FileDiLavoro.h"
#include "common/LogTipiEventi.h"
#include "common/MergeFile.h"
#include "common/Percorsi.h"
#include "components/ftpclient/FinestreOrarie.h"
#include "components/ftpclient/ObjFTPClientServer.h"
#include "platform/ftp/ClientFtp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString P = QStringLiteral("ControlloFileFTP> ");
const QString NomeRiepilogo = QStringLiteral("Riepilogo.txt");

// An FTP operation that failed: handled by the region of the cycle it happened in.
struct ErroreFtp {
    long numero;
    QString descrizione;
};

// Outside text in a log line: control characters become "?".
QString Pulito(QString testo)
{
    for (QChar& c : testo)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'?';
    return testo;
}

// Splits at the last separator: folder and name, the folder empty without one.
std::pair<QString, QString> Dividi(const QString& percorso, QChar separatore)
{
    const qsizetype ultimo = percorso.lastIndexOf(separatore);
    if (ultimo < 0)
        return {QString(), percorso};
    return {percorso.left(ultimo), percorso.mid(ultimo + 1)};
}

QString Remoto(const QString& cartella, const QString& nome)
{
    // An empty folder yields "/a.txt", a path from the root.
    return cartella + u'/' + nome;
}

} // namespace

// Works on the component's own FTP client, which must exist already; that is how a connection can
// last from one cycle to the next.
CicloFtp::CicloFtp(ObjFTPClientServer& componente) : m_c(componente), m_ftp(*componente.m_ftp) {}

void CicloFtp::Esegui()
{
    Log(P + QStringLiteral("Entra"), lgmInformazione);
    bool pronto = false;
    try {
        pronto = Preparazione();
    } catch (const std::exception&) {
        // before any connection: the cycle just ends
        return;
    }
    if (pronto)
        Scambio();
    // Also runs when the preparation said no or the exchange failed, since Scambio catches the FTP
    // errors itself.
    Fine();
}

// False means there is nothing to exchange now, with the reason logged; an exception ends the
// cycle without Fine.
bool CicloFtp::Preparazione()
{
    m_host = m_c.m_host;
    const FinestreOrarie finestre{m_c.m_oraInizio0, m_c.m_oraFine0, m_c.m_oraInizio1, m_c.m_oraFine1};
    const QDateTime adesso = m_c.m_orologio ? m_c.m_orologio() : QDateTime::currentDateTime();
    if (!finestre.Dentro(adesso.time())) {
        const QString testo = finestre.TestoFuoriIntervallo();
        Log(P + testo, lgmInformazione);
        Progresso(testo);
        // A connection kept from an earlier cycle is not held open outside the permitted hours.
        if (m_ftp.Stato() != 0)
            m_ftp.Logout();
        return false;
    }
    if (m_host.isEmpty()) {
        Log(P + QStringLiteral("l'indirizzo dell'host non è stato impostato"), lgmInformazione);
        return false;
    }
    if (!QFileInfo::exists(m_c.m_fileTransazioni)) {
        const QString testo = QStringLiteral("Il file '") + m_c.m_fileTransazioni + QStringLiteral("' non esiste");
        Log(P + testo, lgmAvviso);
        Progresso(testo);
        return false;
    }
    // A setting without "/" has an empty folder, and one without a name switches that semaphore
    // off in the steps that follow.
    auto dividi = [](const QString& valore) {
        const auto [cartella, nome] = Dividi(valore, u'/');
        return Semaforo{cartella.trimmed(), nome.trimmed()};
    };
    m_semaforoHost = dividi(m_c.m_fileSemaforoHost);
    m_semaforoClient = dividi(m_c.m_fileSemaforoClient);
    if (!m_semaforoClient.nome.isEmpty()) {
        // The name becomes part of a local path under Tmp, so it must not lead out of that folder.
        if (!Percorsi::NomeSemplice(m_semaforoClient.nome)) {
            Log(P + QStringLiteral("Nome del file semaforo non valido '") + Pulito(m_semaforoClient.nome) + u'\'',
                lgmErrore);
            return false;
        }
        const QString cartellaTmp = m_c.m_percorsoApplicazione + QStringLiteral("/Tmp");
        QDir().mkpath(cartellaTmp);
        m_semaforoLocale = cartellaTmp + u'/' + m_semaforoClient.nome;
        // An empty file is enough, since only its presence on the host counts. It is written
        // before connecting, so a disk failure here never leaves a session open.
        if (!Percorsi::ScriviAtomico(m_semaforoLocale, QByteArray()))
            throw std::runtime_error("semaforo locale");
    }
    return true;
}

void CicloFtp::Scambio()
{
    try {
        // Semafori needs the session that Connessione opens. When it returns false the host is
        // busy, and the transactions wait for another cycle.
        if (!Connessione() || !Semafori())
            return;
        m_regione = Regione::ConnessionePersa;
        const LetturaTransazioni lettura = LeggiTransazioni(
            m_c.m_fileTransazioni,
            m_c.m_cartellaProgramma.isEmpty() ? Percorsi::CartellaDati() : m_c.m_cartellaProgramma);
        switch (lettura.esito) {
        case LetturaTransazioni::Esito::NonApribile:
            // Thrown as an FTP error so that the catch below logs it, shows it and aborts the
            // session.
            throw ErroreFtp{75, QStringLiteral("Impossibile aprire il file '") + m_c.m_fileTransazioni + u'\''};
        case LetturaTransazioni::Esito::Vuoto: {
            const QString testo =
                QStringLiteral("Il file contenente i dati per le transazioni FTP è vuoto. Contattare la Orbalis");
            Log(P + testo, lgmAvviso);
            Messaggio(true, testo);
            return;
        }
        case LetturaTransazioni::Esito::VersioneErrata:
            Log(P + QStringLiteral("La version del file FTP è errata. Versione file: '") + Pulito(lettura.versione) +
                    QStringLiteral("'. Versione da riscontrare: '01.00.00'"),
                lgmErrore);
            Messaggio(true, QStringLiteral("Versione File FTP Errata. Contattare la Orbalis"));
            return;
        case LetturaTransazioni::Esito::Letto:
            break;
        }
        // A copy that can be changed, because Transazione may overwrite a direction.
        std::vector<TransazioneFTP> transazioni = lettura.transazioni;
        if (transazioni.empty()) {
            Log(P + QStringLiteral("Sull'host non è stato trovato nessun file di tipo documento"), lgmInformazione);
            return;
        }
        // The first FTP error leaves the loop: later transactions are not tried and Totali is
        // skipped.
        for (TransazioneFTP& t : transazioni)
            Transazione(t);
        Totali();
    } catch (const ErroreFtp& e) {
        const QString dettaglio =
            QStringLiteral("Errore: ") + QString::number(e.numero) + QStringLiteral(" - ") + Pulito(e.descrizione);
        const QString testo =
            m_regione == Regione::Connessione
                ? QStringLiteral("Impossibile connettersi a '") + m_host +
                      QStringLiteral("'. L'host potrebbe essere spento. ") + dettaglio
                : QStringLiteral("La connessione con l'host '") + m_host + QStringLiteral("' è stata persa. ") +
                      dettaglio;
        Log(P + testo, lgmAvviso);
        Progresso(testo);
        // Abort is for a session that was already open; a failed connection only gets the message.
        if (m_regione == Regione::ConnessionePersa)
            m_ftp.Abort();
    }
}

// A session still open from an earlier cycle is used as it is, without a new login. Failure shows
// as an exception, so the return value is true whenever there is one.
bool CicloFtp::Connessione()
{
    if (m_ftp.Stato() != 0) {
        m_regione = Regione::ConnessionePersa;
        return true;
    }
    m_regione = Regione::Connessione;
    const QString testo = QStringLiteral("Connessione a '") + m_host + QStringLiteral("' in corso...");
    Log(P + testo, lgmInformazione);
    Progresso(testo);
    // Login has its own timeout; Semafori switches to the one for operations, and Fine switches
    // back before the logout.
    m_ftp.setTimeout(m_c.m_timeoutConnessione);
    // Binary is the normal state for transfers; the code that wants text mode for a listing turns
    // it on and off again around it.
    m_ftp.setTestoAscii(false);
    Verifica(m_ftp.Login(m_host, m_c.m_user, m_c.m_password));
    Log(P + QStringLiteral("Connesso a '") + m_host + u'\'', lgmInformazione);
    Progresso(QStringLiteral("Connesso a '") + m_host + u'\'');
    return true;
}

// Agrees with the host on who may work. It removes a semaphore of ours left from before, gives way
// if the host's is there, puts ours up, then looks for the host's once more. True means the
// exchange may go on, with our semaphore in place if one is configured.
bool CicloFtp::Semafori()
{
    m_ftp.setTimeout(m_c.m_timeoutOperazioni);
    if (!m_semaforoClient.nome.isEmpty() && Presente(m_semaforoClient.cartella, m_semaforoClient.nome)) {
        Verifica(m_ftp.Elimina(m_semaforoClient.remoto()));
        Log(P + QStringLiteral("Trovato un file semaforo precedente sull'host '") + m_c.m_fileSemaforoClient +
                QStringLiteral("' - Rimosso"),
            lgmAvviso);
    }
    // From here a failure reads as a lost connection and brings an Abort; until now, after a fresh
    // login, it still read as a failed connection.
    m_regione = Regione::ConnessionePersa;
    if (!m_semaforoHost.nome.isEmpty() && Presente(m_semaforoHost.cartella, m_semaforoHost.nome)) {
        const QString testo = QStringLiteral("Trovato il file semaforo dell'host '") + m_c.m_fileSemaforoHost + u'\'';
        Log(P + testo, lgmInformazione);
        Progresso(testo);
        return false;
    }
    if (!m_semaforoClient.nome.isEmpty()) {
        Log(P + QStringLiteral("Invio file di stop all'host: '") + m_c.m_fileSemaforoClient +
                QStringLiteral("' in corso..."),
            lgmInformazione);
        Verifica(m_ftp.Carica(m_semaforoLocale, m_semaforoClient.remoto()));
        Log(P + QStringLiteral("Invio file di stop all'host: '") + m_c.m_fileSemaforoClient +
                QStringLiteral(" completato'"),
            lgmInformazione);
    }
    // The host may have put its file up between the first look and our upload. Without this second
    // look both sides would work at the same time.
    if (!m_semaforoHost.nome.isEmpty() && Presente(m_semaforoHost.cartella, m_semaforoHost.nome)) {
        Log(P + QStringLiteral("E' comparso il file semaforo dell'host '") + m_semaforoHost.nome + u'\'',
            lgmInformazione);
        if (!m_semaforoClient.nome.isEmpty()) {
            // Giving way includes withdrawing our file, or the host would find itself stopped by a
            // cycle that does nothing.
            Verifica(m_ftp.Elimina(m_semaforoClient.remoto()));
            Log(P + QStringLiteral("Rimosso il mio file di semaforo appena messo '") + m_semaforoClient.nome + u'\'',
                lgmInformazione);
        }
        Progresso(QStringLiteral("Trovato il file semaforo dell'host '") + m_semaforoHost.nome + u'\'');
        return false;
    }
    return true;
}

void CicloFtp::Transazione(TransazioneFTP& t)
{
    const auto [cartellaHost, nomeHost] = Dividi(t.FileHost, u'/');
    const auto [cartellaPc, nomePc] = Dividi(t.FilePc, u'/');
    if (cartellaPc.isEmpty()) {
        Messaggio(false, QStringLiteral("Il percorso Pc della transazione non è stato impostato. Controllere le "
                                        "impostazioni del servizio FTP nel pannello delle opzioni"));
        Log(P + QStringLiteral("Il percorso Pc della transazione non è stato impostato"), lgmErrore);
        // 9 matches neither direction below, so the transaction is passed over and the cycle goes
        // on with the next one.
        t.Direzione = 9;
    }
    // 0 receives and 1 sends; other values do nothing. When sending, a "*" in the PC name is
    // tested first, so a pattern wins over the special host name of the summary.
    if (t.Direzione == 0) {
        Ricevi(cartellaHost, nomeHost, cartellaPc, t.FilePc);
    } else if (t.Direzione == 1) {
        if (!QFileInfo(cartellaPc).isDir()) {
            const QString testo = QStringLiteral("Impossibile accedere alla cartella '") + cartellaPc + u'\'';
            Messaggio(false, testo);
            Log(P + testo, lgmErrore);
        } else if (nomePc.contains(u'*')) {
            InviaTutti(cartellaHost, cartellaPc, nomePc);
        } else if (nomeHost == NomeRiepilogo) {
            Riepilogo(cartellaHost, cartellaPc);
        } else {
            InviaUno(cartellaHost, nomeHost, cartellaPc, nomePc);
        }
    }
}

// Fetches the files in the host folder whose names match the pattern in nomeHost. The listing is
// filtered completely before the first transfer, so the renames done by RiceviFile cannot alter
// what is being walked.
void CicloFtp::Ricevi(const QString& cartellaHost, const QString& nomeHost, const QString& cartellaPc,
                      const QString& filePc)
{
    if (!QFileInfo(cartellaPc).isDir() && !QDir().mkpath(cartellaPc)) {
        const QString testo = QStringLiteral("Impossibile creare la cartella '") + filePc + u'\'';
        Messaggio(false, testo);
        Log(P + testo, lgmErrore);
        return;
    }
    m_ftp.setTestoAscii(true);
    const EsitoFtp elenco = Verifica(m_ftp.Elenca(cartellaHost));
    m_ftp.setTestoAscii(false);
    // The expression covers the whole name: "*.txt" takes "a.txt" but not "a.txt.bak".
    const QRegularExpression schema(QRegularExpression::wildcardToRegularExpression(nomeHost));
    QStringList nomi;
    const QString prefisso = cartellaHost + u'/';
    for (QString voce : elenco.nomi) {
        // some hosts name the listed files with the folder asked for
        if (!cartellaHost.isEmpty() && voce.startsWith(prefisso))
            voce = voce.mid(prefisso.size());
        // Some listings report an empty result as a line of text, so an entry containing "not
        // found" is dropped; a file with those words in its name is dropped as well.
        if (voce.contains(QLatin1String("not found")) || !schema.match(voce).hasMatch())
            continue;
        // a name from the host must stay a plain name inside the PC folder
        if (!Percorsi::NomeSemplice(voce)) {
            Log(P + QStringLiteral("Nome di file non valido sull'host '") + Pulito(voce) + QStringLiteral("' - Ignorato"),
                lgmAvviso);
            continue;
        }
        nomi << voce;
    }
    for (const QString& nome : nomi)
        RiceviFile(cartellaHost, nome, cartellaPc, static_cast<int>(elenco.nomi.size()));
}

// Moves one file from host to PC. "a.txt" becomes "_a.txt" on the host, is downloaded as "a.txt_",
// gets its local name and only then is deleted on the host, so a complete copy exists at each
// step.
void CicloFtp::RiceviFile(const QString& cartellaHost, const QString& nome, const QString& cartellaPc, int voci)
{
    const qint16 massimo = static_cast<qint16>(voci);
    const QString inCorso = QStringLiteral("Recupero file '") + nome + QStringLiteral("' dall' host in corso...");
    Progresso(inCorso, massimo, m_ricevuti);
    Log(P + inCorso, lgmInformazione);
    const QString remoto = Remoto(cartellaHost, nome);
    const QString temporaneo = Remoto(cartellaHost, u'_' + nome);
    const QString locale = cartellaPc + u'/' + nome;
    const QString localeTemporaneo = locale + u'_';
    Verifica(m_ftp.Rinomina(remoto, temporaneo));
    const EsitoFtp scaricato = m_ftp.Scarica(temporaneo, localeTemporaneo);
    if (!scaricato) {
        // The partial download is removed first, because Verifica throws and nothing after it
        // would run.
        QFile::remove(localeTemporaneo);
        Verifica(scaricato);
    }
    // the local name is settled before the host copy goes
    const QString consegna = FileDiLavoro::Consegna(localeTemporaneo, locale);
    // An empty text means delivered; otherwise it holds the reason.
    if (!consegna.isEmpty()) {
        QFile::remove(localeTemporaneo);
        Log(P + QStringLiteral("Recupero file '") + nome + QStringLiteral("' non completato: ") + consegna +
                QStringLiteral(". Il file resta sull'host"),
            lgmErrore);
        // The file gets its old name back so that a later cycle finds it again. This is a local
        // problem, so the method returns and the remaining files are still tried.
        Verifica(m_ftp.Rinomina(temporaneo, remoto));
        return;
    }
    Verifica(m_ftp.Elimina(temporaneo));
    ++m_ricevuti;
    const QString fatto = QStringLiteral("Recupero file '") + nome + QStringLiteral("' dall' host completato");
    Log(P + fatto, lgmInformazione);
    Progresso(fatto, massimo, m_ricevuti);
}

// Sends the files that match the pattern and deletes each one locally after its upload. The host
// name is the local name, so the name part of the transaction's host path plays no role here.
void CicloFtp::InviaTutti(const QString& cartellaHost, const QString& cartellaPc, const QString& schema)
{
    // listed once: a file that cannot be deleted is sent once a cycle, not forever
    const QStringList file =
        QDir(cartellaPc).entryList({schema}, QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& f : file) {
        const QString inCorso = QStringLiteral("Invio file '") + f + QStringLiteral("' all' host in corso...");
        Progresso(inCorso);
        Log(P + inCorso, lgmInformazione);
        const QString locale = cartellaPc + u'/' + f;
        Verifica(m_ftp.Carica(locale, Remoto(cartellaHost, u'_' + f)));
        // The final name appears only after a complete upload, so a host that looks for "a.txt"
        // never picks up half a file.
        Verifica(m_ftp.Rinomina(Remoto(cartellaHost, u'_' + f), Remoto(cartellaHost, f)));
        // Reached only if upload and rename both succeeded, since either failure throws. A file
        // that cannot be deleted still counts as sent and goes out again next cycle.
        if (!QFile::remove(locale))
            Log(P + QStringLiteral("Impossibile eliminare il file '") + locale + u'\'', lgmErrore);
        ++m_inviati;
        const QString fatto = QStringLiteral("Invio file '") + f + QStringLiteral("' all' host completato");
        Log(P + fatto, lgmInformazione);
        Progresso(fatto, 1, 1);
    }
}

// Sends one named file, which may get another name on the host. Unlike InviaTutti it leaves the
// local file in place, so the file goes out again in each cycle that has this transaction.
void CicloFtp::InviaUno(const QString& cartellaHost, const QString& nomeHost, const QString& cartellaPc,
                        const QString& nomePc)
{
    const QString locale = cartellaPc + u'/' + nomePc;
    const QFileInfo info(locale);
    // Tested before isFile, which follows a link and would accept its target.
    if (info.isSymLink()) {
        Log(P + QStringLiteral("Il file '") + locale + QStringLiteral("' è un collegamento: non inviato"), lgmAvviso);
        return;
    }
    // A missing file is not an error: there is simply nothing to send this time.
    if (!info.isFile())
        return;
    const QString inCorso = QStringLiteral("Invio file '") + nomePc + QStringLiteral("' all' host in corso...");
    Progresso(inCorso);
    Log(P + inCorso, lgmInformazione);
    Verifica(m_ftp.Carica(locale, Remoto(cartellaHost, u'_' + nomeHost)));
    Verifica(m_ftp.Rinomina(Remoto(cartellaHost, u'_' + nomeHost), Remoto(cartellaHost, nomeHost)));
    ++m_inviati;
    const QString fatto = QStringLiteral("Invio file '") + nomePc + QStringLiteral("' all' host completato");
    Log(P + fatto, lgmInformazione);
    Progresso(fatto, 1, 1);
}

// Sends a summary that grows until the host takes it. New data is merged into the local
// FTPRiepilogo.txt, and the whole collection is uploaded again as Riepilogo.txt.
void CicloFtp::Riepilogo(const QString& cartellaHost, const QString& cartellaPc)
{
    const QString raccolta = cartellaPc + QStringLiteral("/FTP") + NomeRiepilogo;
    m_ftp.setTestoAscii(true);
    const bool presente = Presente(cartellaHost, NomeRiepilogo);
    m_ftp.setTestoAscii(false);
    // If the host has the summary under neither its final nor its "_" name, it has taken the last
    // one. The local collection is then dropped, or its data would be sent twice.
    if (!presente && !Presente(cartellaHost, u'_' + NomeRiepilogo) && QFileInfo::exists(raccolta))
        QFile::remove(raccolta);

    QString nome;
    // A slot hands the file name back through the argument, so it must run before emit returns; a
    // queued connection would leave the name empty and end the method here.
    emit m_c.FTPClientGeneraFileRiepilogo(nome);
    if (nome.isEmpty())
        return;
    const QString nuovo = cartellaPc + u'/' + nome;
    // The name comes from outside this class, so it must be a plain one and lie in the PC folder.
    if (!Percorsi::NomeSemplice(nome) || !QFileInfo(nuovo).isFile()) {
        Log(QStringLiteral("Impossibile trovare il file '") + Pulito(nuovo) + u'\'', lgmErrore);
        return;
    }
    switch (MergeFile(nuovo, raccolta)) {
    case EsitoMergeFile::Unito:
        // Once merged, the new file has to go, or its contents could be merged a second time.
        if (!QFile::remove(nuovo))
            Log(P + QStringLiteral("Impossibile eliminare il file '") + nuovo + u'\'', lgmErrore);
        break;
    case EsitoMergeFile::Errore:
        // the summary stays for the next cycle
        Log(MessaggioErroreMergeFile(raccolta), lgmErrore);
        return;
    // With no new file to merge, the collection as it stands is still sent.
    case EsitoMergeFile::OrigineAssente:
        break;
    }
    if (!QFileInfo::exists(raccolta)) {
        Log(QStringLiteral("Impossibile trovare il file '") + raccolta + u'\'', lgmErrore);
        return;
    }
    Log(P + QStringLiteral("Invio file 'FTPRiepilogo.txt' all' host in corso..."), lgmInformazione);
    // The local collection stays after the upload, so that the next cycle can add to it if the
    // host has not taken it yet.
    Verifica(m_ftp.Carica(raccolta, Remoto(cartellaHost, u'_' + NomeRiepilogo)));
    Verifica(m_ftp.Rinomina(Remoto(cartellaHost, u'_' + NomeRiepilogo), Remoto(cartellaHost, NomeRiepilogo)));
    ++m_inviati;
    Log(P + QStringLiteral("Invio file 'Riepilogo.txt' all' host completato"), lgmInformazione);
}

// Reached only when the transaction loop ended without an FTP error. Removing our semaphore tells
// the host that it may work again.
void CicloFtp::Totali()
{
    if (!m_semaforoClient.nome.isEmpty()) {
        Verifica(m_ftp.Elimina(m_semaforoClient.remoto()));
        Log(P + QStringLiteral("Rimosso il mio file di semaforo '") + m_c.m_fileSemaforoClient + u'\'', lgmInformazione);
    }
    const QString conteggi = QStringLiteral("'. File ricevuti: '") + QString::number(m_ricevuti) +
                             QStringLiteral("'. File inviati: '") + QString::number(m_inviati) + u'\'';
    // The text states how the cycle will end; the logout itself comes later, in Fine.
    Progresso((m_c.m_connessioneViva ? QStringLiteral("Connesso a '") : QStringLiteral("Disconnesso da '")) + m_host +
                  conteggi,
              1, 1);
}

void CicloFtp::Fine()
{
    // A connection kept alive is found by Connessione in the next cycle, which then skips the
    // login.
    if (m_c.m_connessioneViva) {
        Log(P + QStringLiteral("Connesso a '") + m_host + u'\'', lgmInformazione);
    } else {
        m_ftp.setTimeout(m_c.m_timeoutConnessione);
        m_ftp.Logout();
        Log(P + QStringLiteral("Disconnesso da '") + m_host + u'\'', lgmInformazione);
    }
    // only this cycle's own semaphore: the folder may hold other files
    if (!m_semaforoLocale.isEmpty())
        QFile::remove(m_semaforoLocale);
    Log(P + QStringLiteral("Esce"), lgmInformazione);
}

// Looks for the exact name in the folder's listing, so case counts. A listing that fails throws
// and is not mistaken for an absent file.
bool CicloFtp::Presente(const QString& cartella, const QString& nome)
{
    const EsitoFtp elenco = Verifica(m_ftp.Elenca(cartella));
    return elenco.nomi.contains(nome);
}

// Hands a good result back, so a call can be wrapped and its value still used. A failed one
// becomes an ErroreFtp, which is caught in Scambio; calls from outside it would let the exception
// escape.
EsitoFtp CicloFtp::Verifica(EsitoFtp esito)
{
    if (!esito)
        throw ErroreFtp{esito.numero, esito.descrizione};
    return esito;
}

void CicloFtp::Progresso(const QString& testo, qint16 massimo, qint16 corrente)
{
    qint16 valore = corrente;
    emit m_c.FTPClientServerProgress(testo, 0, massimo, valore);
}

void CicloFtp::Log(const QString& testo, int tipo)
{
    m_c.Log(testo, tipo);
}

void CicloFtp::Messaggio(bool errore, const QString& testo)
{
    // The message callback is optional; without one only the log carries the text.
    if (m_c.m_messaggio)
        m_c.m_messaggio(errore, testo);
}
