/*
 * Serves one FTP client from greeting to close. Received bytes gather in a buffer, Riprendi cuts
 * them into lines, Esegui splits verb from argument and Comando picks the handler, which answers
 * through Rispondi. While a transfer runs or a refused login is being delayed, further commands
 * wait in the buffer until Riprendi is called again. LIST, NLST, RETR and STOR need a data channel
 * prepared by PASV, EPSV, PORT or EPRT, and its end arrives in FineTrasferimento. Client paths are
 * resolved by Percorso before they touch the disk, and Chiudi releases everything once.
 */
#include "platform/ftp/SessioneServerFtp.h"

#include "common/FileDiLavoro.h"
#include "common/Percorsi.h"
#include "platform/ftp/AccessiFallitiFtp.h"
#include "platform/ftp/CanaleDatiFtp.h"
#include "platform/ftp/ElencoFtp.h"
#include "platform/ftp/LogDart.h"
#include "platform/ftp/RadiceFtp.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

#include <cerrno>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// In bytes, without the LF; it also bounds a line whose LF has not arrived yet.
constexpr qsizetype RigaMassima = 4096;

// Compares without an early exit, so the time taken tells nothing of where two texts differ.
bool Uguali(const QString& a, const QString& b)
{
    // The digests are 32 bytes each whatever the length of the texts, so the loop below runs the
    // same number of rounds for "ab" against "abc" as for two equal texts.
    const QByteArray ha = QCryptographicHash::hash(a.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray hb = QCryptographicHash::hash(b.toUtf8(), QCryptographicHash::Sha256);
    unsigned char differenza = 0;
    for (qsizetype i = 0; i < ha.size(); ++i)
        differenza |= static_cast<unsigned char>(ha[i] ^ hb[i]);
    return differenza == 0;
}

// A clock given in the settings replaces the system's; both count milliseconds.
qint64 Adesso(const ValoriServerFtp& valori)
{
    return valori.orologio ? valori.orologio() : QDateTime::currentMSecsSinceEpoch();
}

} // namespace

// Takes over an already connected socket, which becomes its child. m_indirizzo is computed from
// m_peer, and members are initialised in the order the class declares them, so m_peer has to be
// declared first.
SessioneServerFtp::SessioneServerFtp(QTcpSocket* controllo, QString id, const ImpostazioniServerFtp& impostazioni,
                                     LogDart& log, AccessiFallitiFtp& accessi, QObject* parent)
    : QObject(parent),
      m_controllo(controllo),
      m_id(std::move(id)),
      m_impostazioni(impostazioni),
      m_log(log),
      m_accessi(accessi),
      m_peer(controllo->peerAddress()),
      m_indirizzo(AccessiFallitiFtp::Chiave(m_peer)),
      m_estremi(static_cast<int>(controllo->socketDescriptor())),
      m_inattivita(impostazioni.Valore(&ValoriServerFtp::inattivitaMs),
                   [this] {
                       // The control connection is silent during a long transfer; that is not
                       // idleness, so the wait starts over instead of closing the session.
                       if (m_trasferimento)
                           return m_inattivita.Avvia();
                       Rispondi(421, QStringLiteral("Tempo di inattività scaduto"));
                       Chiudi();
                   }),
      m_ritardo(new QTimer(this)),
      m_tempoLogin(new QTimer(this))
{
    m_controllo->setParent(this);
    m_controllo->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const ValoriServerFtp valori = m_impostazioni.Copia();
    m_tempoLogin->setSingleShot(true);
    // Runs from the greeting and is not restarted by commands; only a successful login or the
    // close stops it. The limit is in milliseconds, so 30000 is reported as 30 seconds.
    connect(m_tempoLogin, &QTimer::timeout, this, [this, secondi = valori.regole.tempoLoginMs / 1000.0] {
        Rifiuta(QStringLiteral("accesso non eseguito entro %1 secondi da %2").arg(secondi).arg(m_indirizzo));
        Respingi(QStringLiteral("Tempo per l'accesso scaduto"));
    });
    m_tempoLogin->start(valori.regole.tempoLoginMs);
    m_ritardo->setSingleShot(true);
    // The 530 for a wrong password is sent from here, after the delay Pass has set. Pass has
    // already counted the attempt, so the third failure gets its answer and then the close;
    // otherwise the commands that arrived meanwhile are taken up.
    connect(m_ritardo, &QTimer::timeout, this, [this] {
        m_sospesa = false;
        Rispondi(530, QStringLiteral("Nome utente o password errati"));
        if (m_tentativi >= 3) {
            Chiudi();
            return;
        }
        Riprendi();
    });
    connect(m_controllo, &QTcpSocket::readyRead, this, &SessioneServerFtp::Leggi);
    connect(m_controllo, &QTcpSocket::disconnected, this, &SessioneServerFtp::Chiudi);
    Traccia(QStringLiteral("Connessione da ") + m_peer.toString());
    Rispondi(220, valori.benvenuto.isEmpty() ? QStringLiteral("Server FTP pronto") : valori.benvenuto);
    m_inattivita.Avvia();
}

