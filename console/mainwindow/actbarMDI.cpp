/*
 * Builds the window's menus, slide bar, status bar and tray menu from constant tables, and answers
 * questions about them by name. The constructor first makes the actions, then the widgets that
 * show them; later steps look up what earlier ones stored in the hashes, so their order matters. A
 * click on an action made by Crea leaves as ToolClick, an opening menu as BandOpen and a change of
 * slide page as ChildBandChange. Captions and the set of visible groups change while running; the
 * tables do not.
 */
#include "console/mainwindow/actbarMDI.h"

#include "console/mainwindow/Immagini.h"

#include <QDateTime>
#include <QDockWidget>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

namespace {

// One row of a tool table. The texts are UTF-8 literals, some with accented letters, so they are
// read with QString::fromUtf8.
struct Tool {
    const char* nome;
    const char* caption;
    const char* tooltip;   // nullptr: none
    bool segno;            // carries a check mark
};

const QString messaggi = QStringLiteral("Messaggi di \"Velmora\"");

// The constructor makes one action per row, keyed by name, so a name must stand here once: a
// second row would replace the first in the lookup. The tools ending in 32 and 16 are separate
// actions, so marking tAnnullaStampa32 leaves tAnnullaStampa16 as it was. tSeparatore has no row
// and must be handled before any lookup.
const Tool strumenti[] = {
    {"tAggiungiStampante", "Aggiungi stampante", "Apre l'installazione guidata di una stampante del sistema operativo", false},
    {"tCartellaStampanti", "Cartella stampanti", "Mostra lo stato delle stampanti installate nel sistema", true},
    {"tMonitor", "Monitor", "Visualizza il monitor di avanzamento dei documenti", true},
    {"tAnnullaStampa32", "Annulla stampa", "Annulla la stampa in corso", true},
    {"tAnnullaFaxModem32", "Annulla fax", "Annula il fax in trasmissione sul modem", true},
    {"tAnnullaEmail32", "Annulla email", "Annulla le email in trasmissione", true},
    {"tAnnullaPDF32", "Annulla PDF", "Annulla la creazione del PDF in corso", true},
    {"tNovendo32", "Verifica aggiornamenti internet", "Controlla la disponibilità degli aggiornamenti su internet", true},
    {"tStampeInCoda", "Stampe in coda", "Lista delle stampe in attesa", false},
    {"tStampeEffettuate", "Stampe effettuate", "Lista di tutte le stampe effettuate", false},
    {"tStampeRespinte", "Stampe respinte", "Lista delle stampe respinte", false},
    {"tListaStampeCompleta", "Lista stampe completa", "Lista di tutte le stampe", false},
    {"tFaxInCoda", "Fax in coda", "Lista dei fax in attesa", false},
    {"tFaxInviati", "Fax inviati", "Lista di tutti i fax inviati", false},
    {"tFaxRespinti", "Fax respinti", "Lista dei fax respinti", false},
    {"tFaxInConferma", "Fax in conferma", "Lista dei fax in attesa di conferma", false},
    {"tListaFaxCompleta", "Lista fax completa", "Lista di tutti i fax", false},
    {"tEmailInCoda", "Email in coda", "Lista delle email in attesa", false},
    {"tEmailInUscita", "Email in uscita", "Lista delle email in uscita", false},
    {"tEmailInviate", "Email inviate", "Lista delle email inviate", false},
    {"tEmailRespinte", "Email respinte", "Lista delle email respinte", false},
    {"tListaEmailCompleta", "Lista email completa", "Lista di tutte le email", false},
    {"tAliineaDestra", "", "Allinea a destra", false},
    {"tPausaServer", "Pausa velmora", "Imposta il velmora in pausa", true},
    {"tRiduciIcona", "Riduci a icona nel systray", "Riduci a icona nel systray", false},
    {"tAnnullaStampa16", "Annulla stampa", nullptr, true},
    {"tAnnullaFaxModem16", "Annulla fax", "Annula il fax in trasmissione sul modem", true},
    {"tAnnullaPDF16", "Annulla PDF", nullptr, true},
    {"tAnnullaEmail16", "Annulla email", "Annulla le email in trasmissione", true},
    {"tNovendo16", "Novendo", "Controlla la disponibilità degli aggiornamenti su internet", true},
    {"tOpzioni", "Opzioni ...", "Mostra il pannello delle opzioni", false},
    {"tStoricoDocumentiFax", "Storico documenti fax", "Apre la finestra dello storico dei documenti", true},
    {"tStoricoDocumentiEmail", "Storico documenti email", "Apre la finestra dello storico dei documenti email", true},
    {"tLogVelmora", "Log 'Velmora'", "Visualizza il log di 'Velmora'", true},
    {"tLogVelcore", "Log classe server", "Visualizza il log della classe server", true},
    {"tLogTravasio", "Log classe FTP client", "Visualizza il log della classe FTP server", true},
    {"tRipristina", "Ripristina", "Ripristina", false},
    {"tServizioFTPServer", "Servizio FTP server", "Attiva/disattiva il servizio FTP server", true},
    {"tServizioFTPClient", "Servizio FTP client server", "Attiva/disattiva il servizio FTP client server", true},
    {"tServizioStampe", "Servizio stampe", "Attiva/disattiva il servizio stampe", true},
    {"tServizioFaxModem", "Servizio fax modem", "Attiva/disattiva il servizio fax modem", true},
    {"tServizioEmail", "Servizio email", "Attiva/disattiva il servizio email", true},
    {"tServizioNotifica", "Servizio notifica", "Attiva/disattiva il servizio di notifica", true},
    {"tChiudiApplicazione", "Chiudi 'Velmora'", nullptr, false},
    {"tInformazioniSu", "Informazioni su Velmora", "Informazioni sul prodotto", false},
    {"tStampaInformazioniStampanti", "Stampa informazioni stampanti",
     "Stampa le informazioni sulle stampanti installate nel sistema", false},
    {"tStampaCedolinoPeriodicoFaxModem", "Stampa cedolino periodico fax", "Stampa il cedolino periodico dei fax", false},
    {"tImpostaStampante", "Imposta stampante", "Imposta stampante", false},
    {"tStatoServer", "", nullptr, false},
    {"tMessaggi", "Velmora", nullptr, false},
    {"tAvvioWindows", "0", "Tempo trascorso dall'avvio di Windows", false},
    {"tDataSistema", "", "Visualizza la data del sistema", false},
    {"tOraSistema", "", "Visualizza l'ora del sistema", false},
    {"tCpu", "", nullptr, false},
    {"tMemHw", "", nullptr, false},
    {"tMemPg", "", nullptr, false},
};

// The menu-bar tools that open a pop-up band.
const std::pair<const char*, const char*> menuBarra[] = {
    {"tServizi", "tmServizi"}, {"tStampe", "tmStampe"}, {"tStrumenti", "tmStrumenti"}, {"tInformazioni", "tmInformazioni"}};
// These four do not go through Crea: CreaMenuBar puts the texts on the menus' own actions, so a
// click opens the menu and sends no ToolClick. The & marks the shortcut letter, as Alt+Z for
// Servi&zi.
const Tool strumentiMenu[] = {
    {"tServizi", "Servi&zi", "Menù servizi", false},
    {"tStampe", "S&tampe", "Menù stampe", false},
    {"tStrumenti", "&Strumenti", "Menù strumenti", false},
    {"tInformazioni", "&?", "Informazioni", false},
};

// Serves both the bands and the slide bar's groups. An empty tool list is valid: a loop over it
// adds nothing.
struct Banda {
    const char* nome;
    const char* caption;
    std::vector<const char*> strumenti;
};

// The pop-up menus and tbStato are filled from these rows, in this order. The tmBarraMenu row is
// different: CreaMenuBar builds the menu bar from menuBarra and its own corner tools, so editing
// that row changes just what StrumentiBanda reports.
const Banda bande[] = {
    {"tbSlide", "Barra di 'Velmora'", {}},
    {"tbStandard", "Standard", {}},
    {"tmBarraMenu", "Barra dei menù",
     {"tServizi", "tStampe", "tStrumenti", "tInformazioni", "tAliineaDestra", "tSeparatore", "tPausaServer", "tSeparatore",
      "tRiduciIcona"}},
    {"tmStrumenti", "Strumenti",
     {"tPausaServer", "tRiduciIcona", "tSeparatore", "tAnnullaStampa16", "tAnnullaFaxModem16", "tAnnullaPDF16",
      "tAnnullaEmail16", "tSeparatore", "tNovendo16", "tSeparatore", "tOpzioni", "tSeparatore", "tStoricoDocumentiFax",
      "tStoricoDocumentiEmail", "tSeparatore", "tLogVelmora", "tLogVelcore", "tLogTravasio"}},
    {"tmSysTray", "Systray",
     {"tRipristina", "tSeparatore", "tServizioFTPServer", "tServizioFTPClient", "tServizioStampe", "tServizioFaxModem",
      "tServizioEmail", "tServizioNotifica", "tSeparatore", "tChiudiApplicazione"}},
    {"tmInformazioni", "?", {"tInformazioniSu"}},
    {"tmServizi", "Servizi",
     {"tServizioFTPServer", "tServizioFTPClient", "tServizioStampe", "tServizioFaxModem", "tServizioEmail",
      "tServizioNotifica"}},
    {"tmStampe", "Stampe",
     {"tStampaInformazioniStampanti", "tStampaCedolinoPeriodicoFaxModem", "tSeparatore", "tImpostaStampante"}},
    {"tbStato", "Barra di stato",
     {"tStatoServer", "tMessaggi", "tSeparatore", "tServizioFTPServer", "tServizioFTPClient", "tServizioStampe",
      "tServizioFaxModem", "tServizioEmail", "tServizioNotifica", "tSeparatore", "tAvvioWindows", "tSeparatore",
      "tDataSistema", "tOraSistema", "tSeparatore", "tCpu", "tMemHw", "tMemPg", "tSeparatore"}},
};

// The order here is the order of the pages, and IndiceInSlide relies on it to put a hidden group
// back in its place. A tool may stand in two groups, as tAnnullaPDF32 does.
const Banda gruppi[] = {
    {"tbcBenvenuto", "Benvenuto", {}},
    {"tbcUtilità", "Utilità",
     {"tAggiungiStampante", "tCartellaStampanti", "tMonitor", "tAnnullaStampa32", "tAnnullaFaxModem32", "tAnnullaEmail32",
      "tAnnullaPDF32", "tNovendo32"}},
    {"tbcStampe", "Lista stampe",
     {"tStampeInCoda", "tStampeEffettuate", "tStampeRespinte", "tListaStampeCompleta", "tAnnullaStampa32"}},
    {"tbcFax", "Lista fax",
     {"tFaxInCoda", "tFaxInviati", "tFaxRespinti", "tFaxInConferma", "tListaFaxCompleta", "tAnnullaFaxModem32"}},
    {"tbcEmail", "Lista email",
     {"tEmailInCoda", "tEmailInUscita", "tEmailInviate", "tEmailRespinte", "tListaEmailCompleta", "tAnnullaEmail32",
      "tAnnullaPDF32"}},
};

// The array size is deduced, so the search covers a table of any length. The result points into
// the constant table and stays valid; an unknown name gives nullptr, which the callers turn into
// an empty answer.
template <size_t N>
const Banda* Trova(const Banda (&tabella)[N], const QString& nome)
{
    for (const Banda& b : tabella)
        if (nome == QString::fromUtf8(b.nome))
            return &b;
    return nullptr;
}

QStringList Nomi(const std::vector<const char*>& nomi)
{
    QStringList elenco;
    for (const char* n : nomi)
        elenco << QString::fromUtf8(n);
    return elenco;
}

} // namespace

