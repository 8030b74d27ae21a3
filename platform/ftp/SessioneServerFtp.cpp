#include "platform/ftp/SessioneServerFtp.h"

#include "common/FileDiLavoro.h"
#include "platform/ftp/ElencoFtp.h"
#include "platform/ftp/LogDart.h"
#include "platform/ftp/RadiceFtp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype RigaMassima = 4096;
constexpr qsizetype Blocco = 256 * 1024;
constexpr qint64 CodaMassima = 1024 * 1024;

// Compares without an early exit, so the time taken tells nothing of where two texts differ.
bool Uguali(const QString& a, const QString& b)
{
    const QByteArray ha = QCryptographicHash::hash(a.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray hb = QCryptographicHash::hash(b.toUtf8(), QCryptographicHash::Sha256);
    unsigned char differenza = 0;
    for (qsizetype i = 0; i < ha.size(); ++i)
        differenza |= static_cast<unsigned char>(ha[i] ^ hb[i]);
    return differenza == 0;
}

bool StessoIndirizzo(const QHostAddress& a, const QHostAddress& b)
{
    return a.isEqual(b, QHostAddress::TolerantConversion);
}

} // namespace

SessioneServerFtp::SessioneServerFtp(QTcpSocket* controllo, QString id, const ImpostazioniServerFtp& impostazioni,
                                     LogDart& log, QObject* parent)
    : QObject(parent),
      m_controllo(controllo),
      m_id(std::move(id)),
      m_impostazioni(impostazioni),
      m_log(log),
      m_peer(controllo->peerAddress()),
      m_inattivita(new QTimer(this)),
      m_ritardo(new QTimer(this)),
      m_inattivitaDati(new QTimer(this))
{
    m_controllo->setParent(this);
    m_controllo->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const ValoriServerFtp valori = m_impostazioni.Copia();
    m_inattivita->setSingleShot(true);
    m_inattivita->setInterval(valori.inattivitaMs);
    connect(m_inattivita, &QTimer::timeout, this, [this] {
        if (m_trasferimento != Trasferimento::Nessuno) {
            m_inattivita->start();
            return;
        }
        Rispondi(421, QStringLiteral("Tempo di inattività scaduto"));
        Chiudi();
    });
    m_inattivitaDati->setSingleShot(true);
    m_inattivitaDati->setInterval(valori.inattivitaMs);
    connect(m_inattivitaDati, &QTimer::timeout, this, [this] {
        InterrompiTrasferimento(426, QStringLiteral("Tempo di inattività della connessione dati scaduto"));
    });
    m_ritardo->setSingleShot(true);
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
    m_inattivita->start();
}

SessioneServerFtp::~SessioneServerFtp()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_lavoro.isEmpty())
        QFile::remove(m_lavoro);
}

void SessioneServerFtp::Chiudi()
{
    if (m_chiusa)
        return;
    m_chiusa = true;
    if (m_trasferimento != Trasferimento::Nessuno) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        if (!m_lavoro.isEmpty())
            QFile::remove(m_lavoro);
        m_lavoro.clear();
        m_trasferimento = Trasferimento::Nessuno;
    }
    ChiudiDati();
    m_inattivita->stop();
    m_ritardo->stop();
    // the socket outlives the session until its last reply is out
    m_controllo->disconnect(this);
    m_controllo->setParent(nullptr);
    if (m_controllo->state() == QAbstractSocket::UnconnectedState) {
        m_controllo->deleteLater();
    } else {
        connect(m_controllo, &QTcpSocket::disconnected, m_controllo, &QObject::deleteLater);
        m_controllo->disconnectFromHost();
    }
    Traccia(QStringLiteral("Sessione chiusa"));
    emit Terminata(this);
}

void SessioneServerFtp::Leggi()
{
    m_buffer += m_controllo->readAll();
    Riprendi();
}

