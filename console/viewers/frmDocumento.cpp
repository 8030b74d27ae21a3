/*
 * Runs the document window: a page preview above a properties pane and a log pane, with a toolbar
 * for panes, zoom and pages. The constructor builds the widgets; Form_Load then needs
 * mobjDocumento already set, creates the pages, shows the first and fills the properties. Tool
 * clicks move m_posizione, the zero-based current page, after which the image, the page text and
 * the buttons are brought in line with it. Closing gives back the log window, removes the pages
 * and drops the document, in that order.
 */
#include "console/viewers/frmDocumento.h"

#include "common/VelmoraError.h"
#include "components/log/ObjLogs.h"
#include "console/startup/Comuni.h"
#include "console/startup/FinestreComuni.h"
#include "console/viewers/ProprietaDocumento.h"
#include "console/viewers/VistaPaginaDocumento.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/server/ObjVelmora.h"
#include "platform/imaging/LettoreImmagine.h"
#include "platform/widgets/CentraForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shown in place of a page whose image cannot be made or read; looked for in the ImmaginiStandard
// folder under the application's path.
const QString kSegnaposto = QStringLiteral("Immagine Caricamento Fallito.tif");

} // namespace

// At 15 twips to the pixel the design's client area gives 9870 / 15 = 658 by 5895 / 15 = 393.
frmDocumento::frmDocumento()
{
    setObjectName(QStringLiteral("frmDocumento"));
    // Qt deletes the window once its close is accepted, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // the design's client area of 9870 by 5895 twips
    resize(658, 393);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("SplitterDocumento"));
    // Keeps the operator from dragging a pane down to nothing; panes go away by being hidden.
    m_splitter->setChildrenCollapsible(false);
    m_anteprima = new QScrollArea(m_splitter);
    m_anteprima->setObjectName(QStringLiteral("PannelloAnteprima"));
    m_anteprima->setAccessibleName(QStringLiteral("Anteprima"));
    m_anteprima->setAlignment(Qt::AlignCenter);
    m_anteprima->setBackgroundRole(QPalette::Dark);
    // Made without a parent because setWidget takes ownership. The scroll area is not set
    // resizable, so the page keeps the size it gives itself at each zoom.
    m_pagina = new VistaPaginaDocumento;
    m_anteprima->setWidget(m_pagina);
    m_splitter->addWidget(m_anteprima);
    m_proprieta = new ProprietaDocumento(m_splitter);
    // Replaces the name given by the pane's own constructor; Pannello looks panes up by the names
    // set here.
    m_proprieta->setObjectName(QStringLiteral("PannelloProprieta"));
    m_splitter->addWidget(m_proprieta);
    // Both lower panes start hidden, which matches their toolbar buttons, unchecked at first.
    m_proprieta->hide();
    m_pannelloLog = new QWidget(m_splitter);
    m_pannelloLog->setObjectName(QStringLiteral("LogDocumento"));
    m_pannelloLog->setAccessibleName(QStringLiteral("Log documento"));
    auto* log = new QVBoxLayout(m_pannelloLog);
    log->setContentsMargins(0, 0, 0, 0);
    m_splitter->addWidget(m_pannelloLog);
    m_pannelloLog->hide();
    // Extra height goes to the preview when the window grows.
    m_splitter->setStretchFactor(0, 1);

    // Must come before the layout is filled, which finds the toolbar by its object name, and
    // before Form_Load, which uses the zoom box made here.
    CreaBarra();
    auto* disposizione = new QVBoxLayout(this);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->setSpacing(0);
    disposizione->addWidget(findChild<QToolBar*>(QStringLiteral("tbComandiDocumento")));
    disposizione->addWidget(m_splitter, 1);
}

frmDocumento::~frmDocumento() = default;

// The object name ties a tool together: actbarDocumento_ToolClick chooses the action by it and
// ControlloPulsanti finds the tool by it in m_strumenti, so a renamed tool must be changed in all
// these places.
QAction* frmDocumento::CreaStrumento(const char* nome, const char* caption, const char* suggerimento)
{
    auto* azione = new QAction(QString::fromUtf8(caption), this);
    azione->setObjectName(QString::fromLatin1(nome));
    azione->setToolTip(QString::fromUtf8(suggerimento));
    connect(azione, &QAction::triggered, this, [this, azione] { actbarDocumento_ToolClick(azione); });
    m_strumenti.insert(azione->objectName(), azione);
    return azione;
}

