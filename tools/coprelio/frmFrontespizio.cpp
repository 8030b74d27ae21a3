/*
 * Lets the operator pick an RTF text and a background bitmap, has them combined into one preview
 * file and shows that file. The two line edits hold the state: the dialogs write into them and the
 * drawing reads the paths back from there. Drawing loads the text, makes the data folder, writes
 * the bitmap and then loads the picture from disk, so the window shows what was really written. A
 * VelmoraError on the way ends in a message box and a kept error text.
 */
#include "tools/coprelio/frmFrontespizio.h"

#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "platform/richtext/CasellaTestoRicco.h"
#include "tools/coprelio/BitmapFrontespizio.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace {

// Twips at 15 a pixel.
QRect twips(int x, int y, int larghezza, int altezza)
{
    // The division drops the remainder: 1935 x 255 twips give 129 x 17 pixels.
    return QRect(x / 15, y / 15, larghezza / 15, altezza / 15);
}

} // namespace

frmFrontespizio::frmFrontespizio(QWidget* parent)
    : QWidget(parent), m_txtFileRtf(new QLineEdit(this)), m_txtFileBmp(new QLineEdit(this)),
      m_ixpFrontespizio(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Frontespizio preview"));
    resize(6990 / 15, 5715 / 15);
    // This comes after resize(), because rect().center() is half the window's final size. Without
    // a primary screen the position is left to the window system.
    if (const QScreen* schermo = QApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
    auto* lblRtf = new QLabel(QStringLiteral("File RTF"), this);
    lblRtf->setGeometry(twips(0, 0, 1935, 255));
    m_txtFileRtf->setGeometry(twips(0, 240, 2415, 285));
    auto* cmdApriRtf = new QPushButton(QStringLiteral("..."), this);
    cmdApriRtf->setGeometry(twips(2400, 240, 255, 285));
    auto* lblBmp = new QLabel(QStringLiteral("File BMP"), this);
    lblBmp->setGeometry(twips(2880, 0, 1935, 255));
    m_txtFileBmp->setGeometry(twips(2880, 240, 2415, 285));
    auto* cmdApriBmp = new QPushButton(QStringLiteral("..."), this);
    cmdApriBmp->setGeometry(twips(5280, 240, 255, 285));
    auto* cmdDraw = new QPushButton(QStringLiteral("Disegna"), this);
    cmdDraw->setGeometry(twips(5760, 240, 1215, 285));
    m_ixpFrontespizio->setGeometry(twips(0, 600, 6975, 5055));
    // The page, 786 x 1100, is larger than the label, so this alignment keeps its top left corner
    // in view.
    m_ixpFrontespizio->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(cmdApriRtf, &QPushButton::clicked, this, &frmFrontespizio::apriRtf);
    connect(cmdApriBmp, &QPushButton::clicked, this, &frmFrontespizio::apriBmp);
    connect(cmdDraw, &QPushButton::clicked, this, [this] { CreaImmagineFrontespizio(); });
}

QString frmFrontespizio::FileRtf() const
{
    return m_txtFileRtf->text();
}

QString frmFrontespizio::FileBmp() const
{
    return m_txtFileBmp->text();
}

QWidget* frmFrontespizio::IXPFrontespizio() const
{
    return m_ixpFrontespizio;
}

QString frmFrontespizio::FileAnteprima()
{
    return QDir(Percorsi::CartellaDati()).filePath(QStringLiteral("TmpFrontespizio.bmp"));
}

void frmFrontespizio::ImpostaFileRtf(const QString& nome)
{
    m_txtFileRtf->setText(nome);
    // The last three characters give way to "bmp": "copertina.rtf" proposes "copertina.bmp". The
    // max keeps the length from going negative, so a name shorter than three characters becomes
    // just "bmp". A background chosen earlier is overwritten.
    m_txtFileBmp->setText(nome.left(std::max<qsizetype>(nome.size() - 3, 0)) + QStringLiteral("bmp"));
}

void frmFrontespizio::ImpostaFileBmp(const QString& nome)
{
    m_txtFileBmp->setText(nome);
}

QString frmFrontespizio::scegli(const QString& titolo, const QString& filtro, const QString& attuale)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Returns an empty string when the operator cancels, which the callers take as "keep the
    // present names". The dialog starts from the present file, or from the program's folder when
    // there is none.
    const QString nome = QFileDialog::getOpenFileName(
        this, titolo, attuale.isEmpty() ? QApplication::applicationDirPath() : attuale, filtro);
    QApplication::restoreOverrideCursor();
    return nome;
}

void frmFrontespizio::apriRtf()
{
    const QString nome = scegli(QStringLiteral("Apri file RTF"), QStringLiteral("RTF (*.rtf)"), FileRtf());
    if (!nome.isEmpty())
        ImpostaFileRtf(nome);
}

void frmFrontespizio::apriBmp()
{
    const QString nome =
        scegli(QStringLiteral("Apri file BMP"), QStringLiteral("BMP (*.bmp);;Tutti i file (*.*)"), FileBmp());
    if (!nome.isEmpty())
        ImpostaFileBmp(nome);
}

bool frmFrontespizio::CreaImmagineFrontespizio()
{
    m_ultimoErrore.clear();
    try {
        CasellaTestoRicco rtbFrontespizio;
        rtbFrontespizio.LoadFile(FileRtf());
        QDir().mkpath(Percorsi::CartellaDati());
        // Reached only when the text has loaded, so a missing RTF leaves the previous preview file
        // as it was.
        BitmapFrontespizio::Crea(FileBmp(), rtbFrontespizio.Documento(), FileAnteprima());
    } catch (const VelmoraError& errore) {
        m_ultimoErrore = QStringLiteral("Errore ") + QString::number(errore.Number()) + QStringLiteral(" - ")
                         + errore.Description();
        auto* messaggio = new QMessageBox(QMessageBox::Critical, QStringLiteral("Coprelio"), m_ultimoErrore,
                                          QMessageBox::Ok, this);
        messaggio->setAttribute(Qt::WA_DeleteOnClose);
        // Plain text keeps characters such as "<" in a message from being read as markup.
        messaggio->setTextFormat(Qt::PlainText);
        // open() returns at once, so the caller gets false while the box is still showing; the box
        // deletes itself when closed.
        messaggio->open();
        return false;
    }
    m_ixpFrontespizio->setPixmap(QPixmap(FileAnteprima()));
    return true;
}

void frmFrontespizio::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    if (windowState() & Qt::WindowMinimized)
        return;
    const QPoint posizione = m_ixpFrontespizio->pos();
    // The label reaches from its fixed corner to the window's right and bottom edges. It starts at
    // y = 40, so a window 200 high leaves 160, and one only 20 high gives 0 instead of -20.
    m_ixpFrontespizio->resize(std::max(width() - posizione.x(), 0), std::max(height() - posizione.y(), 0));
}
