/*
 * Shows the printers as rows of a tree widget without branches. Each update first clears the mark
 * from the rows, then finds the printer's row by the key stored in it, or appends one, marks it
 * and rewrites its texts. The picture number is kept in the row's data beside the icon, so that it
 * can be read back. The column table sets captions and widths, and its order must agree with the
 * column numbers used when a row is written.
 */
#include "components/printerinfo/windows/frmInfoStampanti.h"

#include "common/Percorsi.h"
#include "components/printerinfo/ObjStampante.h"

#include <QHeaderView>
#include <QPainter>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column widths are given in twips; the division drops the remainder, so 4304 becomes 286 pixels,
// 2540 becomes 169 and 1235 becomes 82.
constexpr int twipsPerPixel = 15;
// Key and picture number sit in data roles of column 0, apart from the visible text.
constexpr int ruoloChiave = Qt::UserRole;
constexpr int ruoloImmagine = Qt::UserRole + 1;
// Must stay the position of "Coda" in the table below.
constexpr int colonnaCoda = 3;

struct Colonna {
    const char* didascalia;
    int larghezzaTwips;
};
const Colonna colonne[] = {
    {"Stampante", 4304}, {"Percorso di rete o porta locale", 4304}, {"Stato", 2540}, {"Coda", 1235},
    {"IP Host", 2540},   {"Condivisa come", 2540},                  {"Commento", 2540},
};

// A printer seen from the front; with the mark, a yellow dot in its lower right corner.
QIcon DisegnaStampante(bool segnata)
{
    QPixmap immagine(16, 16);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    immagine.fill(Qt::transparent);
    QPainter p(&immagine);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);                  // the sheet going in
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(1, 5, 13, 6);                 // the body
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 4);                 // the sheet coming out
    p.setPen(QColor(0, 160, 0));
    p.drawPoint(12, 7);                      // the power light
    if (segnata) {
        // Switched on only for the dot, which leaves the rectangles above with hard edges.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(150, 110, 0));
        p.setBrush(QColor(255, 210, 0));
        p.drawEllipse(QRectF(9.5, 9.5, 6, 6));
    }
    return QIcon(immagine);
}

// Tool tips would take rich text for what it looks like: outside text is escaped.
QString SuggerimentoSemplice(const QString& testo)
{
    // Empty text stays empty: the conversion would wrap it in a paragraph, and Qt would no longer
    // take it for a missing tool tip.
    return testo.isEmpty() ? QString() : Qt::convertFromPlainText(testo, Qt::WhiteSpaceNormal);
}

} // namespace

frmInfoStampanti::frmInfoStampanti(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmInfoStampanti"));
    setWindowTitle(QStringLiteral("Informazioni stampanti"));
    // The order matters: picture 1 is taken from index 0, picture 2 from index 1.
    m_imglstStampanti = {DisegnaStampante(false), DisegnaStampante(true)};

    m_lista = new QTreeWidget(this);
    m_lista->setObjectName(QStringLiteral("lstvwStampanti"));
    m_lista->setRootIsDecorated(false);
    m_lista->setUniformRowHeights(true);
    m_lista->setIconSize(QSize(16, 16));
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setColumnCount(int(std::size(colonne)));
    QStringList didascalie;
    for (const Colonna& c : colonne)
        didascalie << QString::fromUtf8(c.didascalia);
    m_lista->setHeaderLabels(didascalie);
    for (int i = 0; i < int(std::size(colonne)); ++i)
        m_lista->setColumnWidth(i, colonne[i].larghezzaTwips / twipsPerPixel);
    m_lista->headerItem()->setTextAlignment(colonnaCoda, Qt::AlignCenter);
    // Otherwise the last column would grow to fill the window and lose its width from the table.
    m_lista->header()->setStretchLastSection(false);

    // the list fills the client area at every size
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lista);
    resize(800, 300);
}

// A row whose picture was never set gives 0.
int frmInfoStampanti::Immagine(const QTreeWidgetItem& riga)
{
    return riga.data(0, ruoloImmagine).toInt();
}

// The picture must be 1 or 2, as it selects the array entry without a check. Icon and number are
// set together so that they agree.
void frmInfoStampanti::ImpostaImmagine(QTreeWidgetItem& riga, int immagine) const
{
    riga.setIcon(0, m_imglstStampanti[size_t(immagine - 1)]);
    riga.setData(0, ruoloImmagine, immagine);
}

// Goes through the rows in order and returns the first with that key, or null, on which the caller
// adds a row.
QTreeWidgetItem* frmInfoStampanti::Riga(const QString& chiave) const
{
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* riga = m_lista->topLevelItem(i);
        if (Percorsi::StessoNome(riga->data(0, ruoloChiave).toString(), chiave))
            return riga;
    }
    return nullptr;
}

void frmInfoStampanti::AggiornaListaStampanti(const ObjStampante& objectStampante)
{
    // The marks are cleared before the new one is set, so exactly one row is marked at the end,
    // even when the same printer is read twice in a row.
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* riga = m_lista->topLevelItem(i);
        if (Immagine(*riga) != 1)
            ImpostaImmagine(*riga, 1);
    }
    QTreeWidgetItem* riga = Riga(objectStampante.PrinterName());
    if (!riga) {
        // Given the tree as its parent, the item is appended as the last row and belongs to the
        // tree.
        riga = new QTreeWidgetItem(m_lista);
        riga->setData(0, ruoloChiave, objectStampante.PrinterName());
        riga->setTextAlignment(colonnaCoda, Qt::AlignCenter);
    }
    ImpostaImmagine(*riga, 2);
    const QString suggerimento = SuggerimentoSemplice(objectStampante.Description());
    // Tool tips belong to single cells, so every column gets the same one.
    for (int colonna = 0; colonna < m_lista->columnCount(); ++colonna)
        riga->setToolTip(colonna, suggerimento);
    riga->setText(0, objectStampante.PrinterName());
    riga->setText(1, objectStampante.PortName());
    riga->setText(2, objectStampante.DescrizioneStatoStampante());
    riga->setText(colonnaCoda, QString::number(objectStampante.Jobs()));
    riga->setText(4, objectStampante.IPHost());
    riga->setText(5, objectStampante.ShareName());
    riga->setText(6, objectStampante.Comment());
}
