/*
 * Draws the state of the FTP, print, fax, e-mail and notification services in five stacked panels.
 * The helper functions build the controls; ConfiguraMonitor() sets the tops, colours and first
 * texts, Form_Resize() fits the widths, and paintEvent() draws the separators from what those two
 * leave in m_lineaY, m_lineaVisibile and m_lineaX2. Positions are reckoned in twips, turned into
 * pixels by Posa() and back by Twips().
 */
#include "console/mainwindow/frmMonitor.h"

#include "console/mainwindow/Immagini.h"
#include "console/startup/Comuni.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaNotifica.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/ColListaEmail.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/ColListaStampe.h"
#include "engine/server/ObjVelmora.h"

#include <QPainter>
#include <QResizeEvent>
#include <vector>

namespace Velmora {

namespace {

constexpr int tw = frmMonitor::twipsPerPixel;

// The division drops any remainder: 100 twips become 6 pixels, which Twips() reads back as 90.
// Multiples of 15 survive the round trip.
void Posa(QWidget* controllo, int left, int top, int width, int height)
{
    controllo->setGeometry(left / tw, top / tw, width / tw, height / tw);
}

// The panel is made at top 0 with a provisional width: ConfiguraMonitor() sets the real top and
// Form_Resize() the width. The height given here is kept by both.
QFrame* Pannello(QWidget* padre, const char* nome, const char* parola, int altezza)
{
    auto* pannello = new QFrame(padre);
    pannello->setObjectName(QString::fromLatin1(nome));
    pannello->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pannello->setProperty("parola", QString::fromLatin1(parola));
    Posa(pannello, 120, 0, 7065, altezza);
    // the service's name in light grey outline letters
    auto* nomeServizio = new QLabel(QString::fromLatin1(parola), pannello);
    QFont carattere(QStringLiteral("Arial"));
    carattere.setPointSizeF(14);
    carattere.setBold(true);
    nomeServizio->setFont(carattere);
    nomeServizio->setStyleSheet(QStringLiteral("color: rgb(220, 220, 220)"));
    nomeServizio->setGeometry(4200 / tw, 0, 200, altezza / tw);
    // At the bottom of the stack, the name stays behind the rows and the counter that cover the
    // same place.
    nomeServizio->lower();
    return pannello;
}

// A label of the monitor: plain text in bold Arial of that size and colour.
QLabel* Etichetta(QWidget* padre, const char* nome, const char* caption, QColor colore, int punti)
{
    auto* etichetta = new QLabel(QString::fromUtf8(caption), padre);
    etichetta->setObjectName(QString::fromLatin1(nome));
    etichetta->setTextFormat(Qt::PlainText);
    QFont carattere(QStringLiteral("Arial"));
    carattere.setPointSize(punti);
    carattere.setBold(true);
    etichetta->setFont(carattere);
    // Colora() later reads this WindowText colour back to fill the bar of the same row.
    QPalette tavolozza = etichetta->palette();
    tavolozza.setColor(QPalette::WindowText, colore);
    etichetta->setPalette(tavolozza);
    return etichetta;
}

// A row starts at 960, clear of the bar, which ends at 915.
QLabel* Riga(QWidget* padre, const char* nome, const char* caption, QColor colore, int top)
{
    QLabel* riga = Etichetta(padre, nome, caption, colore, 9);
    Posa(riga, 960, top, 5145, 225);
    return riga;
}

// 99 is shown until ConfiguraMonitor() finds an initialised engine and writes the real count.
QLabel* Contatore(QWidget* padre, const char* nome, QColor colore, int top)
{
    QLabel* contatore = Etichetta(padre, nome, "99", colore, 18);
    contatore->setAlignment(Qt::AlignCenter);
    Posa(contatore, 6570, top, 495, 495);
    return contatore;
}

QProgressBar* Barra(QWidget* padre, const char* nome, int top)
{
    auto* barra = new QProgressBar(padre);
    barra->setObjectName(QString::fromLatin1(nome));
    barra->setMaximum(100);
    barra->setTextVisible(false);
    Posa(barra, 0, top, 915, 195);
    return barra;
}

// Base and Window give the empty part the window's background; Highlight gives the filled part the
// row's text colour in styles that draw it from the palette. The row must have its colour already.
void Colora(QProgressBar* barra, const QColor& sfondo, const QLabel* riga)
{
    QPalette tavolozza = barra->palette();
    tavolozza.setColor(QPalette::Base, sfondo);
    tavolozza.setColor(QPalette::Window, sfondo);
    tavolozza.setColor(QPalette::Highlight, riga->palette().color(QPalette::WindowText));
    barra->setPalette(tavolozza);
}

QString Conta(qint32 n)
{
    return QString::number(n);
}

} // namespace

// Members are initialised in the order of their declaration in the header, not of this list: the
// panels must be declared before the bars, rows and counters that take them as parents.
frmMonitor::frmMonitor(QWidget* parent)
    : QWidget(parent), lblTitolo(new QLabel(QStringLiteral("Monitor"), this)), imgIconaForm(new QLabel(this)),
      imgIconaApplicazione(new QLabel(this)), picFtp(Pannello(this, "picFtp", "Ftp", 435)),
      picStampa(Pannello(this, "picStampa", "Stampa", 435)), picFax(Pannello(this, "picFax", "Fax", 735)),
      picEmail(Pannello(this, "picEmail", "Email", 495)), picNotifica(Pannello(this, "picNotifica", "Notifica", 435)),
      prgbarFTP(Barra(picFtp, "prgbarFTP", 120)), prgbarStampa(Barra(picStampa, "prgbarStampa", 120)),
      prgbarFaxPagina(Barra(picFax, "prgbarFaxPagina", 0)), prgbarFaxDocumento(Barra(picFax, "prgbarFaxDocumento", 240)),
      prgbarFax(Barra(picFax, "prgbarFax", 480)), prgbarEmailMessaggio(Barra(picEmail, "prgbarEmailMessaggio", 0)),
      prgbarEmail(Barra(picEmail, "prgbarEmail", 240)),
      lblInfoFTP(Riga(picFtp, "lblInfoFTP", "Servizio Ftp", QColor(0, 128, 0), 120)),
      lblInfoStampa(Riga(picStampa, "lblInfoStampa", "Servizio stampe attivato", QColor(0, 128, 128), 120)),
      lblStampaInCoda(Contatore(picStampa, "lblStampaInCoda", QColor(0, 128, 128), 0)),
      lblInfoFaxPagina(Riga(picFax, "lblInfoFaxPagina", "Pagina fax", QColor(0, 0, 255), 0)),
      lblInfoFaxDocumento(Riga(picFax, "lblInfoFaxDocumento", "Documento fax", QColor(0, 0, 128), 240)),
      lblInfoFax(Riga(picFax, "lblInfoFax", "Servizio fax", QColor(0, 0, 0), 480)),
      lblFaxInCoda(Contatore(picFax, "lblFaxInCoda", QColor(0, 0, 255), 120)),
      lblInfoEmailMessaggio(Riga(picEmail, "lblInfoEmailMessaggio", "Messaggio email", QColor(255, 0, 0), 0)),
      lblInfoEmail(Riga(picEmail, "lblInfoEmail", "Servizio email", QColor(128, 0, 0), 240)),
      lblEmailInCoda(Contatore(picEmail, "lblEmailInCoda", QColor(255, 0, 0), 0)),
      lblInfoNotifica(Riga(picNotifica, "lblInfoNotifica", "Servizio notifica", QColor(192, 192, 0), 120))
{
    setObjectName(QStringLiteral("frmMonitor"));
    setWindowTitle(QStringLiteral("Monitor"));
    setAutoFillBackground(true);
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, Qt::white);
    setPalette(tavolozza);
    // That is 487 by 326 pixels. The last panel ends at 3360 + 435 = 3795 twips, inside the 3900
    // of the minimum height.
    resize(7305 / tw, 4890 / tw);
    // the panels stand at fixed heights: the pane is never made lower than the last one
    setMinimumHeight(3900 / tw);

