/*
 * Runs the format editor's main window: it starts the engine, lists its documents and draws the
 * chosen page with the formats being edited. Inizializza must succeed before Carica, which uses
 * the engine and fills the window. Choosing a document goes through SceltoDocumento and
 * DocumentoSelezionato to AggiornaImmagine, the one place where the page is drawn; the page box
 * and the editors' callback lead there too. m_documento is the document in use, null when there is
 * none, and the tools that need it then do nothing. Boxes are filled with their signals blocked,
 * since a change would otherwise start another drawing.
 */
#include "tools/pagistra/MDIFrmManager.h"

#include "common/ErrorReport.h"
#include "common/Italiano.h"
#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "components/jet/DatabaseAperto.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/ColListaDocumenti.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/formats/ColFormatiPagine.h"
#include "engine/formats/SchemaFormati.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/server/MotoreEditorFormati.h"
#include "platform/settings/AreaImpostazioni.h"
#include "platform/widgets/Clessidra.h"
#include "tools/pagistra/Comuni.h"
#include "tools/pagistra/CoordinatePagina.h"
#include "tools/pagistra/CopiaDatabase.h"
#include "tools/pagistra/Interazione.h"
#include "tools/pagistra/StampantePredefinita.h"
#include "tools/pagistra/VersioneDatabase.h"
#include "tools/pagistra/frmExport.h"
#include "tools/pagistra/frmFormati.h"
#include "tools/pagistra/frmProprietaFormati.h"
#include "tools/pagistra/VistaPagina.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The toolbar's PDF button and the engine's e-mail settings take the same name, so both use one
// printer.
const QString stampantePdf = QStringLiteral("Acrobat Distiller");

void MostraErrore(const QString& testo)
{
    Avviso(nullptr, testo, QMessageBox::Critical);
}

} // namespace

MDIFrmManager::MDIFrmManager(QWidget* parent) : QMainWindow(parent), m_mdi(new QMdiArea(this))
{
    setWindowTitle(Pagistra::Comuni::TitoloProgramma());
    setAccessibleName(Pagistra::Comuni::TitoloProgramma());
    setCentralWidget(m_mdi);
    CreaBarra();
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &MDIFrmManager::Finestra);
}

MDIFrmManager::~MDIFrmManager()
{
    // QWidget's destructor closes the sub-windows after this object's members are gone: no activation reaches it
    disconnect(m_mdi, &QMdiArea::subWindowActivated, this, &MDIFrmManager::Finestra);
    // The editors go while the page view and the engine still exist, because their callbacks reach
    // both through this window.
    delete m_fronte;
    delete m_retro;
    // released last: it stops itself and removes its "TmpVelSrv"
    m_engine.reset();
}

