#pragma once

#include "common/LogTipiEventi.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class ControlloImmagine;
class MotoreStampa;
class ObjDocumento;
class ObjPaginaDocumento;
class ObjStampante;
class PrintControl;

// One PDF of an e-mail document: its pages printed on the PDF printer as the job named after the document id,
// then the end step that counts the run, rejects the document on any failure and restores the busy flags.
class LavoroPdf {
public:
    LavoroPdf(MotoreStampa& motore, ObjDocumento& documento);

    bool CreaFilePdf(const QString& StampanteAcrobat_DeviceName);

private:
    void Controlli(const QString& StampanteAcrobat_DeviceName);
    void Pagine();
    void Pagina(ObjPaginaDocumento& pagina);
    void Controlla();   // throws on a print-control error
    void ErroreStampante();
    void Annullamento();
    bool Fine();
    void LasciaLavorare() const;
    // The line in the engine log and the document's log, and the document's error text.
    void Errore(const QString& testo, LogTipiEventi tipo, const QString& errore);

    MotoreStampa& m_motore;
    ObjDocumento& m_documento;
    QString m_nome;
    PrintControl* m_stampante = nullptr;
    const ObjStampante* m_record = nullptr;
    ControlloImmagine* m_lead = nullptr;
    QStringList m_comandi;   // of the page drawn, for its image and its text layer; its room kept from page to page
    bool m_annulla = false;
    bool m_completato = false;
    qint32 m_codiceErrore = 0;
};
