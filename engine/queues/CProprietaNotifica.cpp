/*
 * Runs the notification service on top of a PostaNotifica transport. LogOn checks the transport
 * and the mail server and fixes the sender; InviaNotifica refuses to work until that has
 * succeeded. The batch walks the engine's faxes and lets each marked document send its own notice.
 * A refused recipient is kept apart from every other failure, because only the latter stops the
 * batch and switches the service off. The engine is held by a weak link: without it log lines and
 * error events are dropped and the mail settings read as empty.
 */
#include "engine/queues/CProprietaNotifica.h"

#include "engine/document/ObjDocumento.h"
#include "engine/queues/CDatiNotifica.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/PostaNotifica.h"
#include "engine/queues/TestoNotifica.h"
#include "engine/queues/MotoreCode.h"

#include <QRegularExpression>
#include <QSettings>

namespace {

// One plain address: no list, no name, no blank or control character.
bool UnSoloIndirizzo(const QString& indirizzo)
{
    static const QRegularExpression forma(QStringLiteral("^[^@\\s,;<>\"()\\[\\]\\\\]+@[^@\\s,;<>\"()\\[\\]\\\\]+$"));
    // The second test is needed because "$" also matches before a final line feed and \s doesn't
    // cover every control character.
    return forma.match(indirizzo).hasMatch() && SenzaCaratteriDiControllo(indirizzo) == indirizzo;
}

// A notice's text keeps its line feeds; every other control character goes.
QString TestoPulito(const QString& testo)
{
    // Split first, since the cleaning would remove the line feeds as well: "a\r\nb" becomes
    // "a\nb".
    QStringList righe = testo.split(QLatin1Char('\n'));
    for (QString& riga : righe)
        riga = SenzaCaratteriDiControllo(riga);
    return righe.join(QLatin1Char('\n'));
}

} // namespace

CProprietaNotifica::CProprietaNotifica() : CProprietaNotifica(PostaNotifica::Crea()) {}

// The transport must not be null: LogOn, InviaNotifica and VersioneOutlook use it without a check.
CProprietaNotifica::CProprietaNotifica(std::unique_ptr<PostaNotifica> posta) : m_posta(std::move(posta)) {}

CProprietaNotifica::~CProprietaNotifica()
{
    if (m_connesso)
        LogOff();
}

void CProprietaNotifica::log(const QString& testo, LogTipiEventi tipo) const
{
    if (const std::shared_ptr<MotoreCode> e = Motore())
        e->EventoLog(testo, tipo);
}

void CProprietaNotifica::setErroreVelmora(enmObjVelmoraError valore)
{
    // Stored before the event is raised, so a handler that reads ErroreVelmora already sees the
    // new code.
    m_erroreVelmora = valore;
    if (valore != ovl_NessunErrore) {
        if (const std::shared_ptr<MotoreCode> e = Motore())
            e->GeneraObjVelmoraError(valore);
    }
}

void CProprietaNotifica::setServizioNotificaAttivo(bool valore)
{
    if (valore == m_servizioNotificaAttivo)
        return;
    // Set before the error is raised: a handler finds the service already off, and switching it
    // off again from there returns at once. Switching on leaves the last error in place.
    m_servizioNotificaAttivo = valore;
    if (!valore)
        setErroreVelmora(ovl_ServizioNotificaSospeso);
}

QString CProprietaNotifica::server() const
{
    const std::shared_ptr<MotoreCode> e = Motore();
    return e && e->ProprietaEmail() ? e->ProprietaEmail()->MailServer().trimmed() : QString();
}

QString CProprietaNotifica::dominio() const
{
    const std::shared_ptr<MotoreCode> e = Motore();
    return e && e->ProprietaEmail() ? e->ProprietaEmail()->MailDomain().trimmed() : QString();
}

QString CProprietaNotifica::fileCa() const
{
    const std::shared_ptr<MotoreCode> e = Motore();
    return e && e->ProprietaEmail() ? e->ProprietaEmail()->FileCaSmtp() : QString();
}

QString CProprietaNotifica::mittente() const
{
    const QString impostato = QSettings(QStringLiteral("Rizazo Orbalis"), QStringLiteral("Velcore"))
                                  .value(QStringLiteral("MittenteNotifica"))
                                  .toString()
                                  .trimmed();
    return impostato.isEmpty() ? QStringLiteral("velmora@") + dominio() : impostato;
}

bool CProprietaNotifica::LogOn()
{
    if (m_connesso) {
        log(QStringLiteral("CProprietaNotifica.LogOn> Gia connesso. Profilo '") + m_profilo + QLatin1Char('\''), lgmAvviso);
        return true;
    }
    // The transport's own reason comes first; the server name matters only when the transport can
    // be used.
    QString motivo = m_posta->MotivoNonDisponibile();
    if (motivo.isEmpty() && server().isEmpty())
        motivo = QStringLiteral("MailServer non impostato");
    if (!motivo.isEmpty()) {
        log(QStringLiteral("CProprietaNotifica.LogOn> ") + motivo, lgmErrore);
        log(QStringLiteral("CProprietaNotifica.LogOn> Attenzione: 'Cdo.dll' non registrata"), lgmErrore);
        setServizioNotificaAttivo(false);
        return false;
    }
    if (const EsitoPosta esito = m_posta->Saluta(server(), dominio(), fileCa()); esito.Codice != 0) {
        log(QStringLiteral("CProprietaNotifica.LogOn> ") + QString::number(esito.Codice) + QLatin1Char(' ') + esito.Testo,
            lgmErrore);
        log(QStringLiteral("CProprietaNotifica.LogOn> Errore in fase connessione. Profilo '") + m_profilo + QLatin1Char('\''),
            lgmErrore);
        // Raises ovl_ServizioNotificaSospeso only if the service was still on, so repeated failed
        // attempts report once.
        setServizioNotificaAttivo(false);
        return false;
    }
    // Read only after a successful greeting and kept for the session: a changed "MittenteNotifica"
    // takes effect at the next LogOn. A first LogOn that fails therefore logs an empty profile.
    m_profilo = mittente();
    m_connesso = true;
    return true;
}