// The tools that move or delete stand in no band: they would have no effect in this window.
void frmDocumento::CreaBarra()
{
    auto* barra = new QToolBar(QStringLiteral("Comandi documento"), this);
    barra->setObjectName(QStringLiteral("tbComandiDocumento"));
    barra->setAccessibleName(QStringLiteral("Comandi documento"));
    barra->setContextMenuPolicy(Qt::PreventContextMenu);
    barra->setIconSize(QSize(16, 16));
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (auto [nome, caption, suggerimento] :
         {std::tuple{"tProprietaDocumento", "Proprietà documento", "Visualizza le proprietà del documento"},
          std::tuple{"tLogDocumento", "Log documento", "Visualizza il log del documento"}}) {
        QAction* pannello = CreaStrumento(nome, caption, suggerimento);
        pannello->setCheckable(true);
        barra->addAction(pannello);
    }
    // An empty widget that takes the free width and so pushes the zoom and page tools to the
    // right.
    auto* spazio = new QWidget(barra);
    spazio->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    barra->addWidget(spazio)->setObjectName(QStringLiteral("tAliineaDestra"));

    m_zoom = new QComboBox(barra);
    m_zoom->setObjectName(QStringLiteral("tZoom"));
    m_zoom->setAccessibleName(QStringLiteral("Zoom"));
    m_zoom->setToolTip(QStringLiteral("Percentuale di zoom dell'immagine"));
    // Gives 19 entries, 10 to 100 in steps of 5. The number is padded to three characters (" 75
    // %", "100 %"), which is what actbarDocumento_ComboSelChange relies on when it reads the first
    // three.
    for (int percento = 10; percento <= 100; percento += 5)
        m_zoom->addItem(QStringLiteral("%1 %").arg(percento, 3));
    barra->addWidget(m_zoom)->setObjectName(QStringLiteral("tZoom"));
    barra->addSeparator();

    // the page tools show their pictures alone: their captions stay their accessible names
    const auto pagina = [this, barra](const char* nome, const char* caption, const char* suggerimento,
                                      QStyle::StandardPixmap immagine) {
        QAction* azione = CreaStrumento(nome, caption, suggerimento);
        azione->setIcon(style()->standardIcon(immagine));
        barra->addAction(azione);
        // The toolbar makes the button when the action is added, so it can be looked up only
        // afterwards.
        if (auto* pulsante = qobject_cast<QToolButton*>(barra->widgetForAction(azione)))
            pulsante->setToolButtonStyle(Qt::ToolButtonIconOnly);
    };
    pagina("tPrimaPagina", "Prima pagina", "Prima pagina del documento", QStyle::SP_MediaSkipBackward);
    pagina("tPaginaPrecedente", "Pagina precedente", "Pagina precedente del documento", QStyle::SP_MediaSeekBackward);
    // Serves as a display: what the operator types is at once overwritten with the current page
    // text by the textEdited connection below.
    m_numeroPagina = new QLineEdit(barra);
    m_numeroPagina->setObjectName(QStringLiteral("tNumeroPagina"));
    m_numeroPagina->setAccessibleName(QStringLiteral("Numero pagina"));
    m_numeroPagina->setToolTip(QStringLiteral("Numero pagina corrente del documento"));
    m_numeroPagina->setAlignment(Qt::AlignCenter);
    m_numeroPagina->setFixedWidth(m_numeroPagina->fontMetrics().horizontalAdvance(QStringLiteral("Pagina 000 di 000")) + 12);
    barra->addWidget(m_numeroPagina)->setObjectName(QStringLiteral("tNumeroPagina"));
    pagina("tPaginaSuccessiva", "Pagina successiva", "Pagina successiva del documento", QStyle::SP_MediaSeekForward);
    pagina("tUltimaPagina", "Ultima pagina", "Ultima pagina del documento", QStyle::SP_MediaSkipForward);

    // only the operator's edits: the texts the window sets raise nothing
    connect(m_numeroPagina, &QLineEdit::textEdited, this,
            [this] { Protetto(*this, "actbarDocumento_TextChange", [this] { ScriviNumeroPagina(); }); });
}

// Without a document only the zoom is set up, and the window stays empty.
void frmDocumento::Form_Load()
{
    Protetto(*this, "Form_Load", [this] {
        // Selects the last entry, 100 %, and applies it by hand; the signal is connected
        // afterwards, so this first selection is not handled twice.
        m_zoom->setCurrentIndex(m_zoom->count() - 1);
        actbarDocumento_ComboSelChange();
        connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] {
            Protetto(*this, "actbarDocumento_ComboSelChange", [this] { actbarDocumento_ComboSelChange(); });
        });
        if (!mobjDocumento)
            return;
        // The pages have to be created before they are counted or fetched below.
        mobjDocumento->Pagine()->CreaPagine();
        m_posizione = 0;
        VisualizzaPagina(m_posizione);
        ControlloPulsanti();
        m_proprieta->Valorizza(*mobjDocumento);
        setWindowTitle(mobjDocumento->IdDocumento() + QStringLiteral(" - ") + mobjDocumento->DescrizioneDocumento());
        CentraForm(this);
    });
}

