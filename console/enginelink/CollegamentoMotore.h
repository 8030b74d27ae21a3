#pragma once

#include "console/enginelink/AggiornamentoDifferito.h"
#include "console/enginelink/ArchiviazioneDocumenti.h"
#include "console/enginelink/BlocchiGestore.h"
#include "console/enginelink/GestoriCiclo.h"
#include "console/enginelink/GestoriComponenti.h"
#include "console/enginelink/GestoriConsegna.h"
#include "console/enginelink/GestoriDocumento.h"
#include "console/enginelink/PubblicazioneFaxInternet.h"
#include "console/enginelink/StatoCollegamento.h"
#include "console/enginelink/TickLibero.h"

#include <QObject>
#include <QString>

class CJet351;
class FacciaPrincipale;
class Notificatore;
class ObjLogs;
class ObjVelmora;
class objInfoSystem;
struct Settaggi;

// The console's link to the engine and its components: every handler of the main window, connected
// directly to the events, reaching the window through its face.
class CollegamentoMotore {
public:
    struct Parti {
        ObjVelmora& engine;
        FacciaPrincipale& faccia;
        ObjLogs& log;            // the console log
        Notificatore& notificatore;
        CJet351& archivio;       // "Archivio Documenti.mdb"
        const Settaggi& settaggi;
        QString cartellaConsole;  // the program folder, or the development one
    };

    explicit CollegamentoMotore(const Parti& parti);

    // Connects the handlers to the engine's events and to those of the components given (none may be null).
    void CollegaMotore();
    void CollegaFTPClient(ObjFTPClientServer& client);
    void CollegaFTPServer(objFTPServer& server);
    void CollegaLog(ObjLogs& log);
    void CollegaInfoSistema(objInfoSystem& info);

    AggiornamentoDifferito& Aggiornamento() { return m_aggiornamento; }
    StatoCollegamento& Stato() { return m_stato; }
    TickLibero& Tick() { return m_tick; }

private:
    ObjVelmora& m_engine;
    AggiornamentoDifferito m_aggiornamento;
    BlocchiGestore m_blocchi;
    StatoCollegamento m_stato;
    GestoriDocumento m_documento;
    GestoriCiclo m_ciclo;
    GestoriConsegna m_consegna;
    GestoriComponenti m_componenti;
    TickLibero m_tick;
    PubblicazioneFaxInternet m_pubblicazione;
    ArchiviazioneDocumenti m_archiviazione;
    // The context of every connection, last so that it goes first: no event reaches a handler being destroyed.
    QObject m_contesto;
};