bool CProprietaNotifica::LogOff()
{
    // Only the flag changes; the transport isn't called, and m_profilo stays so that the line
    // below can name it.
    m_connesso = false;
    log(QStringLiteral("CProprietaNotifica.LogOn> Disconnesso. Profilo '") + m_profilo + QLatin1Char('\''), lgmInformazione);
    return true;
}

bool CProprietaNotifica::InviaNotifica(const QString& NomeUtenteDestinatario, const QString& OggettoNotifica,
                                       const QString& TestoNotifica)
{
    // Cleared before the first return, or a "Non connesso" failure would still carry the refusal
    // of an earlier notice.
    m_destinatarioRifiutato = false;
    if (!m_connesso) {
        log(QStringLiteral("InviaNotifica> Non connesso"), lgmErrore);
        return false;
    }
    log(QStringLiteral("InviaNotifica> Entra"), lgmInformazione);
    const QString destinatario = NomeUtenteDestinatario.trimmed();
    const QString oggetto = SenzaCaratteriDiControllo(OggettoNotifica);
    // Starts as a refusal, so an address that fails the local check takes the same path as one the
    // server refuses, without reaching the transport.
    EsitoPosta esito{PostaNotifica::DestinatarioRifiutato, {}};
    // Server, domain and CA file are read afresh for each notice, while the sender is the one
    // fixed by LogOn.
    if (UnSoloIndirizzo(destinatario))
        esito = m_posta->Invia({server(), dominio(), m_profilo, destinatario, oggetto, TestoPulito(TestoNotifica), fileCa()});
    // Keeps the log entry on one line even when the given recipient contains line breaks.
    const QString nome = SenzaCaratteriDiControllo(NomeUtenteDestinatario);
    if (esito.Codice == PostaNotifica::DestinatarioRifiutato) {
        m_destinatarioRifiutato = true;
        log(QStringLiteral("InviaNotifica> Destinatario non valido: '") + nome + QLatin1Char('\''), lgmErrore);
        return false;
    }
    // m_destinatarioRifiutato stays false here, which tells the caller that the way failed and not
    // the address.
    if (esito.Codice != 0) {
        log(QStringLiteral("InviaNotifica> Errore sconosciuto. Invio notifica fallito. ") + QString::number(esito.Codice)
                + QLatin1Char(' ') + esito.Testo,
            lgmErrore);
        return false;
    }
    log(QStringLiteral("InviaNotifica> Esce"), lgmInformazione);
    log(QStringLiteral("InviaNotifica> Notifica inviata a '") + nome + QStringLiteral("'. Oggetto: '") + oggetto
            + QLatin1Char('\''),
        lgmInformazione);
    return true;
}

QString CProprietaNotifica::VersioneOutlook()
{
    if (!m_posta->MotivoNonDisponibile().isEmpty()) {
        log(QStringLiteral("CProprietaNotifica.VersioneOutlook> Attenzione: 'Micorsoft Outlook' non installato"), lgmErrore);
        return QStringLiteral("Non installato");
    }
    const QString versione = m_posta->Versione();
    return versione.isEmpty() ? QStringLiteral("Sconosciuta") : versione;
}

void CProprietaNotifica::InviaNotificheDocumenti()
{
    const std::shared_ptr<MotoreCode> e = Motore();
    if (!e)
        return;
    // Returns before any document is touched, so the marks stay for a later round.
    if (e->ServerOccupato()) {
        log(QStringLiteral("InviaNotificheDocumenti> Server occupato"), lgmAvviso);
        return;
    }
    log(QStringLiteral("InviaNotificheDocumenti> Entra"), lgmInformazione);
    if (e->ProprietaNotifica()->NotificaFaxModem() && e->ListaFax()) {
        // A copy of the list: a client's handler may remove documents while they are notified.
        const std::vector<std::shared_ptr<ObjDocumento>> fax(e->ListaFax()->begin(), e->ListaFax()->end());
        for (const std::shared_ptr<ObjDocumento>& documento : fax) {
            CDatiNotifica* dati = documento->DatiNotifica();
            // Read when the document's turn comes, so a mark removed by a handler during the walk
            // is respected.
            if (!dati->Notificare())
                continue;
            // A refusal of the document's own address is the document's: the walk goes on.
            if (dati->NotificaDocumentoEsito(QString()) == CDatiNotifica::EsitoNotifica::Fallita) {
                // The next faxes would go the same way, so the walk ends here and they keep their
                // marks.
                setServizioNotificaAttivo(false);
                break;
            }
        }
    }
    log(QStringLiteral("InviaNotificheDocumenti> Esce"), lgmInformazione);
}
