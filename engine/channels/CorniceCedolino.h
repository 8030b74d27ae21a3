#pragma once

#include "common/LogTipiEventi.h"
#include "common/VbDate.h"
#include "engine/server/OccupatoGuard.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class ControlloImmagine;
class ObjDocumento;
class ObjPaginaDocumento;
class ObjStampante;
class ObjVelmora;
class PrintControl;

// The frame of a receipt or paper copy of one document: the busy test and flags, the printer check, the
// print-control failure, the success ending and the exit steps (the next printer to check, the image freed, the
// document's page folder deleted, the flags restored, the exit line). One per call:
//     if (CorniceCedolino::Rifiuta(documento, testi)) return false;
//     CorniceCedolino cornice(documento, testi);             // "<routine>> Entra", flags set
//     ... cornice.ControllaStampante(nome) ... cornice.Fallita(*stampante) ... cornice.Riuscita(...);
//     return cornice.Risultato();                            // the exit steps run when it goes
class CorniceCedolino {
public:
    struct Testi {
        QString routine;             // busy, entry, exit, completion and print-control failure lines
        QString routineStampante;    // the printer-check lines
        QString cedolinoOccupata;    // "Il cedolino sarà stampato quando possibile"
    };

    // True (and "<routine>> Server occupato") while the engine is busy; nothing else happens then.
    static bool Rifiuta(ObjDocumento& documento, const Testi& testi);

    CorniceCedolino(ObjDocumento& documento, Testi testi);
    ~CorniceCedolino();
    CorniceCedolino(const CorniceCedolino&) = delete;
    CorniceCedolino& operator=(const CorniceCedolino&) = delete;

    ObjVelmora& Engine() const { return m_engine; }
    ObjDocumento& Documento() const { return m_documento; }
    void Log(const QString& testo, LogTipiEventi tipo) const;

    // The printer's record in the printer information, its status exactly 0, toner low or power save, and at
    // most 3 jobs waiting; false after the failure's lines.
    bool ControllaStampante(const QString& nome);
    // After an operation with an error test: true when the control reports an error (logged, job aborted,
    // ObjDocumentoError 6).
    bool Fallita(PrintControl& stampante);
    // The imaging control, freed at the exit.
    ControlloImmagine& LeadMain();
    // Pages made and page images drawn with the engine's flag lowered, as they refuse a busy engine.
    void CreaPagine();
    void CreaImmagine(ObjPaginaDocumento& pagina);
    // Lets waiting calls and events run when the engine is asynchronous.
    void LasciaLavorare() const;

    // Prints the lines in "Courier New" 9 from the top of the sheet and returns the height of `righeAltezza` lines
    // in device pixels, rounded.
    static qint16 StampaRighe(PrintControl& stampante, const QStringList& righe, int righeAltezza);

    // "dd/mm/yyyy hh.nn", as the receipts show a time.
    static QString DataOra(const VbDate& valore);

    // The success ending: "<routine>> <completata>", the document's line with the time, the result True.
    void Riuscita(const QString& completata, const QString& rigaDocumento);
    bool Risultato() const { return m_risultato; }

private:
    ObjVelmora& m_engine;
    ObjDocumento& m_documento;
    Testi m_testi;
    OccupatoGuard m_occupato;   // restored last
    QString m_stampanteControllata;
    ControlloImmagine* m_lead = nullptr;
    bool m_risultato = false;
};
