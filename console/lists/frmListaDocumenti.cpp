/*
 * Builds a document list window from a descriptor and keeps its rows, tools and counters in step
 * with the engine. Rows go from the engine through ModelloListaDocumenti and a sorting proxy to
 * the view, whose mouse signals come back to the lstvw_ handlers. Tools and labels are registered
 * by name while the bars are built, and later updates look them up by those names, so the bars
 * have to exist before the first refresh. Most entry points run their work inside Protetto under
 * the routine's name.
 */
#include "console/lists/frmListaDocumenti.h"

#include "components/log/ObjLogs.h"
#include "console/lists/ModelloListaDocumenti.h"
#include "console/lists/VistaListaDocumenti.h"
#include "console/mainwindow/Immagini.h"
#include "console/startup/FinestreComuni.h"
#include "console/startup/Settaggi.h"
#include "engine/document/ObjDocumento.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Has to match the name the descriptors give this tool: it decides which tool receives the menu
// and which one stays out of m_governati.
const QString tSpostaIn = QStringLiteral("tSpostaIn");
const QString tNumeroDocumentiSelezionati = QStringLiteral("tNumeroDocumentiSelezionati");

} // namespace

frmListaDocumenti::frmListaDocumenti(const QString& form, const QString& caption, const DescrittoreLista& descrittore,
                                     const Contesto& contesto, QWidget* parent)
    : QWidget(parent), m_descrittore(descrittore), m_engine(contesto.engine), m_log(contesto.log),
      m_settaggi(contesto.settaggi)
{
    setObjectName(form);
    setWindowTitle(caption);
    // the window paints all of itself, so that its repaints never repaint the main window under it; its bars
    // have no customising menu
    setAutoFillBackground(true);
    setContextMenuPolicy(Qt::PreventContextMenu);

    m_modello = new ModelloListaDocumenti(descrittore.colonne, descrittore.famiglia.icone(), this);
    m_ordinamento = new QSortFilterProxyModel(this);
    m_ordinamento->setSourceModel(m_modello);
    m_ordinamento->setSortCaseSensitivity(Qt::CaseInsensitive);
    // Lets the proxy put rows back in order by itself when the model announces inserted rows or a
    // change in the sort column.
    m_ordinamento->setDynamicSortFilter(true);
    m_ordinamento->sort(m_colonnaOrdine, m_ordine);

    m_lista = new VistaListaDocumenti(this);
    m_lista->setObjectName(QString::fromLatin1(descrittore.famiglia.lista));
    m_lista->setAccessibleName(caption);
    m_lista->setModel(m_ordinamento);
    QHeaderView* intestazioni = m_lista->header();
    intestazioni->setSectionsMovable(false);
    intestazioni->setSectionsClickable(true);
    intestazioni->setStretchLastSection(false);
    intestazioni->setSortIndicatorShown(true);
    intestazioni->setSortIndicator(m_colonnaOrdine, m_ordine);
    // Widths are in twips, 1440 to the inch; at 96 pixels to the inch that is 15 per pixel, so
    // 1500 twips give 100 pixels.
    for (size_t colonna = 0; colonna < descrittore.colonne.size(); ++colonna)
        intestazioni->resizeSection(int(colonna), descrittore.colonne[colonna].twips / 15);
    // The view's own sorting is not enabled: the window sorts the proxy and sets the indicator
    // itself.
    connect(intestazioni, &QHeaderView::sectionClicked, this, &frmListaDocumenti::lstvw_ColumnClick);
    connect(m_lista, &VistaListaDocumenti::DblClick, this, &frmListaDocumenti::lstvw_DblClick);
    connect(m_lista, &VistaListaDocumenti::MouseDown, this, &frmListaDocumenti::lstvw_MouseDown);
    connect(m_lista, &VistaListaDocumenti::MouseUp, this, &frmListaDocumenti::lstvw_MouseUp);

    // Has to come before the layout, which takes the bars, and before the first refresh, which
    // writes to the labels.
    CreaBarre(caption);
    // the bands lay the list out in the space they leave
    auto* disposizione = new QVBoxLayout(this);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->setSpacing(0);
    disposizione->addWidget(m_comandi);
    disposizione->addWidget(m_lista, 1);
    disposizione->addWidget(m_stato);

    Protetto(*this, "Form_Load", [this] { MostraSoloImmagini(true); });
    AggiornaListaDocumenti();
    AttivaPulsantiActiveBar();
}

// The widgets, models, menus and actions are Qt children of this window and go with it.
frmListaDocumenti::~frmListaDocumenti() = default;

