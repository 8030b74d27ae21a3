#include "platform/mail/InvioSmtp.h"

#include "platform/mail/SessioneSmtp.h"

#include <system_error>

InvioSmtp::InvioSmtp(QObject* parent)
    : QObject(parent)
{
}

InvioSmtp::~InvioSmtp()
{
    m_annulla = true;
    if (m_thread.joinable())
        m_thread.join();
}

bool InvioSmtp::Avvia(const MessaggioEmail& messaggio)
{
    if (m_thread.joinable())
        return false;
    m_annulla = false;
    try {
        m_thread = std::thread([this, messaggio] {
            EventiSessioneSmtp eventi;
            eventi.riga = [this](const QString& testo, int codice) { emit RigaRegistro(testo, codice); };
            eventi.avanzamento = [this](qint64 valore, qint64 massimo) { emit Avanzamento(valore, massimo); };
            eventi.annullato = [this] { return m_annulla.load(); };
            const EsitoSessioneSmtp esito = InviaMessaggioSmtp(messaggio, eventi);
            QMetaObject::invokeMethod(
                this, [this, esito] { Fine(esito.codice, esito.cifrata, esito.dettaglio); }, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void InvioSmtp::Fine(long codice, bool cifrata, const QString& dettaglio)
{
    if (m_thread.joinable())
        m_thread.join();
    emit Concluso(codice, cifrata, dettaglio);
}
