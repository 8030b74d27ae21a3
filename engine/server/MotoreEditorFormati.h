#pragma once

#include "engine/document/EnumVelmora.h"
#include "engine/import/EnumImportazione.h"

#include <QObject>
#include <QString>
#include <memory>

class CProprietaEmail;
class ColFormatiPagine;
class ColListaDocumenti;
class ObjDocumento;
class ObjVelmora;
class QWidget;

// An engine of its own for a program that previews documents on the page formats it edits: what such a program
// uses of the engine object, and two of its events, without the rest of the engine object.
class MotoreEditorFormati : public QObject {
    Q_OBJECT
public:
    MotoreEditorFormati();
    ~MotoreEditorFormati() override;
    MotoreEditorFormati(const MotoreEditorFormati&) = delete;
    MotoreEditorFormati& operator=(const MotoreEditorFormati&) = delete;

    // Before the start: the folder of the formats database and image lists; whether the start looks for the modem.
    void setCartellaFormati(const QString& cartella);
    QString CartellaFormati() const;
    void setRilevaFaxModemAllAvvio(bool rileva);
    // The engine's start on its working folder, without log events; its errors are raised.
    void InizializzaServer(const QString& cartellaLavoro, const QString& sigleClienti);
    bool ServerInizializzato() const;
    QString PercorsoApplicazione() const;

    CProprietaEmail* ProprietaEmail() const;
    ColListaDocumenti* ListaDocumenti() const;
    ColFormatiPagine* FormatiPagine() const;
    // The engine's windows (windows/FinestreMotore.cpp): its log window, and those it loads where it starts
    // (ObjVelmora::InstallaFinestre), installed once by the program.
    QWidget* VisualizzaLog();
    static void InstallaFinestre();
    enmEsitoImportazione ImportaFileEvl(const QString& file);

signals:
    void ObjDocumentoAccodato(ObjDocumento* documento);
    void ObjVelmoraError(enmObjVelmoraError codice);

private:
    std::unique_ptr<ObjVelmora> m_motore;
};
