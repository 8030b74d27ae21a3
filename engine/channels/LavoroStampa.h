#pragma once

#include "common/LogTipiEventi.h"

#include <QString>
#include <QtGlobal>

class CDatiStampa;
class ControlloImmagine;
class MotoreStampa;
class ObjDocumento;
class ObjPaginaDocumento;
class ObjStampante;
class PrintControl;

// One printing of a document: the printer checks, direct printing or the page images with their copies, and
// the end step that moves the document and restores the engine's busy flags.
class LavoroStampa {
public:
    LavoroStampa(MotoreStampa& motore, ObjDocumento& documento, CDatiStampa& dati);

    bool StampaDocumento(const QString& Stampante_DeviceName);

private:
    void Controlli(const QString& Stampante_DeviceName);
    void Immagini();
    void CopieSenzaPiano();
    void CopieConPiano();
    void FascicolateInFondo(qint16 copia);
    void NonFascicolateInFondo(qint16 copia);
    void InPosizione(qint16 copia);
    void PaginaFuoriPiano(ObjPaginaDocumento& pagina);
    void InviaFoglio(ObjPaginaDocumento& pagina);
    void CreaImmagine(ObjPaginaDocumento& pagina);
    void Stampa(ObjPaginaDocumento& pagina);
    void Controlla();                     // throws on a print-control error
    void ErroreStampante();
    void Annullamento();
    bool Fine();
    // The copy in whose place a per-page plan page goes as its own copies; -2 for a page the passes place.
    qint16 CopiaInPosizione(const ObjPaginaDocumento& pagina) const;
    // A page with a plan that no pass would place: printed in its place with its copies all the same.
    bool FuoriPiano(const ObjPaginaDocumento& pagina) const;

    void Errore(const QString& testo, LogTipiEventi tipo, const QString& errore);

    MotoreStampa& m_motore;
    ObjDocumento& m_documento;
    CDatiStampa& m_dati;
    QString m_nome;
    PrintControl* m_stampante = nullptr;
    const ObjStampante* m_record = nullptr;
    ControlloImmagine* m_lead = nullptr;
    bool m_annulla = false;
    bool m_stampato = false;
    bool m_ristampare = false;
    bool m_copieMotore = false;
    bool m_internoPrima = false;
    qint32 m_fogli = 0;
    qint16 m_numeroCopie = 0;
    qint32 m_codiceErrore = 0;
};
