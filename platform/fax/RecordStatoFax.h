#pragma once

#include <QString>
#include <QtGlobal>

// One report of the fax control: what a status event, the end-time event or the completed-fax event carries.
struct RecordStatoFax {
    enum TipoEvento : int {
        teStato = 1,
        teParametriNegoziati = 2,
        tePagina = 3,
        teOraInizio = 4,
        teOraFine = 5,
        teCompletato = 6,
        teNomeFile = 7,
        teNienteDaRegistrare = 8,
    };

    int tipoEvento = teNienteDaRegistrare;
    qint32 codiceStato = 0;
    QString testoStato;
    QString idRemoto;
    qint32 velocita = 0;
    int risoluzione = 0;
    qint32 oraInizio = 0;
    qint32 oraFine = 0;
    QString nomeFile;
    int pagine = 0;
    int pagineCompletate = 0;
    qint32 codiceErrore = 0;
    QString testoErrore;
};

// Receives the fax control's events, on the thread that runs the call.
class EventiFax {
public:
    virtual ~EventiFax() = default;
    virtual void EventoStato(const RecordStatoFax& record) = 0;
    virtual void EventoOraFine(const RecordStatoFax& record) = 0;
    virtual void FaxCompletato(const RecordStatoFax& record) = 0;
    virtual void TestoModem(const QString& testo, bool fineRiga) = 0;
};