// Names have to be unique across the menu and the command band, since a second tool of the same
// name would replace the first in m_strumenti.
QAction* frmListaDocumenti::CreaStrumento(const StrumentoLista& strumento)
{
    const QString nome = QString::fromLatin1(strumento.nome);
    auto* azione = new QAction(QString::fromUtf8(strumento.caption), this);
    azione->setObjectName(nome);
    azione->setIcon(Immagini::Strumento(nome, 16));
    if (strumento.suggerimento)
        azione->setToolTip(QString::fromUtf8(strumento.suggerimento));
    connect(azione, &QAction::triggered, this, [this, azione] { actbarForm_ToolClick(azione); });
    m_strumenti.insert(nome, azione);
    // Tools in m_governati are enabled only with a current row. "Sposta in" itself stays enabled;
    // the tools in its menu follow the row.
    if (nome != tSpostaIn)
        m_governati << nome;
    return azione;
}

// The move menu is filled first because the "Sposta in" tool takes it over in the loop below. The
// toolbar and the pop-up share the same actions, so enabling or hiding one shows in both.
void frmListaDocumenti::CreaBarre(const QString& caption)
{
    const FamigliaLista& famiglia = m_descrittore.famiglia;
    m_sposta = new QMenu(QStringLiteral("Sposta in"), this);
    m_sposta->setObjectName(QString::fromLatin1(famiglia.bandaSposta));
    for (const SpostamentoLista& spostamento : famiglia.spostamenti)
        m_sposta->addAction(CreaStrumento(spostamento.strumento));

    m_comandi = new QToolBar(QStringLiteral("Comandi documenti"), this);
    m_comandi->setObjectName(QStringLiteral("tbComandiDocumenti"));
    m_comandi->setAccessibleName(QStringLiteral("Comandi documenti"));
    m_comandi->setIconSize(QSize(16, 16));
    m_comandi->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_popup = new QMenu(caption, this);
    m_popup->setObjectName(QString::fromLatin1(famiglia.bandaPopUp));
    for (const StrumentoLista& strumento : famiglia.comandi) {
        // A tool without a name stands for a separator, as StrumentiListe::Separatore does.
        if (!strumento.nome) {
            m_comandi->addSeparator();
            m_popup->addSeparator();
            continue;
        }
        QAction* azione = CreaStrumento(strumento);
        if (azione->objectName() == tSpostaIn)
            azione->setMenu(m_sposta);
        m_comandi->addAction(azione);
        m_popup->addAction(azione);
    }
    // A click on the button then opens the menu at once instead of triggering the tool.
    if (auto* sposta = qobject_cast<QToolButton*>(m_comandi->widgetForAction(Strumento(tSpostaIn))))
        sposta->setPopupMode(QToolButton::InstantPopup);

    m_stato = new QStatusBar(this);
    m_stato->setObjectName(QStringLiteral("tbStato"));
    m_stato->setAccessibleName(QStringLiteral("Barra di stato"));
    m_stato->setSizeGripEnabled(false);
    // The name given here is the key by which ImpostaEtichetta and MostraSoloImmagini find the
    // label again.
    const auto etichetta = [this](const QString& nome, const QString& suffisso) {
        auto* l = new QLabel(QStringLiteral("0") + suffisso, m_stato);
        l->setObjectName(nome);
        l->setTextFormat(Qt::PlainText);
        m_stato->addWidget(l);
        m_etichette.insert(nome, l);
    };
    for (const ContatoreLista& contatore : famiglia.contatori)
        etichetta(QString::fromLatin1(contatore.nome), QString::fromUtf8(contatore.suffisso));
    etichetta(tNumeroDocumentiSelezionati, QStringLiteral(" selezionati"));
}

QMenu* frmListaDocumenti::Banda(const QString& nome) const
{
    for (QMenu* banda : {m_sposta, m_popup})
        if (banda->objectName() == nome)
            return banda;
    return nullptr;
}

// The model goes first: removing rows can change the selection and the current row, which the
// counters and the tools then read. If Aggiorna throws, both later steps are skipped.
void frmListaDocumenti::AggiornaListaDocumenti()
{
    Protetto(*this, "AggiornaListaDocumenti", [this] {
        // A descriptor without a context function gives an empty text, equal to the model's
        // initial one, so rows are then rewritten on their signature alone.
        const ModelloListaDocumenti::Lettura lettura{
            m_descrittore.contesto ? m_descrittore.contesto(m_engine) : QString(),
            [](ObjDocumento& documento) { return documento.ContatoreModifiche(); },
            [this](ObjDocumento& documento, RigaDocumento& riga) { m_descrittore.riga(m_engine, documento, riga); }};
        m_modello->Aggiorna(m_descrittore.documenti(m_engine), lettura);
        AggiornaBarraDiStato();
        AttivaPulsantiActiveBar();
    });
}