qint32 frmDocumento::CountPagine() const
{
    return mobjDocumento ? mobjDocumento->Pagine()->CountPagine() : 0;
}

// The image follows the zero-based argument but the text follows m_posizione, so callers set
// m_posizione first and pass it in.
void frmDocumento::VisualizzaPagina(qint32 lngNumeroPagina)
{
    CaricaImmagine(lngNumeroPagina);
    ScriviNumeroPagina();
}

// Shown counting from one: position 0 of three pages reads "Pagina 1 di 3", and no pages read
// "Pagina 0 di 0".
void frmDocumento::ScriviNumeroPagina()
{
    const qint32 pagine = CountPagine();
    m_numeroPagina->setText(QStringLiteral("Pagina %1 di %2").arg(pagine > 0 ? m_posizione + 1 : 0).arg(pagine));
}

// Tries the page's image file, drawing it first if it is missing, then the placeholder, and shows
// nothing if that cannot be read either. Without a page the preview is emptied at once.
void frmDocumento::CaricaImmagine(qint32 lngNumeroPagina)
{
    ObjPaginaDocumento* pagina = mobjDocumento ? mobjDocumento->Pagine()->ItemPagina(lngNumeroPagina) : nullptr;
    if (!pagina) {
        m_pagina->setImmagine({});
        return;
    }
    // drawn only while its file is not there: once per page, again when the file went
    bool disegnata = true;
    if (!QFileInfo(pagina->FileImmagine()).isFile())
        disegnata = pagina->CreaImmaginePagina(vlifAutoImageFormat, vlbpAutoBit, vlplAutoPalette, vldhAutoDither, false,
                                               false, true, true, true);
    // Asked for again after the drawing, so that a path changed by it is the one read.
    const QString file = pagina->FileImmagine();
    if (disegnata && !file.isEmpty()) {
        // A file that cannot be read has been logged by Leggi, so control just falls through to
        // the placeholder; the branch below logs the failed drawing.
        if (const auto immagine = Leggi(file))
            return m_pagina->setImmagine(*immagine);
    } else {
        Log(QStringLiteral("VisualizzaPagina> Impossibile creare l'immagine della pagina %1 del documento '%2'")
                .arg(lngNumeroPagina + 1)
                .arg(mobjDocumento->IdDocumento()));
    }
    const ObjVelmora* engine = mobjDocumento->Container_ObjVelmora();
    const auto segnaposto =
        Leggi((engine ? engine->PercorsoApplicazione() : QString()) + QStringLiteral("/ImmaginiStandard/") + kSegnaposto);
    m_pagina->setImmagine(segnaposto.value_or(QImage()));
}

// Turns a VelmoraError into a log entry and an empty result, so that the caller can fall back;
// other exceptions pass through.
std::optional<QImage> frmDocumento::Leggi(const QString& file) const
{
    try {
        return LettoreImmagine::Carica(file).superficie;
    } catch (const VelmoraError& errore) {
        Log(QStringLiteral("VisualizzaPagina> Impossibile caricare il file immagine '%1'. Errore: %2-%3")
                .arg(file)
                .arg(errore.Number())
                .arg(errore.Description()));
        return std::nullopt;
    }
}

// Disables the moves that lead nowhere. On the last of three pages (position 2) next and last are
// off; with one page or none all four are off.
void frmDocumento::ControlloPulsanti()
{
    const qint32 pagine = CountPagine();
    const bool inizio = pagine == 0 || m_posizione == 0;
    const bool fine = pagine == 0 || m_posizione == pagine - 1;
    m_strumenti.value(QStringLiteral("tPrimaPagina"))->setEnabled(!inizio);
    m_strumenti.value(QStringLiteral("tPaginaPrecedente"))->setEnabled(!inizio);
    m_strumenti.value(QStringLiteral("tUltimaPagina"))->setEnabled(!fine);
    m_strumenti.value(QStringLiteral("tPaginaSuccessiva"))->setEnabled(!fine);
}

// Handles all the tools by object name. The two pane tools pass on their checked state and return
// before the page count is looked at, so they work without pages too.
void frmDocumento::actbarDocumento_ToolClick(QAction* Tool)
{
    const QString nome = Tool->objectName();
    Protetto(*this, "actbarDocumento_ToolClick", [&] {
        if (nome == QLatin1String("tProprietaDocumento"))
            return VisualizzaProprieta(Tool->isChecked());
        if (nome == QLatin1String("tLogDocumento"))
            return VisualizzaLogDocumento(Tool->isChecked());
        const qint32 pagine = CountPagine();
        // without pages there is nowhere to go
        if (pagine == 0)
            return;
        // The new position is worked out apart and kept within the pages: next on position 2 of
        // three gives qMin(2, 3) = 2.
        qint32 posizione = m_posizione;
        if (nome == QLatin1String("tPrimaPagina"))
            posizione = 0;
        else if (nome == QLatin1String("tPaginaPrecedente"))
            posizione = qMax(0, m_posizione - 1);
        else if (nome == QLatin1String("tPaginaSuccessiva"))
            posizione = qMin(pagine - 1, m_posizione + 1);
        else if (nome == QLatin1String("tUltimaPagina"))
            posizione = pagine - 1;
        else
            return;
        const bool cambiata = posizione != m_posizione;
        m_posizione = posizione;
        // First and last load the page again even when the position stays the same; previous and
        // next do so only after a move.
        if (cambiata || nome == QLatin1String("tPrimaPagina") || nome == QLatin1String("tUltimaPagina"))
            VisualizzaPagina(m_posizione);
        ControlloPulsanti();
    });
}