actbarMDI::actbarMDI(QMainWindow* finestra) : QObject(finestra), m_finestra(finestra)
{
    // Actions come first: the groups, menus and status bar built below fetch them with Strumento()
    // and use the pointer without a check.
    for (const Tool& t : strumenti) {
        QAction* strumento = Crea(t.nome);
        strumento->setText(QString::fromUtf8(t.caption));
        // Without a tooltip of its own an action shows its text as the tip: tAnnullaPDF16 gives
        // "Annulla PDF".
        if (t.tooltip)
            strumento->setToolTip(QString::fromUtf8(t.tooltip));
        strumento->setCheckable(t.segno);
    }
    Strumento(QStringLiteral("tMessaggi"))->setToolTip(messaggi);
    // Captions are copied because setCaptionBanda may change them; CaptionBanda reads this copy
    // and not the table, so it must be filled before the dock and the menus ask for their titles.
    for (const Banda& b : bande)
        m_caption.insert(QString::fromUtf8(b.nome), QString::fromUtf8(b.caption));

    // Made without a parent; the dock takes ownership in setWidget below.
    m_slide = new QToolBox;
    m_slide->setObjectName(QStringLiteral("tbSlide"));
    for (const Banda& g : gruppi)
        m_slide->addItem(CreaGruppo(g.nome), QString::fromUtf8(g.caption));
    // Connected after the pages are in, because adding the first page to an empty box already
    // makes it current and would send ChildBandChange during construction. m_riordino silences the
    // same effect in setGruppoVisibile.
    connect(m_slide, &QToolBox::currentChanged, this, [this] {
        if (!m_riordino)
            emit ChildBandChange(GruppoCorrente());
    });
    auto* dock = new QDockWidget(CaptionBanda(QStringLiteral("tbSlide")), finestra);
    // setCaptionBanda finds the dock again by this object name, so the two must agree.
    dock->setObjectName(QStringLiteral("dockSlide"));
    // The user can't close, move or float the dock.
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(m_slide);
    dock->setMinimumWidth(190);
    finestra->addDockWidget(Qt::LeftDockWidgetArea, dock);

    m_standard = finestra->addToolBar(CaptionBanda(QStringLiteral("tbStandard")));
    m_standard->setObjectName(QStringLiteral("tbStandard"));
    m_standard->hide();

    for (const char* nome : {"tmStrumenti", "tmSysTray", "tmInformazioni", "tmServizi", "tmStampe"}) {
        auto* menu = new QMenu(CaptionBanda(QString::fromUtf8(nome)), finestra);
        menu->setObjectName(QString::fromUtf8(nome));
        // Qt menus do not show their actions' tooltips unless asked to.
        menu->setToolTipsVisible(true);
        Aggiungi(menu, menu->objectName());
        // aboutToShow comes before the menu appears, so a receiver of BandOpen can still update
        // the marks of its tools. The answer comes back through the reference, so the receiver
        // must be connected directly and set it before the emit returns.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            bool annulla = false;
            emit BandOpen(menu->objectName(), annulla);
            // At this point the menu is not open yet, and closing it would not stop it from
            // opening. The zero timer closes it once the event loop runs again; with menu as its
            // context, the call is dropped if the menu is destroyed first.
            if (annulla)
                QTimer::singleShot(0, menu, [menu] { menu->close(); });
        });
        m_menu.insert(menu->objectName(), menu);
    }
    // Needs the pop-up menus already in m_menu, since it hangs four of them on the bar; tmSysTray
    // stays off it.
    CreaMenuBar(finestra);
    CreaStato(finestra);
}

