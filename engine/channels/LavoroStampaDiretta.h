#pragma once

#include <QString>
#include <QtGlobal>

class CDatiStampa;
class MotoreStampa;
class ObjDocumento;
class RawPrintJob;

// One direct printing of a document's raw body: one raw job per copy, the body's lines as they came in, with
// the form feeds and blank lines of the print data.
class LavoroStampaDiretta {
public:
    LavoroStampaDiretta(MotoreStampa& motore, ObjDocumento& documento, CDatiStampa& dati);

    bool StampaDocumentoDiretto(const QString& Stampante_DeviceName);

private:
    // False after a component error (reported) or a cancel.
    bool Copia(RawPrintJob& stampa, const QString& stampante, qint32 copia, qint32 copie);
    bool Controlla(RawPrintJob& stampa);
    void Annullata();

    MotoreStampa& m_motore;
    ObjDocumento& m_documento;
    CDatiStampa& m_dati;
    qint32 m_ultimiKb = 0;
    bool m_annulla = false;
};
