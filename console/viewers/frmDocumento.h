#pragma once

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class ObjDocumento;
class ProprietaDocumento;
class QAction;
class QComboBox;
class QLineEdit;
class QScrollArea;
class QSplitter;
class VistaPaginaDocumento;

// The document window: one engine document of any channel, its pages drawn by the engine and shown one at a
// time with zoom and navigation, and on request its properties and its own log in panes of the same window.
// It reads the document through the engine at every use; closing it drops the document's pages and their
// folder, and leaves the document and the engine's pause as they are.
class frmDocumento : public QWidget {
    Q_OBJECT
public:
    frmDocumento();
    ~frmDocumento() override;

    // The document shown, set by the opener before Form_Load.
    QPointer<ObjDocumento> mobjDocumento;

    // Splits the document into pages, shows the first, fills the properties, sets the caption and centres.
    void Form_Load();

    void VisualizzaProprieta(bool blnMostraFinestra);
    void VisualizzaLogDocumento(bool blnMostraFinestra);

    void actbarDocumento_ToolClick(QAction* Tool);

    // A tool of the bar by name; nullptr for a name the window does not have.
    QAction* Strumento(const QString& nome) const { return m_strumenti.value(nome); }
    QComboBox* tZoom() const { return m_zoom; }
    QLineEdit* tNumeroPagina() const { return m_numeroPagina; }
    VistaPaginaDocumento* LeadPagina() const { return m_pagina; }
    ProprietaDocumento* Proprieta() const { return m_proprieta; }
    QSplitter* SplitterDocumento() const { return m_splitter; }
    // The pane of that key ("PannelloAnteprima", "PannelloProprieta", "LogDocumento") while it is shown.
    QWidget* Pannello(const QString& chiave) const;
    // The zero-based position of the page shown.
    qint32 Posizione() const { return m_posizione; }

protected:
    // Form_Unload
    void closeEvent(QCloseEvent* evento) override;

private:
    void CreaBarra();
    QAction* CreaStrumento(const char* nome, const char* caption, const char* suggerimento);
    void VisualizzaPagina(qint32 lngNumeroPagina);
    // The page's image file, drawn first when it is not there; the placeholder when the drawing or the load fails.
    void CaricaImmagine(qint32 lngNumeroPagina);
    // The picture of a file; nothing, logged, when it cannot be read.
    std::optional<QImage> Leggi(const QString& file) const;
    void ControlloPulsanti();
    void DistribuisciPannelli();
    void ScriviNumeroPagina();
    void actbarDocumento_ComboSelChange();
    qint32 CountPagine() const;
    void Log(const QString& testo) const;

    QHash<QString, QAction*> m_strumenti;
    QComboBox* m_zoom = nullptr;
    QLineEdit* m_numeroPagina = nullptr;
    QSplitter* m_splitter = nullptr;
    QScrollArea* m_anteprima = nullptr;
    VistaPaginaDocumento* m_pagina = nullptr;
    ProprietaDocumento* m_proprieta = nullptr;
    QWidget* m_pannelloLog = nullptr;
    QPointer<QWidget> m_finestraLog;
    qint32 m_posizione = 0;
};