QAction* actbarMDI::Crea(const char* nome)
{
    auto* strumento = new QAction(this);
    strumento->setObjectName(QString::fromUtf8(nome));
    strumento->setIcon(Immagini::Strumento(strumento->objectName(), 32));
    // the mark is the dispatcher's: the click alone does not change it
    connect(strumento, &QAction::triggered, this, [this, strumento] {
        // Qt flips a checkable action before it sends triggered, so flipping it again restores the
        // mark: off, the click turns it on, this line turns it off, and ToolClick goes out with
        // the mark as it was before the click. setChecked does not send triggered, so there is no
        // loop.
        if (strumento->isCheckable())
            strumento->setChecked(!strumento->isChecked());
        emit ToolClick(strumento);
    });
    m_strumenti.insert(strumento->objectName(), strumento);
    return strumento;
}

// Makes one page of the slide bar, with a button for each tool of the group. The page is also kept
// in m_gruppi, the way to reach it again after it has been taken out of the slide bar.
QWidget* actbarMDI::CreaGruppo(const char* nome)
{
    auto* gruppo = new QWidget;
    gruppo->setObjectName(QString::fromUtf8(nome));
    auto* disposizione = new QVBoxLayout(gruppo);
    if (gruppo->objectName() == QLatin1String("tbcBenvenuto")) {
        auto* benvenuto = new QLabel(QStringLiteral("Benvenuti in 'Velmora 5'"), gruppo);
        benvenuto->setTextFormat(Qt::PlainText);
        benvenuto->setWordWrap(true);
        disposizione->addWidget(benvenuto);
    }
    for (const QString& chiave : StrumentiGruppo(gruppo->objectName())) {
        auto* pulsante = new QToolButton(gruppo);
        // The button takes its text, icon, enabled state and mark from the action and triggers it
        // when clicked, so later changes are made on the action.
        pulsante->setDefaultAction(Strumento(chiave));
        pulsante->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        pulsante->setIconSize(QSize(32, 32));
        pulsante->setAutoRaise(true);
        pulsante->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        disposizione->addWidget(pulsante);
    }
    // Takes up the spare height, so the buttons stay together at the top.
    disposizione->addStretch();
    m_gruppi.insert(gruppo->objectName(), gruppo);
    return gruppo;
}

