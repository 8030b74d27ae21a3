#pragma once

#include "common/LogTipiEventi.h"
#include "engine/document/OccupatoGuard.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

class ControlloImmagine;
class MotoreStampa;
class ObjDocumento;
class ObjPaginaDocumento;
class ObjStampante;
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

    MotoreStampa& Motore() const { return m_motore; }
    ObjDocumento& Documento() const { return m_documento; }
    void Log(const QString& testo, LogTipiEventi tipo) const;

    // What the printer choice says when a printer is not installed and when no other is set: the log line
    // (with "%1" for the name) and the document's error text of each.
    struct TestiStampante {
        QString nonInstallata, erroreNonInstallata, nonImpostata, erroreNonImpostata;
    };
    // The print control on the printer nome, else on the settings' printer impostata (nome then becomes it);
    // each miss is logged, noted in the document and raised as a printer error. nullptr when neither is there.
    PrintControl* ScegliStampante(QString& nome, const QString& impostata, const TestiStampante& testi);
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

    // The value followed by blanks, cut to n characters.
    static QString In(const QString& valore, int n);
    // A framed line: "|    <etichetta>: <valore>", blanks, "|".
    static QString Riga(const char* etichetta, const QString& valore, int blanks);
    // A framed line of blanks and the bottom border.
    static QString RigaVuota() { return u'|' + QString(82, u' ') + u'|'; }
    static QString BordoFine() { return u'+' + QString(82, u'-') + u'+'; }

    // The receipt text on the print control; its height in device pixels.
    using TestoCedolino = std::function<qint16(PrintControl&)>;
    // The text-only model: a portrait job of that name holding the text; false after a print-control error.
    bool SoloTesto(PrintControl& stampante, const QString& lavoro, const TestoCedolino& testo);
    // The image models: the pages made, then on one sheet set up as the first page taken (cover pages passed
    // over when asked) the text and below it that page's image, turned onto a landscape sheet when asked; false
    // after a print-control error.
    bool ConImmagine(PrintControl& stampante, const QString& lavoro, bool saltaCopertine, bool ruotaSeOrizzontale,
                     const TestoCedolino& testo);
    // The end of the job, then the success ending; false after a print-control error.
    bool Concludi(PrintControl& stampante, const QString& completata, const QString& rigaDocumento);

    // The success ending: "<routine>> <completata>", the document's line with the time, the result True.
    void Riuscita(const QString& completata, const QString& rigaDocumento);
    bool Risultato() const { return m_risultato; }

private:
    std::shared_ptr<MotoreStampa> m_legame;   // Rifiuta let it through: the document is linked
    MotoreStampa& m_motore;
    ObjDocumento& m_documento;
    Testi m_testi;
    OccupatoGuard m_occupato;   // restored last
    QString m_stampanteControllata;
    ControlloImmagine* m_lead = nullptr;
    bool m_risultato = false;
};