void MDIFrmManager::CreaBarra()
{
    m_barra = addToolBar(QStringLiteral("Formati toolbar"));
    m_barra->setObjectName(QStringLiteral("tbFormati"));
    // The object name set here is the key by which Strumento finds the buttons that are switched
    // on and off.
    const auto azione = [this](const char* nome, const QString& testo, const QString& suggerimento) {
        QAction* a = m_barra->addAction(testo);
        a->setObjectName(QLatin1String(nome));
        a->setToolTip(suggerimento);
        return a;
    };
    const auto lista = [this](const char* nome, const QString& testo, const QString& suggerimento) {
        m_barra->addWidget(new QLabel(testo + QStringLiteral(" ")));
        auto* combo = new QComboBox;
        combo->setObjectName(QLatin1String(nome));
        combo->setAccessibleName(testo);
        combo->setToolTip(suggerimento);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        m_barra->addWidget(combo);
        return combo;
    };
    connect(azione("tApriFile", QStringLiteral("Apri file"), QStringLiteral("Apri file esterno")), &QAction::triggered,
            this, &MDIFrmManager::ApriFileEsterno);
    m_barra->addSeparator();
    connect(azione("tExport", QStringLiteral("Export"), QStringLiteral("Export")), &QAction::triggered, this,
            &MDIFrmManager::Export);
    m_barra->addSeparator();
    m_tDocumento = lista("tDocumento", QStringLiteral("Documento"), QStringLiteral("Documento"));
    m_tDocumento->setMinimumContentsLength(24);
    m_barra->addSeparator();
    m_tPagine = lista("tPagineDocumento", QStringLiteral("Pagina documento"), QStringLiteral("Numero pagina del documento"));
    // A page number can be typed as well as chosen, which is why AggiornaImmagine reads the box's
    // text and not its index.
    m_tPagine->setEditable(true);
    m_barra->addSeparator();
    m_tZoom = lista("tZoom", QStringLiteral("Zoom immagine"), QStringLiteral("Zoom immagine"));
    m_barra->addSeparator();
    connect(azione("tAggiornaImmagine", QStringLiteral("Aggiorna immagine"), QStringLiteral("Aggiorna l'immagine")),
            &QAction::triggered, this, &MDIFrmManager::AggiornaImmagine);
    connect(azione("tProprietà", QStringLiteral("Proprietà"), QStringLiteral("Apre la finestra proprietà dei formati")),
            &QAction::triggered, this, [this] {
                // EditorFronte() makes the window again if it was destroyed, so the button works
                // after ChiudiEditorFronte too.
                EditorFronte()->show();
                EditorFronte()->raise();
            });
    connect(azione("tProprietàRetro", QStringLiteral("Proprietà retro"),
                   QStringLiteral("Apre la finestra proprietà dei formati del retro pagina")),
            &QAction::triggered, this, [this] {
                EditorRetro()->show();
                EditorRetro()->raise();
            });
    connect(azione("tPrint", QStringLiteral("&Print"), QStringLiteral("Print")), &QAction::triggered, this, [this] {
        if (m_documento)
            m_documento->DatiStampa()->StampaDocumento(StampantePredefinita());
    });
    connect(azione("tSendFax", QStringLiteral("Invia fax"), QStringLiteral("Invia fax")), &QAction::triggered, this,
            &MDIFrmManager::InviaFax);
    connect(azione("tPDF", QStringLiteral("Crea PDF"), QStringLiteral("Crea file PDF")), &QAction::triggered, this, [this] {
        if (m_documento)
            m_documento->DatiEmail()->CreaFilePdf(stampantePdf);
    });

    connect(m_tDocumento, &QComboBox::currentIndexChanged, this, &MDIFrmManager::SceltoDocumento);
    connect(m_tPagine, &QComboBox::currentIndexChanged, this, &MDIFrmManager::SceltaPagina);
    connect(m_tZoom, &QComboBox::currentIndexChanged, this, &MDIFrmManager::SceltoZoom);

    QStatusBar* stato = statusBar();
    stato->setObjectName(QStringLiteral("tbStatus"));
    stato->setAccessibleName(QStringLiteral("Barra di stato"));
    m_tPosizione = new QLabel;
    m_tPosizione->setObjectName(QStringLiteral("tPosizione"));
    m_tPosizione->setAccessibleName(QStringLiteral("Posizione mouse"));
    m_tLarghezzaBox = new QLabel;
    m_tLarghezzaBox->setObjectName(QStringLiteral("tLarghezzaBox"));
    m_tLarghezzaBox->setAccessibleName(QStringLiteral("LarghezzaRettangolo"));
    stato->addWidget(m_tPosizione);
    stato->addWidget(m_tLarghezzaBox);
}

frmFormati* MDIFrmManager::PaginaFormati() const
{
    return m_vista;
}

QAction* MDIFrmManager::Strumento(const char* nome) const
{
    // An unknown name gives null, and the callers here use the result at once: a button renamed in
    // CreaBarra must be renamed in them as well.
    return m_barra->findChild<QAction*>(QString::fromUtf8(nome));
}

// ---- start ----

