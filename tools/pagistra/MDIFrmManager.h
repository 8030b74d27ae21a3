#pragma once

#include "engine/document/EnumVelmora.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class ObjDocumento;
class MotoreEditorFormati;
class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class frmFormati;
class frmProprietaFormati;

// The editor's main window "Pagistra": the engine of its own, the documents it previews, the page view and the
// two format editors, and the commands that print, fax or turn into a PDF the chosen document.
class MDIFrmManager : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIFrmManager(QWidget* parent = nullptr);
    ~MDIFrmManager() override;

    // The initialisation: the customer codes asked, the database made when missing and backed up, the engine
    // started on the editor's own folder. False when the start is to end (the reason already shown).
    bool Inizializza();
    // The load step: zooms, tools, the engine's log window, the document list; then the page view.
    void Carica();

    MotoreEditorFormati* objctVelmora() const { return m_engine.get(); }
    void AggiornaImmagine();
    void DocumentoSelezionato(ObjDocumento* objDocumento);
    ObjDocumento* mobjDocumento() const { return m_documento; }
    // The import of an ".evl" file through the open dialog; Cancel imports nothing.
    void ApriFileEsterno();
    void InviaFax();

    frmFormati* PaginaFormati() const;
    frmProprietaFormati* EditorFronte();
    frmProprietaFormati* EditorRetro();
    void ChiudiEditorFronte();

    QComboBox* tDocumento() const { return m_tDocumento; }
    QComboBox* tPagineDocumento() const { return m_tPagine; }
    QComboBox* tZoom() const { return m_tZoom; }
    QAction* Strumento(const char* nome) const;
    QLabel* tPosizione() const { return m_tPosizione; }
    QLabel* tLarghezzaBox() const { return m_tLarghezzaBox; }

private:
    void CreaBarra();
    // The editor of that side, made (hidden) the first time.
    frmProprietaFormati* Editor(QPointer<frmProprietaFormati>& editor, bool retro);
    void AccodatoDocumento(ObjDocumento* objectDocumento);
    void ErroreMotore(enmObjVelmoraError CodiceErrore);
    void SceltoDocumento();
    void SceltaPagina();
    void SceltoZoom();
    void StrumentiDocumento(bool disponibili);
    void Export();
    void Finestra(QMdiSubWindow* finestra);
    static QString VoceDocumento(const ObjDocumento& documento);
    ObjDocumento* CercaDocumento(const QString& id) const;

    std::unique_ptr<MotoreEditorFormati> m_engine;
    ObjDocumento* m_documento = nullptr;
    QMdiArea* m_mdi;
    QToolBar* m_barra = nullptr;
    QComboBox* m_tDocumento = nullptr;
    QComboBox* m_tPagine = nullptr;
    QComboBox* m_tZoom = nullptr;
    QLabel* m_tPosizione = nullptr;
    QLabel* m_tLarghezzaBox = nullptr;
    QPointer<frmFormati> m_vista;
    QMdiSubWindow* m_finestraVista = nullptr;
    QPointer<frmProprietaFormati> m_fronte;
    QPointer<frmProprietaFormati> m_retro;
    QString m_ultimoFile;
    bool m_riempiPagine = false;
};