// For a session destroyed without Chiudi: an unfinished upload must not leave its work file
// behind. After Chiudi both members are already reset and nothing is done here.
SessioneServerFtp::~SessioneServerFtp()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_lavoro.isEmpty())
        QFile::remove(m_lavoro);
}

void SessioneServerFtp::Chiudi()
{
    // Several paths lead here, among them QUIT, the timers and the socket's own disconnection; the
    // flag makes the release and Terminata happen only once.
    if (m_chiusa)
        return;
    m_chiusa = true;
    // The channel goes first because it may have been handed m_fd to write to.
    ChiudiCanale();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_lavoro.isEmpty())
        QFile::remove(m_lavoro);
    m_lavoro.clear();
    m_trasferimento = false;
    m_inattivita.Ferma();
    m_ritardo->stop();
    m_tempoLogin->stop();
    // the socket outlives the session until its last reply is out
    m_controllo->disconnect(this);
    m_controllo->setParent(nullptr);
    // A socket already disconnected will not emit the signal again, so waiting for it would leak
    // the object.
    if (m_controllo->state() == QAbstractSocket::UnconnectedState) {
        m_controllo->deleteLater();
    } else {
        connect(m_controllo, &QTcpSocket::disconnected, m_controllo, &QObject::deleteLater);
        m_controllo->disconnectFromHost();
    }
    Traccia(QStringLiteral("Sessione chiusa"));
    emit Terminata(this);
}

void SessioneServerFtp::Respingi(const QString& testo)
{
    if (m_chiusa)
        return;
    Rispondi(421, testo);
    Chiudi();
}

// Only logs and announces the refusal; replying and closing are left to the caller.
void SessioneServerFtp::Rifiuta(const QString& motivo)
{
    Traccia(QStringLiteral("Rifiuto: ") + motivo);
    emit Rifiuto(m_indirizzo, motivo);
}

void SessioneServerFtp::Leggi()
{
    // ChiudiCanale parks a finished channel here because it runs inside that channel's own signal,
    // where deleting it outright is not possible. This slot is called by the control socket, so it
    // can be freed at once.
    delete m_concluso;
    m_concluso = nullptr;
    m_buffer += m_controllo->readAll();
    Riprendi();
}

void SessioneServerFtp::Riprendi()
{
    // The flags are tested again before each line, since the previous command may have set one. If
    // RETR a.txt and NOOP arrive together, the NOOP stays in the buffer until the transfer has
    // ended, which keeps the replies in the order of the commands.
    while (!m_chiusa && !m_sospesa && !m_trasferimento) {
        const qsizetype fine = m_buffer.indexOf('\n');
        // A line of 4096 bytes passes. With 5000 bytes and no LF, fine is -1 and the second test
        // stops a line that would keep growing.
        if (fine > RigaMassima || (fine < 0 && m_buffer.size() > RigaMassima)) {
            m_buffer.clear();
            Rispondi(500, QStringLiteral("Riga di comando troppo lunga"));
            Chiudi();
            return;
        }
        if (fine < 0)
            return;
        const QByteArray riga = m_buffer.left(fine);
        // Removed before it is run: a command that led back into Riprendi would otherwise find the
        // same line again.
        m_buffer.remove(0, fine + 1);
        Esegui(riga);
    }
}