    imgIconaForm->setObjectName(QStringLiteral("imgIconaForm"));
    imgIconaForm->setPixmap(Immagini::Strumento(QStringLiteral("tMonitor"), 32).pixmap(32, 32));
    Posa(imgIconaForm, 60, 30, 480, 480);
    imgIconaApplicazione->setObjectName(QStringLiteral("imgIconaApplicazione"));
    imgIconaApplicazione->setPixmap(Immagini::Tray(false).pixmap(32, 32));
    Posa(imgIconaApplicazione, 6120, 30, 480, 480);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    QFont titolo(QStringLiteral("Times New Roman"));
    titolo.setPointSizeF(21.75);
    titolo.setBold(true);
    titolo.setItalic(true);
    lblTitolo->setFont(titolo);
    lblTitolo->setAlignment(Qt::AlignCenter);
    Posa(lblTitolo, 600, 0, 5055, 525);
    for (QFrame* pannello : {picFtp, picStampa, picFax, picEmail, picNotifica})
        pannello->hide();
    ConfiguraMonitor();
}

QRect frmMonitor::Twips(const QWidget* controllo)
{
    const QRect g = controllo->geometry();
    return {g.x() * tw, g.y() * tw, g.width() * tw, g.height() * tw};
}

// The stacking starts from the constant 540 and the panels' heights, not from where they stand, so
// a second run gives the same places. Without an initialised engine only the layout and the
// colours are done.
void frmMonitor::ConfiguraMonitor()
{
    // 1. the panels one under the other, each closed by its separator pair; 16-bit positions
    qint16 intProssimaPosizione = 540;
    // Index 0 is the header's line, which stays at 540; the four panels with a line under them
    // take 1 to 4.
    int k = 1;
    for (QFrame* pannello : {picFtp, picStampa, picFax, picEmail}) {
        pannello->show();
        m_lineaVisibile[size_t(k)] = true;
        const QRect t = Twips(pannello);
        const int top = intProssimaPosizione + 120;
        Posa(pannello, t.x(), top, t.width(), t.height());
        intProssimaPosizione = qint16(top + t.height() + 30);
        m_lineaY[size_t(k)] = intProssimaPosizione;
        ++k;
    }
    picNotifica->show();
    // The notification panel comes last and has no line under it, so it stays out of the loop.
    const QRect n = Twips(picNotifica);
    Posa(picNotifica, n.x(), intProssimaPosizione + 120, n.width(), n.height());

    // 2. and 3. each bar on the window's background, in the colour of its row's text
    const QColor sfondo = palette().color(QPalette::Window);
    const std::pair<QProgressBar*, QLabel*> righe[] = {
        {prgbarFTP, lblInfoFTP},           {prgbarStampa, lblInfoStampa}, {prgbarFaxPagina, lblInfoFaxPagina},
        {prgbarFaxDocumento, lblInfoFaxDocumento}, {prgbarFax, lblInfoFax}, {prgbarEmail, lblInfoEmail},
        {prgbarEmailMessaggio, lblInfoEmailMessaggio}};
    for (const auto& [barra, riga] : righe)
        Colora(barra, sfondo, riga);
    update();

    ObjVelmora* engine = mobjVelmora;
    // The constructor comes through here too, so the window can be built before the engine is
    // ready; the labels then keep their captions.
    if (!engine || !engine->ServerInizializzato())
        return;
    // 4. and 5.
    lblStampaInCoda->setText(Conta(engine->ListaStampe()->StampeInCoda()->CountDocumenti()));
    lblFaxInCoda->setText(Conta(engine->ListaFax()->FaxInCoda()->CountDocumenti()));
    lblEmailInCoda->setText(Conta(engine->ListaEmail()->EmailInCoda()->CountDocumenti()));
    lblInfoStampa->setText(QStringLiteral("Servizio stampe attivato"));
    lblInfoFax->setText(QStringLiteral("Servizio fax attivato"));
    // Emptied before the errors are read, so that a message of an earlier run does not outlive its
    // cause.
    lblInfoFaxDocumento->clear();
    lblInfoFaxPagina->clear();
    lblInfoEmail->setText(QStringLiteral("Servizio email attivato"));
    lblInfoEmailMessaggio->clear();

    // 6. each service's last error, in the order fax, print, e-mail, notification
    const auto messaggio = [engine](enmObjVelmoraError codice) { return engine->ErroreVelmoraDesc(codice); };
    CProprietaFax* fax = engine->ProprietaFax();
    switch (const enmObjVelmoraError codice = fax->ErroreVelmora()) {
    case ovl_ServizioFaxNonDisponibile:
    case ovl_NessunModemRilevato:
        // A missing modem or service takes all three rows: the page row says the modem is not
        // initialised, the document row gives the engine's message.
        lblInfoFaxPagina->setText(QStringLiteral("Fax modem non inizializzato"));
        lblInfoFaxDocumento->setText(messaggio(codice));
        lblInfoFax->setText(QStringLiteral("Servizio fax attivato"));
        break;
    case ovl_NessunDocumentoFax: lblInfoFaxPagina->setText(messaggio(codice)); break;
    case ovl_ServizioFaxModemSospeso:
        // With a non-zero ErrorCode(), say 5, the row holds the message, a full stop, 5 = and the
        // description of that error.
        lblInfoFax->setText(fax->ErrorCode() == 0 ? messaggio(codice)
                                                  : messaggio(codice) + QStringLiteral(". ")
                                    + QString::number(fax->ErrorCode()) + QStringLiteral(" = ") + fax->ErrorDesc());
        break;
    case ovl_PercorsoFileRiepilogoFaxNonImpostato:
    case ovl_PercorsoFileRiepilogoFaxNonValido: lblInfoFaxDocumento->setText(messaggio(codice)); break;
    default: break;
    }
    switch (const enmObjVelmoraError codice = engine->ProprietaStampa()->ErroreVelmora()) {
    case ovl_NessunDocumentoStampa:
    case ovl_ServizioStampaSospeso: lblInfoStampa->setText(messaggio(codice)); break;
    default: break;
    }
    CProprietaEmail* email = engine->ProprietaEmail();
    switch (const enmObjVelmoraError codice = email->ErroreVelmora()) {
    case ovl_NessunDocumentoEmail:
        // The no-document message appears only while the mail server's state is vlssePronto;
        // otherwise the row stays empty, as cleared above.
        if (email->StatoServerEmail() == vlssePronto)
            lblInfoEmailMessaggio->setText(messaggio(codice));
        break;
    case ovl_ServizioEmailSospeso:
        lblInfoEmail->setText(messaggio(codice));
        if (!email->ErroreServerEmail().isEmpty())
            lblInfoEmailMessaggio->setText(email->ErroreServerEmail());
        break;
    case ovl_StampanteAcrobatNonImpostata:
    case ovl_PercorsoFilePDFNonImpostato:
    case ovl_PercorsoFilePDFNonValido: lblInfoEmailMessaggio->setText(messaggio(codice)); break;
    default: break;
    }
    if (engine->ProprietaNotifica()->ErroreVelmora() == ovl_ServizioNotificaSospeso)
        lblInfoNotifica->setText(messaggio(ovl_ServizioNotificaSospeso));
}