bool MDIFrmManager::Inizializza()
{
    AreaImpostazioni impostazioni(QString(), QStringLiteral("Pagistra"));
    const QString precedente = impostazioni.Leggi(QStringLiteral("SigleClienti")).value_or(QString());
    // No flag is asked for, so a Cancel arrives as an empty answer and leads, like a blank one, to
    // the question about loading everything.
    Pagistra::Comuni::strSigleClienti = Interazione::Corrente().Domanda(
        this, QStringLiteral("Inserisci le sigle clienti da caricare separati da un ';' tranne l'ultimo. Spazio carica tutto"),
        Pagistra::Comuni::TitoloProgramma(), precedente, nullptr);
    if (Italiano::Trim(Pagistra::Comuni::strSigleClienti).isEmpty()) {
        // An answer of spaces becomes truly empty, the value that stands for every code.
        Pagistra::Comuni::strSigleClienti.clear();
        if (Interazione::Corrente().Messaggio(this, QStringLiteral("Sei sicuro di voler caricare tutte le immagini?"),
                                              QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                                              Pagistra::Comuni::TitoloProgramma())
            != QMessageBox::Ok)
            return false;
    }
    m_engine = std::make_unique<MotoreEditorFormati>();
    // Direct connections run the handlers inside the engine's own call, so AccodatoDocumento gets
    // its bare document pointer while the engine is still announcing it.
    connect(m_engine.get(), &MotoreEditorFormati::ObjDocumentoAccodato, this, &MDIFrmManager::AccodatoDocumento,
            Qt::DirectConnection);
    connect(m_engine.get(), &MotoreEditorFormati::ObjVelmoraError, this, &MDIFrmManager::ErroreMotore,
            Qt::DirectConnection);
    // Written only once the operator has confirmed, so turning down the full load keeps the codes
    // of the last start. A later failure of the database or the engine does not undo it.
    impostazioni.Scrivi({{QStringLiteral("SigleClienti"), Pagistra::Comuni::strSigleClienti}});

    // a new user has no database yet: it is made, then backed up like any other
    const QString database = Pagistra::Comuni::DatabaseFormati();
    if (!QFileInfo::exists(database) && !SchemaFormati::CreaDatabaseFormati(database)) {
        MostraErrore(QStringLiteral("Errore 75: impossibile creare il database '") + database + QLatin1Char('\''));
        return false;
    }
    {
        // The block ends the hold on the database as soon as the copy is made, before the engine
        // starts. Without a backup the start stops, so no editing session begins without a fresh
        // "Formati.bak".
        const auto aperto = DatabaseAperto::Apri(database, false);
        const QString errore = aperto ? CopiaDatabase::CopiaCompatta(aperto->Database(),
                                                                     Pagistra::Comuni::CartellaFormati() + QStringLiteral("/Formati.bak"))
                                      : QStringLiteral("impossibile aprire '") + database + QLatin1Char('\'');
        if (!errore.isEmpty()) {
            MostraErrore(QStringLiteral("Errore 75: copia di sicurezza di 'Formati.mdb' non riuscita: ") + errore);
            return false;
        }
    }

    try {
        const QString lavoro = Pagistra::Comuni::CartellaLavoro();
        // CartellaReale gives back a path only when it refuses the folder; that becomes error 75,
        // shown by the handler below.
        if (const auto rifiutata = Percorsi::CartellaReale(Pagistra::Comuni::CartellaFormati(), QStringLiteral("Pagistra")))
            GeneraErrore(75, QStringLiteral("Pagistra"),
                         QStringLiteral("Errore di accesso al percorso/file: '") + *rifiutata + QLatin1Char('\''));
        // Formats and work files have different folders: with data in "/dati", the formats come
        // from "/dati" while the engine works in "/dati/Pagistra".
        m_engine->setCartellaFormati(Pagistra::Comuni::CartellaFormati());
        m_engine->setRilevaFaxModemAllAvvio(false);
        m_engine->InizializzaServer(lavoro, Pagistra::Comuni::strSigleClienti);
        // PDFs go to a folder of the editor's, never where the console takes its e-mails' PDFs
        if (const auto rifiutata = Percorsi::CartellaReale(lavoro, QStringLiteral("Pdf")))
            GeneraErrore(75, QStringLiteral("Pagistra"),
                         QStringLiteral("Errore di accesso al percorso/file: '") + *rifiutata + QLatin1Char('\''));
        m_engine->ProprietaEmail()->setPercorsoFilePdf(lavoro + QStringLiteral("/Pdf"));
        m_engine->ProprietaEmail()->setNomeStampanteAcrobat(stampantePdf);
    } catch (const VelmoraError& errore) {
        // Only the engine's own error type ends here as a message and a failed start; other
        // exceptions pass through to the caller.
        MostraErrore(QStringLiteral("Errore %1: %2").arg(errore.Number()).arg(errore.Description()));
        return false;
    }
    return true;
}