void SessioneServerFtp::Esegui(const QByteArray& grezza)
{
    // before the login only the time limit counts
    if (m_autenticato)
        m_inattivita.Avvia();
    QByteArray riga = grezza;
    // A line ended by LF alone is accepted too.
    if (riga.endsWith('\r'))
        riga.chop(1);
    const QString testo = QString::fromUtf8(riga);
    const qsizetype spazio = testo.indexOf(u' ');
    const QString verbo = (spazio < 0 ? testo : testo.left(spazio)).toUpper();
    // Only the first space separates, so STOR a b.txt gives the name "a b.txt".
    const QString argomento = spazio < 0 ? QString() : testo.mid(spazio + 1);
    // The verb is already in upper case, so "pass segreta" is masked as well.
    Traccia(QStringLiteral("> ") + (verbo == QLatin1String("PASS") ? QStringLiteral("PASS ****") : testo));
    Comando(verbo, argomento);
}

// The order of the checks decides the reply: the commands above the list work without a login, an
// unlisted verb gets 502 whether or not the client is logged in, and a listed one gets 530 until
// it is.
void SessioneServerFtp::Comando(const QString& verbo, const QString& argomento)
{
    if (verbo == QLatin1String("USER"))
        return User(argomento);
    if (verbo == QLatin1String("PASS"))
        return Pass(argomento);
    if (verbo == QLatin1String("QUIT")) {
        emit Logout(m_id);
        const QString congedo = m_impostazioni.Copia().congedo;
        Rispondi(221, congedo.isEmpty() ? QStringLiteral("Arrivederci") : congedo);
        Chiudi();
        return;
    }
    if (verbo == QLatin1String("NOOP"))
        return Rispondi(200, QStringLiteral("NOOP eseguito"));
    if (verbo == QLatin1String("SYST")) {
        const QString nome = m_impostazioni.Copia().nomeSistema;
        return Rispondi(215, nome.isEmpty() ? QStringLiteral("UNIX Type: L8") : nome);
    }
    if (verbo == QLatin1String("FEAT")) {
        // Sent through Invia because Rispondi would turn the line breaks of this multi-line reply
        // into spaces.
        static const QByteArray caratteristiche = "211-Estensioni:\r\n EPRT\r\n EPSV\r\n PASV\r\n SIZE\r\n UTF8\r\n211 Fine\r\n";
        Invia(caratteristiche);
        Traccia(QStringLiteral("< 211 Estensioni"));
        return;
    }
    // A new command needs both an entry here and a branch below; a listed verb without a branch
    // would end up in Size.
    static const QStringList noti = {
        QStringLiteral("PWD"),  QStringLiteral("CWD"),  QStringLiteral("CDUP"), QStringLiteral("TYPE"),
        QStringLiteral("MODE"), QStringLiteral("STRU"), QStringLiteral("PASV"), QStringLiteral("EPSV"),
        QStringLiteral("PORT"), QStringLiteral("EPRT"), QStringLiteral("LIST"), QStringLiteral("NLST"),
        QStringLiteral("RETR"), QStringLiteral("STOR"), QStringLiteral("DELE"), QStringLiteral("RNFR"),
        QStringLiteral("RNTO"), QStringLiteral("SIZE"), QStringLiteral("OPTS")};
    if (!noti.contains(verbo))
        return Rispondi(502, QStringLiteral("Comando non implementato"));
    if (!m_autenticato)
        return Rispondi(530, QStringLiteral("Autenticazione richiesta"));
    if (verbo == QLatin1String("PWD")) {
        // Works on a copy, as replace changes the string in place. Quotes inside the path are
        // doubled: a"b is sent as a""b, so the client can tell where the path ends.
        QString cartella = m_cartella;
        return Rispondi(257, u'"' + cartella.replace(u'"', QStringLiteral("\"\"")) + QStringLiteral("\" è la cartella corrente"));
    }
    if (verbo == QLatin1String("CWD"))
        return Cwd(argomento);
    if (verbo == QLatin1String("CDUP"))
        return Cwd(QStringLiteral(".."));
    if (verbo == QLatin1String("TYPE")) {
        static const QRegularExpression tipi(QStringLiteral("^(A|A N|I|L 8)$"), QRegularExpression::CaseInsensitiveOption);
        // TYPE A keeps the bytes as they arrive: CR LF stays CR LF, a lone LF stays a lone LF
        return tipi.match(argomento).hasMatch() ? Rispondi(200, QStringLiteral("Tipo impostato"))
                                                : Rispondi(504, QStringLiteral("Tipo non supportato"));
    }
    if (verbo == QLatin1String("MODE"))
        return argomento.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0
                   ? Rispondi(200, QStringLiteral("Modo impostato"))
                   : Rispondi(504, QStringLiteral("Modo non supportato"));
    if (verbo == QLatin1String("STRU"))
        return argomento.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0
                   ? Rispondi(200, QStringLiteral("Struttura impostata"))
                   : Rispondi(504, QStringLiteral("Struttura non supportata"));
    if (verbo == QLatin1String("OPTS"))
        return argomento.compare(QLatin1String("UTF8 ON"), Qt::CaseInsensitive) == 0
                   ? Rispondi(200, QStringLiteral("UTF8 attivo"))
                   : Rispondi(501, QStringLiteral("Opzione non supportata"));
    if (verbo == QLatin1String("PASV") || verbo == QLatin1String("EPSV"))
        return Passivo(verbo == QLatin1String("EPSV"));
    if (verbo == QLatin1String("PORT") || verbo == QLatin1String("EPRT"))
        return Attivo(verbo == QLatin1String("EPRT"), argomento);
    if (verbo == QLatin1String("LIST") || verbo == QLatin1String("NLST"))
        return Elenca(verbo == QLatin1String("LIST"), argomento);
    if (verbo == QLatin1String("RETR"))
        return Retr(argomento);
    if (verbo == QLatin1String("STOR"))
        return Stor(argomento);
    if (verbo == QLatin1String("DELE"))
        return Dele(argomento);
    if (verbo == QLatin1String("RNFR"))
        return Rnfr(argomento);
    if (verbo == QLatin1String("RNTO"))
        return Rnto(argomento);
    Size(argomento);
}