void SessioneServerFtp::Riprendi()
{
    while (!m_chiusa && !m_sospesa && m_trasferimento == Trasferimento::Nessuno) {
        const qsizetype fine = m_buffer.indexOf('\n');
        if (fine > RigaMassima || (fine < 0 && m_buffer.size() > RigaMassima)) {
            m_buffer.clear();
            Rispondi(500, QStringLiteral("Riga di comando troppo lunga"));
            Chiudi();
            return;
        }
        if (fine < 0)
            return;
        const QByteArray riga = m_buffer.left(fine);
        m_buffer.remove(0, fine + 1);
        Esegui(riga);
    }
}

void SessioneServerFtp::Esegui(const QByteArray& grezza)
{
    m_inattivita->start();
    QByteArray riga = grezza;
    if (riga.endsWith('\r'))
        riga.chop(1);
    const QString testo = QString::fromUtf8(riga);
    const qsizetype spazio = testo.indexOf(u' ');
    const QString verbo = (spazio < 0 ? testo : testo.left(spazio)).toUpper();
    const QString argomento = spazio < 0 ? QString() : testo.mid(spazio + 1);
    Traccia(QStringLiteral("> ") + (verbo == QLatin1String("PASS") ? QStringLiteral("PASS ****") : testo));
    Comando(verbo, argomento);
}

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
        static const QByteArray caratteristiche = "211-Estensioni:\r\n EPRT\r\n EPSV\r\n PASV\r\n SIZE\r\n UTF8\r\n211 Fine\r\n";
        m_controllo->write(caratteristiche);
        Traccia(QStringLiteral("< 211 Estensioni"));
        return;
    }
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
    for (QChar& c : riga)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u' ';
    m_controllo->write(riga.toUtf8() + "\r\n");
    Traccia(QStringLiteral("< ") + riga);
}

void SessioneServerFtp::Traccia(const QString& testo)
{
    m_log.Scrivi(m_impostazioni.Copia().cartellaLog, m_id, testo);
}

void SessioneServerFtp::User(const QString& argomento)
{
    if (m_autenticato)
        return Rispondi(503, QStringLiteral("Utente già autenticato"));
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
    m_utenteDato = false;
    const ValoriServerFtp valori = m_impostazioni.Copia();
    // nobody logs in while the account is not fully configured
    const bool configurato = !valori.utente.isEmpty() && !valori.password.isEmpty();
    const bool accettato = configurato & Uguali(m_utente, valori.utente) & Uguali(argomento, valori.password);
    emit Login(m_id, m_utente, accettato);
    if (accettato) {
        m_autenticato = true;
        return Rispondi(230, QStringLiteral("Utente autenticato"));
    }
    ++m_tentativi;
    m_sospesa = true;
    m_ritardo->start(valori.ritardoLoginMs);
}

std::optional<QString> SessioneServerFtp::Percorso(const QString& argomento, QString* virtuale)
{
    const auto v = RadiceFtp::Virtuale(m_cartella, argomento);
    if (!v)
        return std::nullopt;
    if (virtuale)
        *virtuale = *v;
    return RadiceFtp::Reale(m_impostazioni.Copia().root, *v);
}