void MDIFrmManager::Carica()
{
    // The first item added becomes the current one and calls SceltoZoom, which returns because
    // there is no page view yet.
    for (int k = 1; k <= 10; ++k)
        m_tZoom->addItem(QStringLiteral("%1 %").arg(k * 10, 3));
    StrumentiDocumento(false);
    m_tDocumento->setEnabled(false);
    m_engine->VisualizzaLog();
    {
        // Unblocked, the first item added would become current and call SceltoDocumento before the
        // list is complete.
        const QSignalBlocker blocco(m_tDocumento);
        m_tDocumento->clear();
        for (const auto& documento : *m_engine->ListaDocumenti())
            m_tDocumento->addItem(VoceDocumento(*documento), documento->IdDocumento());
    }
    if (m_tDocumento->count() > 0) {
        m_tDocumento->setEnabled(true);
        const QSignalBlocker blocco(m_tDocumento);
        // The last document of the list is the one proposed. Its signal is blocked and
        // DocumentoSelezionato called directly, because SceltoDocumento would go on to draw and so
        // make the front editor before the page view it is given exists.
        m_tDocumento->setCurrentIndex(m_tDocumento->count() - 1);
        DocumentoSelezionato(CercaDocumento(m_tDocumento->currentData().toString()));
    }

    m_vista = new frmFormati;
    m_finestraVista = m_mdi->addSubWindow(m_vista);
    m_finestraVista->setWindowTitle(QStringLiteral("Formati"));
    // The editor is asked for at each signal and not captured, since the window may have been
    // closed and made anew in the meantime.
    connect(m_vista, &frmFormati::MarginiScelti, this, [this](double sinistro, double superiore) {
        EditorFronte()->ScriviMarginiContatore(sinistro, superiore);
    });
    connect(m_vista, &frmFormati::CarattereScelto, this,
            [this](const QFont& carattere) { EditorFronte()->ScriviCarattereContatore(carattere); });
    connect(m_vista, &frmFormati::Posizione, m_tPosizione, &QLabel::setText);
    connect(m_vista, &frmFormati::Selezione, m_tLarghezzaBox, &QLabel::setText);
    // Both editors are made after m_vista, which their constructor receives.
    EditorFronte();
    EditorRetro();
    {
        const QSignalBlocker blocco(m_tZoom);
        // Index 9 is 100 %, as (9 + 1) / 10 = 1.0. Being blocked, it only sets what the box shows
        // and does not reach SceltoZoom.
        m_tZoom->setCurrentIndex(9);
    }
    m_finestraVista->showMaximized();
}

frmProprietaFormati* MDIFrmManager::Editor(QPointer<frmProprietaFormati>& editor, bool retro)
{
    // The QPointer turns null by itself when the window is destroyed, so a closed and deleted
    // editor is replaced at the next request.
    if (!editor) {
        // The callbacks look up the engine and the button's state when called, not now. They
        // capture this window, so no editor may outlive it.
        PrincipaleEditor principale{[this] { return m_engine.get(); }, [this] { AggiornaImmagine(); },
                                    [this] { return Strumento("tAggiornaImmagine")->isEnabled(); }};
        editor = new frmProprietaFormati(retro, Pagistra::Comuni::DatabaseFormati(), principale, m_vista);
    }
    return editor;
}

frmProprietaFormati* MDIFrmManager::EditorFronte()
{
    return Editor(m_fronte, false);
}

frmProprietaFormati* MDIFrmManager::EditorRetro()
{
    return Editor(m_retro, true);
}

void MDIFrmManager::ChiudiEditorFronte()
{
    if (m_fronte) {
        // close() comes first so that the editor goes through its normal closing; the delete then
        // clears m_fronte, and the next EditorFronte() makes a new window.
        m_fronte->close();
        delete m_fronte;
    }
}

// Null, sent when no sub-window is active, changes nothing. Any sub-window other than the page
// view hides the front editor, and neither case creates one.
void MDIFrmManager::Finestra(QMdiSubWindow* finestra)
{
    // the front-side editor stays on screen while the page view is the active window
    if (finestra && finestra == m_finestraVista && m_fronte)
        m_fronte->show();
    else if (finestra && m_fronte)
        m_fronte->hide();
}

// ---- documents ----

QString MDIFrmManager::VoceDocumento(const ObjDocumento& documento)
{
    // A fax with id "12" and description "Prova" reads "F 12 - Prova"; a type outside the three
    // has no letter. The bare id goes into the item's data, where CercaDocumento's callers take it
    // from.
    QString lettera;
    switch (documento.TipoDocumento()) {
    case vltdFax: lettera = QStringLiteral("F "); break;
    case vltdStampa: lettera = QStringLiteral("S "); break;
    case vltdEmail: lettera = QStringLiteral("E "); break;
    default: break;
    }
    return lettera + documento.IdDocumento() + QStringLiteral(" - ") + documento.DescrizioneDocumento();
}

ObjDocumento* MDIFrmManager::CercaDocumento(const QString& id) const
{
    // sought as an identity: an id made of digits is no position here
    for (const auto& documento : *m_engine->ListaDocumenti()) {
        if (documento->IdDocumento() == id)
            return documento.get();
    }
    // Null is an accepted answer: SceltoDocumento tests for it, and DocumentoSelezionato treats it
    // as a document without pages.
    return nullptr;
}