// Qt sends a resize event before the first show as well, so the widths are fitted even if nobody
// resizes the window.
void frmMonitor::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    Form_Resize();
}

void frmMonitor::Form_Resize()
{
    const int larghezza = width() * tw;
    // Below 3405 twips (227 pixels) everything keeps its last place.
    if (larghezza < 3405)
        return;
    const QRect icona = Twips(imgIconaApplicazione);
    Posa(imgIconaApplicazione, larghezza - icona.width() - 60, icona.y(), icona.width(), icona.height());
    const QRect titolo = Twips(lblTitolo);
    // The title fills the space up to the application icon: at 3405 that is 3405 - 480 - 60 - 600
    // = 2265.
    Posa(lblTitolo, titolo.x(), titolo.y(), larghezza - icona.width() - 60 - titolo.x(), titolo.height());
    m_lineaX2 = larghezza;
    // lblInfoEmailMessaggio is not listed and keeps the width given by Riga().
    const std::pair<QFrame*, std::vector<QLabel*>> pannelli[] = {
        {picStampa, {lblInfoStampa}},
        {picFax, {lblInfoFaxPagina, lblInfoFaxDocumento, lblInfoFax}},
        {picFtp, {lblInfoFTP}},
        {picEmail, {lblInfoEmail}},
        {picNotifica, {lblInfoNotifica}}};
    const std::pair<QFrame*, QLabel*> contatori[] = {
        {picStampa, lblStampaInCoda}, {picFax, lblFaxInCoda}, {picEmail, lblEmailInCoda}};
    for (const auto& [pannello, etichette] : pannelli) {
        const QRect p = Twips(pannello);
        Posa(pannello, 120, p.y(), larghezza - 240, p.height());
        const int w = larghezza - 240;
        for (QLabel* etichetta : etichette) {
            const QRect e = Twips(etichetta);
            // Rows start at 960, so this takes them to the panel's right edge, under the counter,
            // which was created later and lies on top.
            Posa(etichetta, e.x(), e.y(), w - 960, e.height());
        }
        for (const auto& [suo, contatore] : contatori)
            if (suo == pannello) {
                // The counter is held against the panel's right edge: in a panel 3165 wide it
                // starts at 3165 - 495 = 2670.
                const QRect c = Twips(contatore);
                Posa(contatore, w - c.width(), c.y(), c.width(), c.height());
            }
    }
    // The separators are painted, not widgets, so a new m_lineaX2 shows only after a repaint.
    update();
}

void frmMonitor::paintEvent(QPaintEvent* evento)
{
    QWidget::paintEvent(evento);
    QPainter p(this);
    for (size_t k = 0; k < m_lineaY.size(); ++k) {
        if (!m_lineaVisibile[k])
            continue;
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(0, m_lineaY[k] / tw, m_lineaX2 / tw, m_lineaY[k] / tw);
        p.setPen(palette().color(QPalette::Dark));
        // 15 twips are one pixel, so the dark line lies right under the light one: for the pair at
        // 1125 they fall on pixel rows 75 and 76.
        p.drawLine(0, (m_lineaY[k] + 15) / tw, m_lineaX2 / tw, (m_lineaY[k] + 15) / tw);
    }
}

} // namespace Velmora