void SessioneServerFtp::Cwd(const QString& argomento)
{
    QString virtuale;
    const auto reale = Percorso(argomento, &virtuale);
    struct stat info {};
    if (!reale || ::stat(QFile::encodeName(*reale).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        !RadiceFtp::Reale(m_impostazioni.Copia().root, virtuale + QStringLiteral("/x")))
        return Rispondi(550, QStringLiteral("Cartella non disponibile"));
    m_cartella = virtuale;
    Rispondi(250, QStringLiteral("Cartella cambiata"));
}

void SessioneServerFtp::Passivo(bool esteso)
{
    ChiudiDati();
    const QHostAddress locale = m_controllo->localAddress();
    bool ipv4 = false;
    const quint32 numero = locale.toIPv4Address(&ipv4);
    if (!esteso && !ipv4)
        return Rispondi(500, QStringLiteral("PASV solo su IPv4: usare EPSV"));
    m_passivo = new QTcpServer(this);
    if (!m_passivo->listen(locale, 0)) {
        ChiudiDati();
        return Rispondi(425, QStringLiteral("Impossibile aprire la connessione dati"));
    }
    connect(m_passivo, &QTcpServer::newConnection, this, [this] {
        while (m_passivo && m_passivo->hasPendingConnections()) {
            QTcpSocket* socket = m_passivo->nextPendingConnection();
            // a data connection from anyone but the client is refused
            if (m_dati || !StessoIndirizzo(socket->peerAddress(), m_peer)) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            m_dati = socket;
            m_datiConnessi = true;
            if (m_trasferimento != Trasferimento::Nessuno)
                DatiPronti(socket);
        }
    });
    const quint16 porta = m_passivo->serverPort();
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
    ChiudiDati();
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
                n << (ok && v >= 0 && v <= 255 ? v : -1);
            }
            if (!n.contains(-1)) {
                indirizzo = QHostAddress(QStringLiteral("%1.%2.%3.%4").arg(n[0]).arg(n[1]).arg(n[2]).arg(n[3]));
                porta = n[4] * 256 + n[5];
            }
        }
    }
    // only to the client itself, never to a privileged port
    if (indirizzo.isNull() || porta < 1024 || porta > 65535 || !StessoIndirizzo(indirizzo, m_peer))
        return Rispondi(501, QStringLiteral("Indirizzo o porta non permessi"));
    m_indirizzoAttivo = indirizzo;
    m_portaAttiva = static_cast<quint16>(porta);
    Rispondi(200, QStringLiteral("Comando PORT eseguito"));
}

void SessioneServerFtp::Elenca(bool lungo, const QString& argomento)
{
    if (!m_passivo && !m_dati && m_portaAttiva == 0)
        return Rispondi(425, QStringLiteral("Usare prima PASV o PORT"));
    QString percorso = argomento.trimmed();
    while (percorso.startsWith(u'-')) {
        const qsizetype spazio = percorso.indexOf(u' ');
        percorso = spazio < 0 ? QString() : percorso.mid(spazio + 1).trimmed();
    }
    QString virtuale;
    const auto reale = Percorso(percorso, &virtuale);
    if (!reale || !QFileInfo::exists(*reale) || !RadiceFtp::Reale(m_impostazioni.Copia().root, virtuale + QStringLiteral("/x")))
        return Rispondi(550, QStringLiteral("File o cartella non disponibile"));
    m_daInviare = lungo ? ElencoFtp::Lungo(*reale) : ElencoFtp::Nomi(*reale, percorso);
    m_inviati = 0;
    AvviaDati(Trasferimento::Invio);
}

void SessioneServerFtp::Retr(const QString& argomento)
{
    if (!m_passivo && !m_dati && m_portaAttiva == 0)
        return Rispondi(425, QStringLiteral("Usare prima PASV o PORT"));
    const auto reale = Percorso(argomento);
    const int fd = reale ? ::open(QFile::encodeName(*reale).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1;
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return Rispondi(550, QStringLiteral("File non disponibile"));
    }
    emit Retrieve(m_id, argomento);
    m_fd = fd;
    m_daInviare.clear();
    m_inviati = 0;
    AvviaDati(Trasferimento::Invio);
}

void SessioneServerFtp::Stor(const QString& argomento)
{
    if (!m_passivo && !m_dati && m_portaAttiva == 0)
        return Rispondi(425, QStringLiteral("Usare prima PASV o PORT"));
    const auto reale = Percorso(argomento);
    if (!reale || QFileInfo(*reale).isDir() || QFileInfo(*reale).fileName().isEmpty())
        return Rispondi(553, QStringLiteral("Nome di file non permesso"));
    // written under a hidden work name and renamed over the final name only once whole
    QString errore;
    const QString lavoro = FileDiLavoro::Nuovo(*reale, &errore);
    const int fd = lavoro.isEmpty() ? -1 : ::open(QFile::encodeName(lavoro).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (!lavoro.isEmpty())
            QFile::remove(lavoro);
        return Rispondi(errno == ENOSPC ? 452 : 553, QStringLiteral("Impossibile creare il file"));
    }
    m_fd = fd;
    m_lavoro = lavoro;
    m_finale = *reale;
    m_errore = false;
    AvviaDati(Trasferimento::Ricezione);
}