void MDIFrmManager::AccodatoDocumento(ObjDocumento* objectDocumento)
{
    const QSignalBlocker blocco(m_tDocumento);
    // A new document must not take over the selection. In an empty box the index is -1 and addItem
    // would select the new entry; putting -1 back leaves it unselected, so choosing it still fires
    // SceltoDocumento.
    const int corrente = m_tDocumento->currentIndex();
    m_tDocumento->addItem(VoceDocumento(*objectDocumento), objectDocumento->IdDocumento());
    m_tDocumento->setCurrentIndex(corrente);
    m_tDocumento->setEnabled(true);
}

void MDIFrmManager::ErroreMotore(enmObjVelmoraError CodiceErrore)
{
    // Other error codes show nothing from here.
    if (CodiceErrore == ovl_NomeFileEsternoNonTrovato)
        Avviso(this, QStringLiteral("Il file selezionato non è valido"), QMessageBox::Critical);
}

void MDIFrmManager::ApriFileEsterno()
{
    const Clessidra clessidra;
    const QString file = Interazione::Corrente().ApriFile(this, QStringLiteral("Apri file esterno"),
                                                          QStringLiteral("Tutti i file (*)"),
                                                          m_engine->PercorsoApplicazione());
    if (file.isEmpty())
        return;
    m_ultimoFile = file;
    // The window is disabled during the import, so that no click can start a second one or change
    // the document. The handler below lets the flow reach setEnabled(true) after a standard
    // exception too.
    setEnabled(false);
    try {
        m_engine->ImportaFileEvl(file);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("MDIFrmManager"), QStringLiteral("ApriFileEsterno"), errore);
    }
    setEnabled(true);
}

void MDIFrmManager::SceltoDocumento()
{
    if (m_tDocumento->currentIndex() < 0)
        return;
    ObjDocumento* documento = CercaDocumento(m_tDocumento->currentData().toString());
    // The engine no longer lists this id, so the tools go off and the pointer is dropped instead
    // of keeping the former document in use.
    if (!documento) {
        StrumentiDocumento(false);
        m_documento = nullptr;
        return;
    }
    DocumentoSelezionato(documento);
    AggiornaImmagine();
}

void MDIFrmManager::StrumentiDocumento(bool disponibili)
{
    for (const char* nome : {"tPrint", "tAggiornaImmagine", "tSendFax", "tPDF"})
        Strumento(nome)->setEnabled(disponibili);
    m_tPagine->setEnabled(disponibili);
    // Tested through m_fronte and not EditorFronte(), so switching the tools never creates an
    // editor. The document box is left to the callers.
    if (m_fronte)
        m_fronte->tAggiornaImmagine()->setEnabled(disponibili);
}

void MDIFrmManager::DocumentoSelezionato(ObjDocumento* objDocumento)
{
    // Switched off before the refill, since SceltaPagina draws only while this box is enabled.
    m_tPagine->setEnabled(false);
    {
        const QSignalBlocker blocco(m_tPagine);
        m_tPagine->clear();
    }
    if (objDocumento) {
        // The pages must be created before they can be listed.
        objDocumento->Pagine()->CreaPagine();
        const QSignalBlocker blocco(m_tPagine);
        for (const auto& pagina : *objDocumento->Pagine())
            m_tPagine->addItem(QString::number(pagina->NumeroPagina()));
    }
    if (m_tPagine->count() > 0) {
        const QSignalBlocker blocco(m_tPagine);
        m_tPagine->setCurrentIndex(0);
        StrumentiDocumento(true);
        m_tDocumento->setEnabled(true);
        // Kept only when it has at least one page; otherwise m_documento becomes null and
        // printing, fax, PDF and drawing all do nothing.
        m_documento = objDocumento;
    } else {
        StrumentiDocumento(false);
        m_tDocumento->setEnabled(false);
        m_documento = nullptr;
    }
}

void MDIFrmManager::SceltaPagina()
{
    if (m_tPagine->isEnabled())
        AggiornaImmagine();
}

void MDIFrmManager::SceltoZoom()
{
    if (!m_vista || m_tZoom->currentIndex() < 0)
        return;
    // Index 3, "40 %", gives 0.4. The scroll goes back to the corner because the old offsets were
    // pixels of the image at the former zoom and would now show another spot.
    m_vista->setZoom((m_tZoom->currentIndex() + 1) / 10.0);
    m_vista->ixpFormato()->setScrollX(0);
    m_vista->ixpFormato()->setScrollY(0);
}

