#pragma once

#include "common/LogTipiEventi.h"
#include "engine/document/EnumerazioniDocumento.h"

#include <QString>
#include <functional>

class FacciaPrincipale;
class Notificatore;
class ObjDocumento;
class ObjLogs;
class ObjVelmora;
struct Settaggi;

// The console's side of the internet-fax road in images-only mode: each fax's page images and index file go
// into a folder of their own under the publication folder, then the batch's request file; the engine's fax
// summary lines pile up in a cumulative file published as "Riepilogo.txt" for the host. A file the other side
// reads gets its final name only by a rename in its folder.
class PubblicazioneFaxInternet {
public:
    // cartellaApplicazione holds the cumulative summary "VlRiepilogo.txt".
    PubblicazioneFaxInternet(ObjVelmora& engine, ObjLogs& log, Notificatore& notificatore, FacciaPrincipale& faccia,
                             const Settaggi& settaggi, QString cartellaApplicazione);

    void mobjctVelmora_ObjVelmoraImmaginiDocumentoCreate(ObjDocumento* objectDocumento);
    void mobjctVelmora_ObjVelmoraDocumentiPubblicati(enmTipoDocumento TipoDocumento);
    void mobjctVelmora_ObjVelmoraRiepilogoFaxPubblicato(const QString& PercorsoFileRiepilogo,
                                                        const QString& NomeFileRiepilogo);

    static QString NomeRiepilogo() { return QStringLiteral("Riepilogo.txt"); }

private:
    // The frame of the image and request handlers: entry and exit lines; only a fax in images-only mode is
    // published, into a publication folder that exists; every failure logged and shown.
    void Pubblicazione(const QString& gestore, const QString& errore, const std::function<enmTipoDocumento()>& tipo,
                       const std::function<void()>& pubblica);
    void PubblicaImmagini(ObjDocumento& documento);
    void PubblicaRichiesta();
    void PubblicaRiepilogo(const QString& fileMotore);
    // The lines of the engine's file appended to the cumulative one: the file is first renamed to a work
    // name and deleted as soon as its lines are in, so a later failure never merges them twice; a work file
    // left by an earlier failure goes first.
    void UnisciRighe(const QString& fileMotore, const QString& cumulativo);
    void Errore(const QString& testo);
    void Log(const QString& testo, LogTipiEventi tipo = lgmInformazione);

    // Copies origine into cartella under nomeLavoro, then renames it to nomeFinale, replacing a file of that
    // name in one step.
    static void Pubblica(const QString& origine, const QString& cartella, const QString& nomeLavoro,
                         const QString& nomeFinale);

    ObjVelmora& m_engine;
    ObjLogs& m_log;
    Notificatore& m_notificatore;
    FacciaPrincipale& m_faccia;
    const Settaggi& m_settaggi;
    QString m_cartellaApplicazione;
    bool m_pubblicatoGiroPrecedente = false;   // sblnPubblicatoGiroPrecedente
};