void SessioneServerFtp::Dele(const QString& argomento)
{
    const auto reale = Percorso(argomento);
    struct stat info {};
    if (!reale || ::lstat(QFile::encodeName(*reale).constData(), &info) != 0 || S_ISDIR(info.st_mode) ||
        ::unlink(QFile::encodeName(*reale).constData()) != 0)
        return Rispondi(550, QStringLiteral("File non disponibile"));
    Rispondi(250, QStringLiteral("File eliminato"));
}

void SessioneServerFtp::Rnfr(const QString& argomento)
{
    const auto reale = Percorso(argomento);
    struct stat info {};
    m_rinomina.clear();
    if (!reale || ::lstat(QFile::encodeName(*reale).constData(), &info) != 0 || *reale == m_impostazioni.Copia().root)
        return Rispondi(550, QStringLiteral("File non disponibile"));
    m_rinomina = *reale;
    Rispondi(350, QStringLiteral("Pronto per il nuovo nome"));
}

void SessioneServerFtp::Rnto(const QString& argomento)
{
    const QString da = m_rinomina;
    m_rinomina.clear();
    if (da.isEmpty())
        return Rispondi(503, QStringLiteral("Dare prima RNFR"));
    const auto reale = Percorso(argomento);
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
    if (!reale || ::lstat(QFile::encodeName(*reale).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return Rispondi(550, QStringLiteral("File non disponibile"));
    Rispondi(213, QString::number(info.st_size));
}

void SessioneServerFtp::AvviaDati(Trasferimento tipo)
{
    m_trasferimento = tipo;
    m_inattivitaDati->start();
    if (m_dati && m_datiConnessi) {
        DatiPronti(m_dati);
        return;
    }
    if (m_passivo)
        return;  // DatiPronti when the client connects
    m_dati = new QTcpSocket(this);
    connect(m_dati, &QTcpSocket::connected, this, [this] {
        m_datiConnessi = true;
        DatiPronti(m_dati);
    });
    connect(m_dati, &QTcpSocket::errorOccurred, this, [this] {
        if (!m_datiConnessi)
            InterrompiTrasferimento(425, QStringLiteral("Impossibile aprire la connessione dati"));
    });
    m_dati->connectToHost(m_indirizzoAttivo, m_portaAttiva);
}

void SessioneServerFtp::DatiPronti(QTcpSocket* socket)
{
    if (m_passivo) {
        m_passivo->close();
        m_passivo->deleteLater();
        m_passivo = nullptr;
    }
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    Rispondi(150, QStringLiteral("Apertura della connessione dati"));
    connect(socket, &QTcpSocket::disconnected, this, &SessioneServerFtp::DatiChiusi);
    if (m_trasferimento == Trasferimento::Invio) {
        connect(socket, &QTcpSocket::bytesWritten, this, &SessioneServerFtp::InviaAncora);
        InviaAncora();
    } else {
        connect(socket, &QTcpSocket::readyRead, this, &SessioneServerFtp::RiceviDati);
        RiceviDati();
        if (socket->state() != QAbstractSocket::ConnectedState)
            DatiChiusi();
    }
}

void SessioneServerFtp::InviaAncora()
{
    if (m_trasferimento != Trasferimento::Invio || !m_dati)
        return;
    m_inattivitaDati->start();
    while (m_dati->bytesToWrite() < CodaMassima) {
        QByteArray blocco;
        if (m_fd >= 0) {
            blocco.resize(Blocco);
            const ssize_t letti = ::read(m_fd, blocco.data(), Blocco);
            if (letti < 0)
                return InterrompiTrasferimento(451, QStringLiteral("Errore di lettura del file"));
            blocco.resize(letti);
        } else {
            blocco = m_daInviare.mid(m_inviati, Blocco);
            m_inviati += blocco.size();
        }
        if (blocco.isEmpty()) {
            if (m_dati->bytesToWrite() > 0)
                return;  // the rest goes first
            m_dati->disconnect(this);
            m_dati->disconnectFromHost();
            return FineTrasferimento(226, QStringLiteral("Trasferimento completato"));
        }
        m_dati->write(blocco);
    }
}

void SessioneServerFtp::RiceviDati()
{
    if (m_trasferimento != Trasferimento::Ricezione || !m_dati || m_errore)
        return;
    m_inattivitaDati->start();
    for (;;) {
        const QByteArray blocco = m_dati->read(4 * Blocco);
        if (blocco.isEmpty())
            return;
        qsizetype scritti = 0;
        while (scritti < blocco.size()) {
            const ssize_t r = ::write(m_fd, blocco.constData() + scritti, static_cast<size_t>(blocco.size() - scritti));
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0) {
                m_errore = true;
                const bool pieno = errno == ENOSPC || errno == EDQUOT;
                return InterrompiTrasferimento(pieno ? 452 : 451, pieno ? QStringLiteral("Spazio su disco insufficiente")
                                                                        : QStringLiteral("Errore di scrittura del file"));
            }
            scritti += r;
        }
    }
}

void SessioneServerFtp::DatiChiusi()
{
    if (m_trasferimento == Trasferimento::Invio)
        return InterrompiTrasferimento(426, QStringLiteral("Connessione dati interrotta"));
    if (m_trasferimento != Trasferimento::Ricezione)
        return;
    RiceviDati();
    if (m_trasferimento != Trasferimento::Ricezione)
        return;
    const bool sincronizzato = ::fsync(m_fd) == 0;
    const int chiuso = ::close(m_fd);
    m_fd = -1;
    if (!sincronizzato || chiuso != 0 ||
        ::rename(QFile::encodeName(m_lavoro).constData(), QFile::encodeName(m_finale).constData()) != 0) {
        const bool pieno = errno == ENOSPC || errno == EDQUOT;
        return InterrompiTrasferimento(pieno ? 452 : 451, pieno ? QStringLiteral("Spazio su disco insufficiente")
                                                                : QStringLiteral("Impossibile completare il file"));
    }
    m_lavoro.clear();
    FineTrasferimento(226, QStringLiteral("Trasferimento completato"));
}

void SessioneServerFtp::FineTrasferimento(int codice, const QString& testo)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_daInviare.clear();
    m_trasferimento = Trasferimento::Nessuno;
    ChiudiDati();
    Rispondi(codice, testo);
    Riprendi();
}

void SessioneServerFtp::InterrompiTrasferimento(int codice, const QString& testo)
{
    if (m_dati) {
        m_dati->disconnect(this);
        m_dati->abort();
    }
    if (!m_lavoro.isEmpty())
        QFile::remove(m_lavoro);
    m_lavoro.clear();
    FineTrasferimento(codice, testo);
}

void SessioneServerFtp::ChiudiDati()
{
    m_inattivitaDati->stop();
    if (m_dati) {
        QTcpSocket* dati = m_dati;
        m_dati = nullptr;
        dati->disconnect(this);
        if (dati->state() == QAbstractSocket::UnconnectedState)
            dati->deleteLater();
        else
            connect(dati, &QTcpSocket::disconnected, dati, &QObject::deleteLater);
        if (m_chiusa)
            dati->abort();
    }
    if (m_passivo) {
        m_passivo->close();
        m_passivo->deleteLater();
        m_passivo = nullptr;
    }
    m_datiConnessi = false;
    m_portaAttiva = 0;
}
