/*
 * Lets tests follow notices without a mail server: the transport keeps the messages it is given
 * and answers with codes chosen beforehand. Script and record live in a shared Stato, so a test
 * that keeps its own pointer can change the answers or read the messages after giving the
 * transport away. The other class marks a document for notice and links the notice settings to an
 * engine.
 */
#pragma once

#include "engine/document/testsupport/ProvaDocumenti.h"
#include "engine/queues/CDatiNotifica.h"
#include "engine/queues/CProprietaNotifica.h"
#include "engine/queues/PostaNotifica.h"

#include <QHash>
#include <vector>

// A notice transport of the tests: it records what it is given and answers each recipient as told.
class PostaDiProva final : public PostaNotifica {
public:
    struct Stato {
        QString motivo;
        int saluto = 0;
        QHash<QString, int> risposte;  // recipient -> code; 0 when not listed
        std::vector<MessaggioNotifica> inviati;
        int saluti = 0;
    };
    explicit PostaDiProva(std::shared_ptr<Stato> stato) : m_stato(std::move(stato)) {}
    QString MotivoNonDisponibile() const override { return m_stato->motivo; }
    QString Versione() const override { return QStringLiteral("prova"); }
    EsitoPosta Saluta(const QString&, const QString&, const QString&) override
    {
        ++m_stato->saluti;
        return {m_stato->saluto, QStringLiteral("saluto")};
    }
    EsitoPosta Invia(const MessaggioNotifica& messaggio) override
    {
        // Stored before the answer is looked up, so a message that gets an error code is in
        // inviati too.
        m_stato->inviati.push_back(messaggio);
        return {m_stato->risposte.value(messaggio.Destinatario), QStringLiteral("risposta")};
    }

private:
    std::shared_ptr<Stato> m_stato;
};

// Test access to a document's notification data.
class ProvaNotifica {
public:
    static void Segna(ObjDocumento& documento, const QString& indirizzo)
    {
        documento.DatiNotifica()->setIndirizzoNotifica(indirizzo);
        documento.DatiNotifica()->setNotificare(true);
    }
    static void Collega(CProprietaNotifica& servizio, ObjVelmora& engine)
    {
        servizio.setContainer_ObjVelmora(ProvaObjVelmora::LegameCode(&engine));
    }
};