// Fills a menu from the band's row. A widget that is not a QMenu gets nothing.
void actbarMDI::Aggiungi(QWidget* banda, const QString& nome)
{
    auto* menu = qobject_cast<QMenu*>(banda);
    for (const QString& chiave : StrumentiBanda(nome)) {
        // Tested before the lookup: no action has this name, so Strumento would return nullptr for
        // it.
        if (chiave == separatore) {
            if (menu)
                menu->addSeparator();
            continue;
        }
        if (menu)
            menu->addAction(Strumento(chiave));
    }
}

void actbarMDI::CreaMenuBar(QMainWindow* finestra)
{
    QMenuBar* barra = finestra->menuBar();
    barra->setObjectName(QStringLiteral("tmBarraMenu"));
    for (const auto& [strumento, banda] : menuBarra) {
        QMenu* menu = Menu(QString::fromUtf8(banda));
        // The menu's own action stands on the bar. It belongs to the menu, and setting its text
        // replaces the title given in the constructor: "Servizi" becomes "Servi&zi".
        QAction* apri = menu->menuAction();
        apri->setObjectName(QString::fromUtf8(strumento));
        for (const Tool& t : strumentiMenu)
            if (qstrcmp(t.nome, strumento) == 0) {
                apri->setText(QString::fromUtf8(t.caption));
                apri->setToolTip(QString::fromUtf8(t.tooltip));
            }
        // Registered by hand, so that Strumento(QStringLiteral("tServizi")) finds these actions
        // like those made by Crea.
        m_strumenti.insert(apri->objectName(), apri);
        barra->addMenu(menu);
    }
    // the pause and tray tools stand at the right end of the menu bar
    auto* destra = new QToolBar(barra);
    destra->setObjectName(QStringLiteral("tAliineaDestra"));
    // The actions have icons too; here just their text is shown.
    destra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    destra->addAction(Strumento(QStringLiteral("tPausaServer")));
    destra->addSeparator();
    destra->addAction(Strumento(QStringLiteral("tRiduciIcona")));
    barra->setCornerWidget(destra, Qt::TopRightCorner);
}