void SessioneServerFtp::Rispondi(int codice, const QString& testo)
{
    QString riga = QString::number(codice) + u' ' + testo;
    // The text can carry settings, and a CR LF inside it would reach the client as a second reply.
    // Each control character becomes a space, so the reply stays on one line.
    for (QChar& c : riga)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u' ';
    Invia(riga.toUtf8() + "\r\n");
    Traccia(QStringLiteral("< ") + riga);
}

void SessioneServerFtp::Invia(const QByteArray& byte)
{
    // out now, not at the next turn of the event loop: the client waits for every reply. Straight to the
    // kernel while nothing is queued before it; what it does not take goes through the socket's buffer.
    qsizetype inviati = 0;
    if (m_controllo->bytesToWrite() == 0) {
        // MSG_NOSIGNAL keeps a client that has gone away from killing the process with SIGPIPE. An
        // error counts as zero bytes sent, and a partial send leaves the rest to the socket: if 60
        // of 100 bytes are taken, the write below starts at offset 60 with 40 to go.
        const ssize_t n = ::send(static_cast<int>(m_controllo->socketDescriptor()), byte.constData(),
                                 static_cast<size_t>(byte.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        inviati = n > 0 ? n : 0;
    }
    if (inviati == byte.size())
        return;
    m_controllo->write(byte.constData() + inviati, byte.size() - inviati);
    m_controllo->flush();
}

void SessioneServerFtp::Traccia(const QString& testo)
{
    // The folder is looked up for every line and not kept in the session.
    m_log.Scrivi(m_impostazioni.Valore(&ValoriServerFtp::cartellaLog), m_id, testo);
}

void SessioneServerFtp::User(const QString& argomento)
{
    if (m_autenticato)
        return Rispondi(503, QStringLiteral("Utente già autenticato"));
    // The name is not checked here: any name gets the same 331, and Pass judges name and password
    // together.
    m_utente = argomento;
    m_utenteDato = true;
    Rispondi(331, QStringLiteral("Password richiesta"));
}

void SessioneServerFtp::Pass(const QString& argomento)
{
    if (m_autenticato)
        return Rispondi(503, QStringLiteral("Utente già autenticato"));
    if (!m_utenteDato)
        return Rispondi(503, QStringLiteral("Dare prima il nome utente"));
    // A name serves for one PASS only; after a refusal the client has to send USER again, or it
    // gets 503.
    m_utenteDato = false;
    const ValoriServerFtp valori = m_impostazioni.Copia();
    const qint64 adesso = Adesso(valori);
    // Comes before the comparison, so even the right password is refused while the address is
    // blocked.
    if (m_accessi.BloccatoFino(m_indirizzo, adesso) > 0) {
        Rifiuta(QStringLiteral("accesso da %1: indirizzo bloccato").arg(m_indirizzo));
        return Respingi(QString::fromUtf8(RispostaBloccato));
    }
    // nobody logs in while the account is not fully configured
    const bool configurato = !valori.utente.isEmpty() && !valori.password.isEmpty();
    // The single & evaluates both comparisons even when the first fails; with && the time taken
    // would tell a wrong name from a wrong password.
    const bool accettato = configurato & Uguali(m_utente, valori.utente) & Uguali(argomento, valori.password);
    emit Login(m_id, m_utente, accettato);
    if (accettato) {
        m_accessi.Riuscito(m_indirizzo);
        m_autenticato = true;
        m_tempoLogin->stop();
        m_inattivita.Avvia();
        return Rispondi(230, QStringLiteral("Utente autenticato"));
    }
    const AccessiFallitiFtp::Esito esito = m_accessi.Fallito(m_indirizzo, adesso, valori.regole);
    if (esito.bloccato) {
        Rifiuta(QStringLiteral("indirizzo %1 bloccato per %2 minuti dopo %3 accessi falliti")
                    .arg(m_indirizzo)
                    .arg(valori.regole.bloccoMs / 60000.0)
                    .arg(valori.regole.tentativiBlocco));
        Respingi(QString::fromUtf8(RispostaBloccato));
        // Emitted after this session has closed, so a slot that calls Respingi on it has no
        // effect.
        emit IndirizzoBloccato(m_indirizzo);
        return;
    }
    ++m_tentativi;
    // No reply yet: the 530 leaves when m_ritardo fires, and until then Riprendi reads no further
    // command. The login time limit keeps running.
    m_sospesa = true;
    m_ritardo->start(esito.ritardoMs);
}

// Resolves in two steps: first to a path as the client sees it, starting from m_cartella, then to
// a real path under the configured root. Either step can refuse, giving nullopt. virtuale may be
// filled even when the second fails, so callers look at it only after checking the result.
std::optional<QString> SessioneServerFtp::Percorso(const QString& argomento, QString* virtuale)
{
    const auto v = RadiceFtp::Virtuale(m_cartella, argomento);
    if (!v)
        return std::nullopt;
    if (virtuale)
        *virtuale = *v;
    return RadiceFtp::Reale(m_impostazioni.Valore(&ValoriServerFtp::root), *v);
}

void SessioneServerFtp::Cwd(const QString& argomento)
{
    QString virtuale;
    const auto reale = Percorso(argomento, &virtuale);
    struct stat info {};
    // The added /x asks whether an entry inside the folder would be accepted too: for /in the
    // question is put for /in/x. Without it the client could enter a folder whose contents
    // Percorso then refuses.
    if (!reale || ::stat(QFile::encodeName(*reale).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        !RadiceFtp::Reale(m_impostazioni.Valore(&ValoriServerFtp::root), virtuale + QStringLiteral("/x")))
        return Rispondi(550, QStringLiteral("Cartella non disponibile"));
    // The client's view of the path is kept, not the real one; PWD returns it and later relative
    // names start from it.
    m_cartella = virtuale;
    Rispondi(250, QStringLiteral("Cartella cambiata"));
}

void SessioneServerFtp::Passivo(bool esteso)
{
    bool ipv4 = false;
    // The address on which the client reached the server is the one it is told to use for data.
    // The PASV reply has room for four bytes only, hence the refusal when there is no IPv4 form.
    const quint32 numero = m_controllo->localAddress().toIPv4Address(&ipv4);
    if (!esteso && !ipv4)
        return Rispondi(500, QStringLiteral("PASV solo su IPv4: usare EPSV"));
    NuovoCanale();
    const quint16 porta = m_canale->Ascolta();
    if (porta == 0) {
        ChiudiCanale();
        return Rispondi(425, QStringLiteral("Impossibile aprire la connessione dati"));
    }
    if (esteso)
        return Rispondi(229, QStringLiteral("Modo passivo esteso (|||%1|)").arg(porta));
    Rispondi(227, QStringLiteral("Modo passivo (%1,%2,%3,%4,%5,%6)")
                      .arg(numero >> 24)
                      .arg((numero >> 16) & 0xff)
                      .arg((numero >> 8) & 0xff)
                      .arg(numero & 0xff)
                      .arg(porta >> 8)
                      .arg(porta & 0xff));
}

void SessioneServerFtp::Attivo(bool esteso, const QString& argomento)
{
    // The old channel is dropped even if the new address is then refused, so a following transfer
    // gets 425 instead of using it.
    ChiudiCanale();
    QHostAddress indirizzo;
    int porta = -1;
    if (esteso) {
        const QString delimitatore = argomento.left(1);
        const QStringList parti = argomento.split(delimitatore);
        if (parti.size() == 5 && !delimitatore.isEmpty()) {
            indirizzo = QHostAddress(parti[2]);
            bool ok = false;
            porta = parti[3].toInt(&ok);
            if (!ok)
                porta = -1;
        }
    } else {
        const QStringList parti = argomento.split(u',');
        if (parti.size() == 6) {
            QList<int> n;
            for (const QString& p : parti) {
                bool ok = false;
                const int v = p.trimmed().toInt(&ok);
                // -1 marks a field that is not a number from 0 to 255; a single one voids the
                // whole argument.
                n << (ok && v >= 0 && v <= 255 ? v : -1);
            }
            if (!n.contains(-1)) {
                indirizzo = QHostAddress(QStringLiteral("%1.%2.%3.%4").arg(n[0]).arg(n[1]).arg(n[2]).arg(n[3]));
                porta = n[4] * 256 + n[5];
            }
        }
    }
    // only to the client itself, never to a privileged port
    if (indirizzo.isNull() || porta < 1024 || porta > 65535 || !indirizzo.isEqual(m_peer, QHostAddress::TolerantConversion))
        return Rispondi(501, QStringLiteral("Indirizzo o porta non permessi"));
    NuovoCanale();
    m_canale->Connetti(static_cast<quint16>(porta));
    Rispondi(200, QStringLiteral("Comando PORT eseguito"));
}

void SessioneServerFtp::Elenca(bool lungo, const QString& argomento)
{
    if (!m_canale)
        return Rispondi(425, QStringLiteral("Usare prima PASV o PORT"));
    QString percorso = argomento.trimmed();
    // Options in the style of ls are skipped: "-la in" lists in, and "-la" alone lists the current
    // folder. A name that begins with a dash can still be given as ./-x.
    while (percorso.startsWith(u'-')) {
        const qsizetype spazio = percorso.indexOf(u' ');
        percorso = spazio < 0 ? QString() : percorso.mid(spazio + 1).trimmed();
    }
    QString virtuale;
    const auto reale = Percorso(percorso, &virtuale);
    if (!reale || !QFileInfo::exists(*reale) ||
        !RadiceFtp::Reale(m_impostazioni.Valore(&ValoriServerFtp::root), virtuale + QStringLiteral("/x")))
        return Rispondi(550, QStringLiteral("File o cartella non disponibile"));
    // Set before the call, here and in the other transfers: if the channel finished within it, a
    // flag set afterwards would stay up and no further command would be read.
    m_trasferimento = true;
    m_canale->Invia(lungo ? ElencoFtp::Lungo(*reale) : ElencoFtp::Nomi(*reale, percorso));
}

void SessioneServerFtp::Retr(const QString& argomento)
{
    if (!m_canale)
        return Rispondi(425, QStringLiteral("Usare prima PASV o PORT"));
    const auto reale = Percorso(argomento);
    // O_NOFOLLOW makes the open fail when the last element is a link. The type is then read from
    // the open descriptor, so the file checked is the very one sent, even if the name changes
    // hands in between.
    const int fd = reale ? ::open(QFile::encodeName(*reale).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1;
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return Rispondi(550, QStringLiteral("File non disponibile"));
    }
    emit Retrieve(m_id, argomento);
    m_trasferimento = true;
    // The descriptor goes to the channel and not into m_fd, which stands for an upload:
    // FineTrasferimento tells the two apart by it.
    m_canale->Invia(QByteArray(), fd);
}

void SessioneServerFtp::Stor(const QString& argomento)
{
    if (!m_canale)
        return Rispondi(425, QStringLiteral("Usare prima PASV o PORT"));
    const auto reale = Percorso(argomento);
    if (!reale || QFileInfo(*reale).isDir() || QFileInfo(*reale).fileName().isEmpty())
        return Rispondi(553, QStringLiteral("Nome di file non permesso"));
    // written under a hidden work name and renamed over the final name only once whole
    QString errore;
    int fd = -1;
    const QString lavoro = FileDiLavoro::Nuovo(*reale, &errore, &fd);
    if (lavoro.isEmpty())
        return Rispondi(errno == ENOSPC ? 452 : 553, QStringLiteral("Impossibile creare il file"));
    LimiteCaricamentoFtp limite(m_impostazioni.Valore(&ValoriServerFtp::regole));
    // Asked before any byte is received. The members below are not set yet, so the descriptor and
    // the work file have to be released here; the channel stays open for another attempt.
    if (limite.Inizio(fd) != LimiteCaricamentoFtp::Esito::Entro) {
        ::close(fd);
        QFile::remove(lavoro);
        Rifiuta(QStringLiteral("caricamento di '%1' da %2: spazio libero sotto la riserva").arg(argomento, m_indirizzo));
        return Rispondi(452, QStringLiteral("Spazio su disco insufficiente"));
    }
    // From here the session answers for the descriptor and the work file: FineTrasferimento,
    // Chiudi and the destructor find them through these members.
    m_fd = fd;
    m_lavoro = lavoro;
    m_finale = *reale;
    m_caricato = argomento;
    m_trasferimento = true;
    m_canale->Ricevi(fd, limite);
}

void SessioneServerFtp::Dele(const QString& argomento)
{
    const auto reale = Percorso(argomento);
    struct stat info {};
    // lstat and unlink act on the name itself, so deleting a link leaves its target alone. Folders
    // are refused.
    if (!reale || ::lstat(QFile::encodeName(*reale).constData(), &info) != 0 || S_ISDIR(info.st_mode) ||
        ::unlink(QFile::encodeName(*reale).constData()) != 0)
        return Rispondi(550, QStringLiteral("File non disponibile"));
    Rispondi(250, QStringLiteral("File eliminato"));
}

void SessioneServerFtp::Rnfr(const QString& argomento)
{
    const auto reale = Percorso(argomento);
    struct stat info {};
    // Cleared first, so a refused RNFR also cancels an earlier one. The root itself cannot be
    // renamed.
    m_rinomina.clear();
    if (!reale || ::lstat(QFile::encodeName(*reale).constData(), &info) != 0 ||
        *reale == m_impostazioni.Valore(&ValoriServerFtp::root))
        return Rispondi(550, QStringLiteral("File non disponibile"));
    m_rinomina = *reale;
    Rispondi(350, QStringLiteral("Pronto per il nuovo nome"));
}

void SessioneServerFtp::Rnto(const QString& argomento)
{
    const QString da = m_rinomina;
    // Good for one attempt, whatever its outcome. The real path was stored, so a CWD between RNFR
    // and RNTO does not change which file is meant.
    m_rinomina.clear();
    if (da.isEmpty())
        return Rispondi(503, QStringLiteral("Dare prima RNFR"));
    const auto reale = Percorso(argomento);
    // rename replaces an existing file in one step, while an existing folder as the target is
    // refused.
    if (!reale || QFileInfo(*reale).isDir() ||
        ::rename(QFile::encodeName(da).constData(), QFile::encodeName(*reale).constData()) != 0)
        return Rispondi(553, QStringLiteral("Impossibile rinominare"));
    emit Rename(m_id, argomento);
    Rispondi(250, QStringLiteral("File rinominato"));
}

void SessioneServerFtp::Size(const QString& argomento)
{
    const auto reale = Percorso(argomento);
    struct stat info {};
    // A link is not a regular file to lstat, so it gets 550 here just as RETR refuses it.
    if (!reale || ::lstat(QFile::encodeName(*reale).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return Rispondi(550, QStringLiteral("File non disponibile"));
    Rispondi(213, QString::number(info.st_size));
}

void SessioneServerFtp::NuovoCanale()
{
    ChiudiCanale();
    m_canale = new CanaleDatiFtp(m_estremi, m_impostazioni.Valore(&ValoriServerFtp::inattivitaMs), m_tubo, m_attesa, this);
    // The 150 comes from this signal, which is why the transfer commands send no reply of their
    // own once they have started.
    connect(m_canale, &CanaleDatiFtp::Aperto, this,
            [this] { Rispondi(150, QStringLiteral("Apertura della connessione dati")); });
    connect(m_canale, &CanaleDatiFtp::Finito, this, &SessioneServerFtp::FineTrasferimento);
}

void SessioneServerFtp::ChiudiCanale(bool concluso)
{
    if (!m_canale)
        return;
    // Cut off first, so a channel that is being dropped can no longer report an end to this
    // session.
    m_canale->disconnect(this);
    m_attesa.Ferma(m_canale);
    // A single finished channel is kept for Leggi to delete. If a second transfer ends before new
    // input has arrived, the place is taken and that channel goes through the event loop.
    if (concluso && !m_concluso)
        m_concluso = m_canale;
    else
        m_canale->deleteLater();
    m_canale = nullptr;
}

void SessioneServerFtp::FineTrasferimento(int codice, const QString& testo)
{
    int risposta = codice;
    QString spiegazione = testo;
    // Read now, because ChiudiCanale below sets m_canale to null.
    if (const auto superato = m_canale->LimiteSuperato(); superato != LimiteCaricamentoFtp::Esito::Entro)
        Rifiuta(QStringLiteral("caricamento di '%1' da %2 interrotto: %3")
                    .arg(m_caricato, m_indirizzo,
                         superato == LimiteCaricamentoFtp::Esito::Spazio
                             ? QStringLiteral("spazio libero sotto la riserva")
                             : QStringLiteral("oltre la dimensione massima")));
    if (m_fd >= 0) {
        // a whole upload is synced and given its final name, and the name is on disk before the 226; any
        // other end leaves nothing
        const bool sincronizzato = codice != 226 || ::fsync(m_fd) == 0;
        // The result counts, since some file systems report a failed write only on close.
        const bool chiuso = ::close(m_fd) == 0;
        m_fd = -1;
        const QByteArray lavoro = QFile::encodeName(m_lavoro);
        const QByteArray finale = QFile::encodeName(m_finale);
        const bool rinominato =
            codice == 226 && sincronizzato && chiuso && ::rename(lavoro.constData(), finale.constData()) == 0;
        if (codice == 226 && !(rinominato && Percorsi::SincronizzaCartella(QFileInfo(m_finale).absolutePath()))) {
            const bool pieno = errno == ENOSPC || errno == EDQUOT;
            risposta = pieno ? 452 : 451;
            spiegazione = pieno ? QStringLiteral("Spazio su disco insufficiente") : QStringLiteral("Impossibile completare il file");
        }
        // The file to remove depends on how far it got: if the rename succeeded but syncing the
        // folder failed, it already bears the final name.
        if (risposta != 226)
            ::unlink(rinominato ? finale.constData() : lavoro.constData());
        m_lavoro.clear();
    }
    // The channel is released and the flag lowered before the reply, so the session is ready when
    // the client reads it. Riprendi comes last, to run the commands that waited; with the flag
    // still up it would return at once.
    ChiudiCanale(true);
    m_trasferimento = false;
    Rispondi(risposta, spiegazione);
    Riprendi();
}
