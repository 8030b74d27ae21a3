/*
 * Collects a message step by step and sends it in one of two ways that raise the same progress
 * signals. Invia runs the session in the calling thread under its own cancel flag and returns the
 * code; InviaAsincrono hands the message to m_invio, whose signals the constructor passes on. Both
 * leave the outcome in m_esito.
 */
#include "platform/mail/OggettoSmtp.h"

#include "platform/mail/FileCorpo.h"

#include <QFile>

OggettoSmtp::OggettoSmtp(QObject* parent)
    : QObject(parent)
{
    connect(&m_invio, &InvioSmtp::RigaRegistro, this, [this](const QString& testo, int codice) { emit Registro(testo, codice); });
    connect(&m_invio, &InvioSmtp::Avanzamento, this, &OggettoSmtp::Avanzamento);
    connect(&m_invio, &InvioSmtp::Concluso, this, [this](long codice) {
        // Copied before Inviato is raised, so its slots already read the outcome of this send.
        m_esito = m_invio.Esito();
        emit Inviato(codice);
    });
}

void OggettoSmtp::Pulisci()
{
    // Starting from an empty message clears every field that is not copied back below, including
    // one added to the struct later.
    MessaggioEmail vuoto;
    vuoto.fileCa = m_messaggio.fileCa;
    vuoto.secondiConnessione = m_messaggio.secondiConnessione;
    vuoto.secondiRisposta = m_messaggio.secondiRisposta;
    m_messaggio = vuoto;
}

void OggettoSmtp::AggiungiDestinatario(const QString& nome, const QString& indirizzo, int tipo)
{
    m_messaggio.destinatari.append({nome, indirizzo, tipo});
}

int OggettoSmtp::CaricaCorpoTesto(const QString& percorso)
{
    QString testo;
    const int esito = LeggiFileCorpo(percorso, testo);
    // A failed load leaves the earlier body and its format as they were.
    if (esito == 0) {
        m_messaggio.corpo = testo;
        m_messaggio.corpoHtml = false;
    }
    return esito;
}

int OggettoSmtp::CaricaCorpoHtml(const QString& percorso)
{
    QString testo;
    const int esito = LeggiFileCorpo(percorso, testo);
    if (esito == 0) {
        m_messaggio.corpo = testo;
        m_messaggio.corpoHtml = true;
    }
    return esito;
}

int OggettoSmtp::AggiungiCorpoTesto(const QString& percorso)
{
    QString testo;
    const int esito = LeggiFileCorpo(percorso, testo);
    // corpoHtml is not touched, so text added to an HTML body becomes part of that HTML.
    if (esito == 0)
        m_messaggio.corpo += testo;
    return esito;
}

int OggettoSmtp::AggiungiAllegato(const QString& percorso)
{
    QFile file(percorso);
    if (percorso.isEmpty() || !file.open(QIODevice::ReadOnly))
        return 1;
    char byte;
    // A file can open and still fail to read, so one byte is tried; an empty file has none to give
    // and is accepted.
    if (file.size() > 0 && file.read(&byte, 1) != 1)
        return 2;
    m_messaggio.allegati.append(percorso);
    return 0;
}

long OggettoSmtp::Invia()
{
    // Drops a cancel left from before this send.
    m_annulla = false;
    EventiSessioneSmtp eventi;
    eventi.riga = [this](const QString& testo, int codice) { emit Registro(testo, codice); };
    eventi.avanzamento = [this](qint64 valore, qint64 massimo) { emit Avanzamento(valore, massimo); };
    eventi.annullato = [this] { return m_annulla.load(); };
    m_esito = InviaMessaggioSmtp(m_messaggio, eventi);
    return m_esito.codice;
}

bool OggettoSmtp::InviaAsincrono()
{
    return m_invio.Avvia(m_messaggio);
}

void OggettoSmtp::Annulla()
{
    // Either kind of send may be running, so both flags are raised; Invia and Avvia each clear
    // their own when they start.
    m_annulla = true;
    m_invio.Annulla();
}