void MDIFrmManager::AggiornaImmagine()
{
    if (!m_documento)
        return;
    const Clessidra clessidra;
    // The editor's pending changes are saved first, so that the load below reads them from the
    // database. This call also makes the front editor if there is none.
    EditorFronte()->SalvaRecordCorrente();
    bool numero = false;
    // The wanted page is read before the box is emptied: "3" gives 2, while "0", an empty box or
    // text that is no number ends at the first page.
    int posizione = m_tPagine->currentText().trimmed().toInt(&numero) - 1;
    if (!numero || posizione < 0)
        posizione = 0;
    {
        // Emptying the box unblocked would call SceltaPagina and so come back into this method.
        const QSignalBlocker blocco(m_tPagine);
        m_tPagine->clear();
    }
    MotoreEditorFormati* motore = m_engine.get();
    try {
        // again after the pending events, so the drawing takes the database as they left it; when nothing
        // changed it meanwhile the second load would be the first one again
        const VersioneDatabase versione(Pagistra::Comuni::DatabaseFormati());
        // The version is taken before this load, so a change made during the load or during the
        // pending events asks for a second one.
        motore->FormatiPagine()->CaricaFormati(Pagistra::Comuni::DatabaseFormati(), Pagistra::Comuni::strSigleClienti);
        QApplication::processEvents();
        // The pending events can run SceltoDocumento, which may have cleared or changed
        // m_documento; the pages are therefore fetched only after this test.
        if (!m_documento)
            return;
        if (versione.Cambiata())
            motore->FormatiPagine()->CaricaFormati(Pagistra::Comuni::DatabaseFormati(), Pagistra::Comuni::strSigleClienti);
    } catch (const VelmoraError& errore) {
        // A failed load is reported but does not stop the drawing, which goes on with the formats
        // the engine then holds.
        ErrorReport::Segnala(QStringLiteral("MDIFrmManager"), QStringLiteral("AggiornaImmagine"), errore);
    }
    ColPagineDocumento* pagine = m_documento->Pagine();
    pagine->CreaPagine();
    // Holds to the end of the method, so neither the refill nor the choice of the page below
    // starts another drawing.
    const QSignalBlocker blocco(m_tPagine);
    for (const auto& pagina : *pagine)
        m_tPagine->addItem(QString::number(pagina->NumeroPagina()));
    if (pagine->CountPagine() == 0)
        return;
    // The document may now have fewer pages: index 4 with three pages becomes 2, the last one.
    posizione = std::min(posizione, pagine->CountPagine() - 1);
    m_tPagine->setCurrentIndex(posizione);
    m_tPagine->setEditText(QString::number(posizione + 1));
    ObjPaginaDocumento* pagina = pagine->ItemPagina(posizione);
    if (!pagina)
        return;
    pagina->CreaImmaginePagina(vlifAutoImageFormat, vlbpAutoBit, vlplAutoPalette, vldhAutoDither, false, false, true,
                               true, true);
    if (!m_vista)
        return;
    // The view loads the picture from the file that CreaImmaginePagina has just made, so the two
    // calls cannot change places.
    m_vista->ixpFormato()->Carica(pagina->FileImmagine());
    // The counter's label follows the margins typed in the front editor; a text that is no number,
    // or beyond 32 bits, counts as 0.
    const auto sinistro = CoordinatePagina::LeggiMargine(EditorFronte()->txtMrgLeftContatorePagina()->text());
    const auto superiore = CoordinatePagina::LeggiMargine(EditorFronte()->txtMrgTopContatorePagina()->text());
    m_vista->PosizionaContatore(sinistro.value_or(0), superiore.value_or(0));
}

void MDIFrmManager::InviaFax()
{
    if (!m_documento)
        return;
    const Clessidra clessidra;
    const QString numero = Interazione::Corrente().Domanda(this, QStringLiteral("Numero da comporre"),
                                                           Pagistra::Comuni::TitoloMessaggi(), QString(), nullptr);
    // A Cancel and an empty number are the same here: nothing is sent.
    if (numero.isEmpty())
        return;
    m_documento->DatiFaxModem()->InviaFaxModem(numero);
}

void MDIFrmManager::Export()
{
    // The dialog receives the closing of the front editor as a callback and decides when to use
    // it. exec() holds this method until the dialog ends, so the local object lives long enough.
    frmExport dialogo(Pagistra::Comuni::CartellaFormati(), [this] { ChiudiEditorFronte(); }, this);
    dialogo.exec();
}