void frmListaDocumenti::AggiornaFinestra()
{
    Protetto(*this, "AggiornaFinestra", [this] { MostraSoloImmagini(true); });
    // a label repaints itself when its text changes: no repaint is asked, which would repaint the main window
    // and, through its repaint timer, call here again
    AggiornaBarraDiStato();
}

// Goes by the current row, not by the selection. The lookup cannot fail, because CreaStrumento
// puts each governed name in m_strumenti as well. Labels are left as they are.
void frmListaDocumenti::AttivaPulsantiActiveBar()
{
    Protetto(*this, "AttivaPulsantiActiveBar", [this] {
        const bool corrente = m_lista->currentIndex().isValid();
        for (const QString& nome : m_governati)
            m_strumenti.value(nome)->setEnabled(corrente);
        MostraSoloImmagini(false);
    });
}

// The descriptor's counters ask the engine, not the rows shown, so they can be newer than the
// list; only the selected count comes from the view.
void frmListaDocumenti::AggiornaBarraDiStato()
{
    Protetto(*this, "AggiornaBarraDiStato", [this] {
        for (const ContatoreLista& contatore : m_descrittore.famiglia.contatori)
            ImpostaEtichetta(QString::fromLatin1(contatore.nome),
                             QString::number(contatore.conteggio(m_engine)) + QString::fromUtf8(contatore.suffisso));
        ImpostaEtichetta(tNumeroDocumentiSelezionati,
                         QString::number(NumeroElementiListaSelezionati(m_lista)) + QStringLiteral(" selezionati"));
    });
}

// The name has to be one CreaBarre made a label for, as the pointer is used unchecked; both loop
// over the same famiglia.contatori.
void frmListaDocumenti::ImpostaEtichetta(const QString& nome, const QString& testo)
{
    QLabel* etichetta = m_etichette.value(nome);
    if (etichetta->text() != testo)
        etichetta->setText(testo);
}

// Each name is tried as a tool first and as a label only if no tool has it; a name that is neither
// is skipped. With conEtichette false, labels keep their present visibility.
void frmListaDocumenti::MostraSoloImmagini(bool conEtichette)
{
    const bool visibile = m_settaggi.SoloImmagini;
    for (const char* nome : m_descrittore.famiglia.soloImmagini) {
        if (QAction* strumento = Strumento(QString::fromLatin1(nome)))
            strumento->setVisible(visibile);
        else if (QLabel* etichetta = Etichetta(QString::fromLatin1(nome)); etichetta && conEtichette)
            etichetta->setVisible(visibile);
    }
}

// Only a click on the column already sorted turns the order round; another column keeps the
// present direction. From column 0 ascending, a click on 0 gives descending, and a click on 2 then
// sorts column 2 descending as well.
void frmListaDocumenti::lstvw_ColumnClick(int colonna)
{
    Protetto(*this, "lstvw_ColumnClick", [&] {
        if (colonna == m_colonnaOrdine)
            m_ordine = m_ordine == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        else
            m_colonnaOrdine = colonna;
        m_ordinamento->sort(m_colonnaOrdine, m_ordine);
        m_lista->header()->setSortIndicator(m_colonnaOrdine, m_ordine);
    });
}

// A double click without a current row yields an empty id and opens nothing.
void frmListaDocumenti::lstvw_DblClick()
{
    Protetto(*this, "lstvw_DblClick", [this] {
        if (const QString id = IdCorrente(); !id.isEmpty())
            ApriDocumento(id);
    });
}

// The view has handled the press before this runs, so the tools are set for the row current after
// the click, before the menu shows them.
void frmListaDocumenti::lstvw_MouseDown(Qt::MouseButton Button, const QPoint& posizione)
{
    if (Button != Qt::RightButton)
        return;
    AttivaPulsantiActiveBar();
    m_popup->popup(posizione);
}

// Counts at the release, when a selection dragged over several rows is complete.
void frmListaDocumenti::lstvw_MouseUp(Qt::MouseButton)
{
    AggiornaBarraDiStato();
}

// Without a console log the message is dropped, so callers need not test for one.
void frmListaDocumenti::Log(const QString& testo, LogTipiEventi tipo) const
{
    if (m_log)
        m_log->EventoLog(testo, tipo);
}