// Lays the tbStato row out from left to right, then sets a first state and starts the clock. It
// needs the actions to exist, and it sets m_stato, which setStatoServer uses.
void actbarMDI::CreaStato(QMainWindow* finestra)
{
    m_stato = finestra->statusBar();
    m_stato->setObjectName(QStringLiteral("tbStato"));
    m_stato->setSizeGripEnabled(false);
    for (const QString& chiave : StrumentiBanda(QStringLiteral("tbStato"))) {
        if (chiave == separatore) {
            auto* linea = new QFrame(m_stato);
            linea->setFrameShape(QFrame::VLine);
            linea->setFrameShadow(QFrame::Sunken);
            m_stato->addWidget(linea);
            continue;
        }
        auto* pulsante = new QToolButton(m_stato);
        pulsante->setObjectName(chiave);
        pulsante->setDefaultAction(Strumento(chiave));
        pulsante->setAutoRaise(true);
        // These four are read as text; the other tools of the band show just an icon, with their
        // words in the tooltip.
        const bool testo = chiave == QLatin1String("tMessaggi") || chiave == QLatin1String("tAvvioWindows")
            || chiave == QLatin1String("tDataSistema") || chiave == QLatin1String("tOraSistema");
        pulsante->setToolButtonStyle(testo ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        pulsante->setIconSize(QSize(16, 14));
        // Stretch 1 gives the spare width to the message tool; with 0 the others keep their
        // natural size.
        m_stato->addWidget(pulsante, chiave == QLatin1String("tMessaggi") ? 1 : 0);
    }
    // The state shown until the next call of setStatoServer.
    setStatoServer(203, QStringLiteral("In pausa"));
    // no console routine writes the date and the time: the bar keeps them current
    m_orologio = new QTimer(this);
    const auto aggiorna = [this] {
        const QDateTime adesso = QDateTime::currentDateTime();
        Strumento(QStringLiteral("tDataSistema"))->setText(adesso.toString(QStringLiteral("dd/MM/yyyy")));
        Strumento(QStringLiteral("tOraSistema"))->setText(adesso.toString(QStringLiteral("HH.mm")));
    };
    connect(m_orologio, &QTimer::timeout, this, aggiorna);
    // Run once by hand, or the date and time would stay blank until the first tick a second later.
    aggiorna();
    // The time shows hours and minutes, as 09.05, so a tick per second keeps a new minute from
    // appearing more than about a second late.
    m_orologio->start(1000);
}

QStringList actbarMDI::Bande() const
{
    QStringList elenco;
    for (const Banda& b : bande)
        elenco << QString::fromUtf8(b.nome);
    return elenco;
}

QString actbarMDI::CaptionBanda(const QString& banda) const
{
    return m_caption.value(banda);
}

// The new caption reaches the screen for tbSlide, through its dock, and for the pop-up menus. For
// the other bands it is stored and returned by CaptionBanda. An unknown name is stored too, but
// Bande does not list it.
void actbarMDI::setCaptionBanda(const QString& banda, const QString& caption)
{
    m_caption.insert(banda, caption);
    if (banda == QLatin1String("tbSlide"))
        if (auto* dock = m_finestra->findChild<QDockWidget*>(QStringLiteral("dockSlide")))
            dock->setWindowTitle(caption);
    // For the four menus on the bar this also replaces the text with the & in it, so a caption
    // that is to keep its shortcut letter must carry one.
    if (QMenu* menu = Menu(banda))
        menu->setTitle(caption);
}

QStringList actbarMDI::StrumentiBanda(const QString& banda) const
{
    const Banda* b = Trova(bande, banda);
    return b ? Nomi(b->strumenti) : QStringList();
}

// Lists hidden groups too; GruppoVisibile tells which are in the slide bar.
QStringList actbarMDI::Gruppi() const
{
    QStringList elenco;
    for (const Banda& g : gruppi)
        elenco << QString::fromUtf8(g.nome);
    return elenco;
}

QString actbarMDI::CaptionGruppo(const QString& gruppo) const
{
    const Banda* g = Trova(gruppi, gruppo);
    return g ? QString::fromUtf8(g->caption) : QString();
}

QStringList actbarMDI::StrumentiGruppo(const QString& gruppo) const
{
    const Banda* g = Trova(gruppi, gruppo);
    return g ? Nomi(g->strumenti) : QStringList();
}

// Visible means that the page is in the slide bar, even when another page is the open one. No
// separate flag is kept: indexOf gives -1 for a page that has been taken out.
bool actbarMDI::GruppoVisibile(const QString& gruppo) const
{
    QWidget* pagina = m_gruppi.value(gruppo);
    return pagina && m_slide->indexOf(pagina) >= 0;
}

// Counts the visible groups that come before this one in the table. With tbcStampe hidden and the
// two groups above it visible, tbcFax gets 2, right after tbcUtilità. An unknown name would give
// the number of visible groups; the caller has already excluded it.
int actbarMDI::IndiceInSlide(const QString& gruppo) const
{
    int indice = 0;
    for (const Banda& g : gruppi) {
        const QString nome = QString::fromUtf8(g.nome);
        if (nome == gruppo)
            break;
        if (GruppoVisibile(nome))
            ++indice;
    }
    return indice;
}

void actbarMDI::setGruppoVisibile(const QString& gruppo, bool visibile)
{
    QWidget* pagina = m_gruppi.value(gruppo);
    // An unknown group or an unchanged state ends here, so a page is not inserted twice or removed
    // when absent.
    if (!pagina || GruppoVisibile(gruppo) == visibile)
        return;
    // Inserting or removing a page can change the current one. The flag keeps that from going out
    // as ChildBandChange, so a caller that depends on the current group must ask GruppoCorrente
    // afterwards.
    m_riordino = true;
    // The slide bar forgets a removed page's title, so it is given again. Removal does not delete
    // the page, and the same widget comes back with its buttons.
    if (visibile)
        m_slide->insertItem(IndiceInSlide(gruppo), pagina, CaptionGruppo(gruppo));
    else
        m_slide->removeItem(m_slide->indexOf(pagina));
    m_riordino = false;
}

// Empty when no group is left in the slide bar.
QString actbarMDI::GruppoCorrente() const
{
    QWidget* pagina = m_slide->currentWidget();
    return pagina ? pagina->objectName() : QString();
}

// A hidden or unknown group leaves the current one as it is. A real change sends ChildBandChange
// just as a user's click does; asking for the group already shown returns true and sends nothing.
bool actbarMDI::setGruppoCorrente(const QString& gruppo)
{
    if (!GruppoVisibile(gruppo))
        return false;
    m_slide->setCurrentWidget(m_gruppi.value(gruppo));
    return true;
}

// The light becomes the action's icon and the text its tooltip, because the button in the status
// bar shows no text.
void actbarMDI::setStatoServer(int luce, const QString& testo)
{
    QAction* stato = Strumento(QStringLiteral("tStatoServer"));
    stato->setIcon(Immagini::Luce(luce));
    stato->setToolTip(testo);
    m_stato->update();
}

// Just marks the geometry as out of date: Qt does the layout when it next handles events, so sizes
// read right after this call may still be the old ones.
void actbarMDI::RecalcLayout()
{
    m_slide->updateGeometry();
    m_stato->updateGeometry();
    m_finestra->updateGeometry();
}