// Takes the number from the padded entry: " 75 %" gives " 75", then 75. A text that gives no
// positive number leaves the zoom as it is.
void frmDocumento::actbarDocumento_ComboSelChange()
{
    bool numero = false;
    const int percento = m_zoom->currentText().left(3).trimmed().toInt(&numero);
    if (numero && percento > 0)
        m_pagina->setZoom(percento);
}

// The pane of that name while it is shown; nullptr when it is hidden or the name is unknown.
// isHidden tells whether the pane itself was hidden, so the answer also holds before the window is
// on screen.
QWidget* frmDocumento::Pannello(const QString& chiave) const
{
    for (QWidget* pannello : {static_cast<QWidget*>(m_anteprima), static_cast<QWidget*>(m_proprieta), m_pannelloLog})
        if (pannello->objectName() == chiave)
            return pannello->isHidden() ? nullptr : pannello;
    return nullptr;
}

// The visibility is set first because DistribuisciPannelli counts the panes that are not hidden.
void frmDocumento::VisualizzaProprieta(bool blnMostraFinestra)
{
    m_proprieta->setVisible(blnMostraFinestra);
    DistribuisciPannelli();
}

// The preview keeps a little over half the height; the panes shown share the rest.
void frmDocumento::DistribuisciPannelli()
{
    const bool proprieta = !m_proprieta->isHidden();
    const bool log = !m_pannelloLog->isHidden();
    const int altri = (proprieta ? 1 : 0) + (log ? 1 : 0);
    if (altri == 0)
        return;
    const int totale = m_splitter->height();
    // Multiplied before dividing to keep the fraction. A height of 400 gives the preview 220 and
    // leaves 180: all of it for one pane, 90 each for two.
    const int anteprima = totale * 11 / 20;
    const int parte = (totale - anteprima) / altri;
    // The sizes follow the order in which the panes were added to the splitter: preview,
    // properties, log.
    m_splitter->setSizes({anteprima, proprieta ? parte : 0, log ? parte : 0});
}

// Showing borrows the log's window from the document and puts it in the pane; hiding undoes this
// in reverse.
void frmDocumento::VisualizzaLogDocumento(bool blnMostraFinestra)
{
    if (blnMostraFinestra) {
        m_pannelloLog->show();
        DistribuisciPannelli();
        if (!mobjDocumento)
            return;
        // the document's own log window, loaded but not shown by the log; none when its log is not open
        m_finestraLog = mobjDocumento->VisualizzaLog(false, true);
        if (m_finestraLog) {
            // Adding it to the layout makes the window a child of the pane.
            m_pannelloLog->layout()->addWidget(m_finestraLog);
            m_finestraLog->show();
        }
        return;
    }
    // Nothing to undo when the pane is not shown; closeEvent counts on this, as it calls here
    // whether or not the log was opened.
    if (m_pannelloLog->isHidden())
        return;
    // detached before the log lets its window go
    if (m_finestraLog) {
        m_finestraLog->hide();
        m_pannelloLog->layout()->removeWidget(m_finestraLog);
        // Without a parent the window is no longer destroyed together with the pane.
        m_finestraLog->setParent(nullptr);
    }
    if (mobjDocumento)
        mobjDocumento->NascondiLog(true);
    m_pannelloLog->hide();
    DistribuisciPannelli();
}

// The log goes first, while mobjDocumento is still set, since hiding it has to call the document;
// the pages are removed next and the reference is dropped last.
void frmDocumento::closeEvent(QCloseEvent* evento)
{
    Protetto(*this, "Form_Unload", [this] {
        VisualizzaLogDocumento(false);
        if (mobjDocumento)
            mobjDocumento->Pagine()->RemoveAllPagine();
        mobjDocumento.clear();
    });
    // Outside the guarded block; accepting the event lets the window close and be deleted.
    evento->accept();
}

// Writes at error level, and does nothing while there is no log object.
void frmDocumento::Log(const QString& testo) const
{
    if (mobjLog)
        mobjLog->EventoLog(testo, lgmErrore);
}
