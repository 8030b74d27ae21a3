/*
 * Follows an SMTP dialogue line by line, logs it to the report file and the callback, and keeps
 * the state that tells how far the session got. Comando sets the phase, Risposta records whether
 * the server refused, and both write through Scrivi. Lines must arrive in the order they were
 * exchanged, because the masking of credentials depends on the last reply.
 */
#include "platform/mail/RapportoSmtp.h"

#include "common/Cp1252.h"
#include "platform/mail/IntestazioniEmail.h"

#include <QDateTime>

namespace {

QList<QByteArray> Linee(const QByteArray& testo)
{
    QList<QByteArray> linee;
    for (const QByteArray& linea : testo.split('\n')) {
        // Splitting "QUIT\r\n" at '\n' gives "QUIT\r" and an empty piece: the '\r' is cut off and
        // the empty piece dropped.
        QByteArray pulita = linea;
        if (pulita.endsWith('\r'))
            pulita.chop(1);
        if (!pulita.isEmpty())
            linee.append(pulita);
    }
    return linee;
}

bool Inizia(const QByteArray& linea, const char* comando)
{
    // SMTP commands ignore case, so the line is raised to upper case; comando must already be in
    // upper case.
    return linea.toUpper().startsWith(comando);
}

} // namespace

RapportoSmtp::RapportoSmtp(const QString& fileRapporto, std::function<void(const QString&, int)> riga)
    : m_riga(std::move(riga))
{
    if (!fileRapporto.isEmpty()) {
        m_file.setFileName(fileRapporto);
        // A report that cannot be opened does not stop the session: m_file stays closed and Scrivi
        // serves the callback alone.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
            m_file.setFileName(QString());
    }
}

void RapportoSmtp::Inizio(const QString& server)
{
    Scrivi(QStringLiteral("--- %1 sessione SMTP con %2")
               .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh.mm.ss")), server),
           0);
}

void RapportoSmtp::Comando(const QByteArray& linee)
{
    for (const QByteArray& linea : Linee(linee))
        Comando1(linea);
}

void RapportoSmtp::Comando1(const QByteArray& linea)
{
    // Tested before the line is looked at, since an encoded answer could begin like a command. The
    // early return leaves m_ultimaRisposta at 334, so further lines before the next reply are
    // masked too.
    if (m_stato.fase == FaseSmtp::Autenticazione && m_ultimaRisposta == 334) {
        // an answer to the server's challenge: credentials
        Scrivi(QStringLiteral("> ****"), 0);
        return;
    }
    // A line that matches no command stays in the current phase.
    FaseSmtp fase = m_stato.fase;
    if (Inizia(linea, "EHLO") || Inizia(linea, "HELO"))
        fase = FaseSmtp::Saluto;
    else if (Inizia(linea, "STARTTLS"))
        fase = FaseSmtp::StartTls;
    else if (Inizia(linea, "AUTH"))
        fase = FaseSmtp::Autenticazione;
    else if (Inizia(linea, "MAIL FROM"))
        fase = FaseSmtp::Mittente;
    else if (Inizia(linea, "RCPT TO"))
        fase = FaseSmtp::Destinatario;
    else if (Inizia(linea, "DATA"))
        fase = FaseSmtp::Dati;
    else if (Inizia(linea, "QUIT"))
        fase = FaseSmtp::Chiusura;
    // Uses the new phase before the command is logged, so the note stands above it. MAIL FROM is
    // included for sessions without a login, and the flag keeps the note to one.
    if ((fase == FaseSmtp::Autenticazione || fase == FaseSmtp::Mittente) && !m_cifrata && !m_avvisoInChiaro) {
        m_avvisoInChiaro = true;
        Nota(QStringLiteral("Connessione non cifrata: il server non offre STARTTLS"));
    }
    if (fase == FaseSmtp::Autenticazione && !m_cifrata && !m_loginInChiaro) {
        m_loginInChiaro = true;
        Nota(QStringLiteral("Password inviata in chiaro: il server è ammesso senza cifratura"));
    }
    // the QUIT after a refusal keeps the refused phase for the result code
    if (fase == FaseSmtp::Chiusura && m_stato.rifiuto)
        m_chiusuraDopoRifiuto = true;
    else {
        m_stato.fase = fase;
        // A new command has no reply yet, so a connection that drops now must not count as a
        // refusal.
        m_stato.rifiuto = false;
    }
    m_ultimaRisposta = 0;
    if (fase != FaseSmtp::Autenticazione)
        Scrivi(QStringLiteral("> ") + IntestazioniEmail::Pulisci(QString::fromUtf8(linea)), 0);
    else if (!Inizia(linea, "AUTH"))
        Scrivi(QStringLiteral("> ****"), 0);
    else {
        // AUTH may carry the credentials on the same line, so only the mechanism is logged: "AUTH
        // PLAIN abc=" becomes "> AUTH PLAIN ****".
        const QList<QByteArray> parti = linea.split(' ');
        const QString meccanismo = parti.size() > 1 ? IntestazioniEmail::Pulisci(QString::fromLatin1(parti.at(1))) : QString();
        Scrivi(QStringLiteral("> AUTH %1 ****").arg(meccanismo), 0);
    }
}

void RapportoSmtp::Risposta(const QByteArray& linee)
{
    for (const QByteArray& linea : Linee(linee)) {
        // In a reply of several lines each line is judged and the last one stands. Text that is no
        // number gives 0, which is not a refusal.
        const int codice = linea.left(3).toInt();
        m_stato.connesso = true;
        // After RCPT TO is answered with 550, the 221 that answers QUIT would otherwise wipe out
        // the refusal.
        if (!m_chiusuraDopoRifiuto)
            m_stato.rifiuto = codice >= 400;
        m_ultimaRisposta = codice;
        // The phase matters because the server's greeting is a 220 too.
        if (m_stato.fase == FaseSmtp::StartTls && codice == 220)
            m_cifrata = true;
        // Skips the code and its separator, so "250-STARTTLS" and "250 STARTTLS" both match.
        if (m_stato.fase == FaseSmtp::Saluto && codice == 250 && linea.mid(4).trimmed().toUpper() == "STARTTLS")
            m_startTls = true;
        Scrivi(QStringLiteral("< ") + IntestazioniEmail::Pulisci(QString::fromUtf8(linea)), codice);
    }
}

void RapportoSmtp::Nota(const QString& testo)
{
    Scrivi(QStringLiteral("* ") + testo, 0);
}

void RapportoSmtp::Scrivi(const QString& riga, int codice)
{
    if (m_file.isOpen()) {
        m_file.write(Cp1252::encode(riga) + "\r\n");
        // Flushed at each line, so the report reaches up to the last exchange even if the program
        // ends abruptly.
        m_file.flush();
    }
    if (m_riga)
        m_riga(riga, codice);
}
