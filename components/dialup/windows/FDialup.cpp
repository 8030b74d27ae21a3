/*
 * Builds the dial-up window by hand, with the list of entries, the buttons that act on them and a
 * status bar with two panels. A button's handler takes the selected name, asks the operator where
 * needed, passes the command to VociDialup and then fills the list again from the folder. The
 * handlers ignore the True or False that comes back, because refusals are logged there and the new
 * list shows the result. The panels change only through MostraStato. Child widgets belong to their
 * Qt parents, so the members that point to them are never deleted here.
 */
#include "components/dialup/windows/FDialup.h"

#include <QFrame>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

namespace {

// Layout in twips, 15 to the pixel.
QRect Twips(int sinistra, int alto, int larghezza, int altezza)
{
    // Integer division drops any remainder: the window's 5775 by 4395 twips become 385 by 293
    // pixels.
    return {sinistra / 15, alto / 15, larghezza / 15, altezza / 15};
}

// Returns the control with its own type, so that a caller can store it or go on to a call such as
// setEchoMode. The object name is what findChild looks for.
template <typename Controllo>
Controllo* Posa(Controllo* controllo, const char* nome, const QRect& posto)
{
    controllo->setObjectName(QLatin1String(nome));
    controllo->setGeometry(posto);
    return controllo;
}

QLabel* Etichetta(QWidget* genitore, const char* nome, const QString& testo, const QRect& posto)
{
    auto* etichetta = Posa(new QLabel(testo, genitore), nome, posto);
    // With the default format a label guesses whether its text is rich; plain text shows it
    // literally.
    etichetta->setTextFormat(Qt::PlainText);
    return etichetta;
}

} // namespace

FDialup::FDialup(const ImpostazioniPpp& impostazioni, QWidget* parent)
    : QWidget(parent), m_voci(impostazioni)
{
    setObjectName(QStringLiteral("FDialup"));
    setWindowTitle(QStringLiteral("Some Dialup Networking Function"));
    setGeometry(Twips(2940, 2310, 5775, 4395));

    auto* frameEntries = Posa(new QGroupBox(this), "frameEntries", Twips(120, 0, 5535, 2535));
    Etichetta(frameEntries, "lblEntries", QStringLiteral("D.U.N Entries :"), Twips(120, 120, 1215, 255));
    m_lstEntries = Posa(new QListWidget(frameEntries), "lstEntries", Twips(120, 360, 2535, 2010));
    auto* frameCommandEntry = Posa(new QGroupBox(frameEntries), "frameCommandEntry", Twips(3120, 120, 2295, 2295));
    // The captured references are used only while the constructor runs; connect keeps its own copy
    // of the method pointer. The tops are 480 twips apart, 32 pixels between one button and the
    // next.
    const auto pulsante = [&](const char* nome, const char* testo, int alto, void (FDialup::*azione)()) {
        auto* comando = Posa(new QPushButton(QLatin1String(testo), frameCommandEntry), nome, Twips(240, alto, 1695, 375));
        connect(comando, &QPushButton::clicked, this, azione);
    };
    pulsante("cmdCreateEntry", "Create Entry", 240, &FDialup::cmdCreateEntry_Click);
    pulsante("cmdEditEntry", "Edit Entry", 720, &FDialup::cmdEditEntry_Click);
    pulsante("cmdDeleteEntry", "Delete Entry", 1200, &FDialup::cmdDeleteEntry_Click);
    pulsante("cmdRenameEntry", "Rename Entry", 1680, &FDialup::cmdRenameEntry_Click);

    // The test frame of the window has no behaviour: its buttons stay disabled and nothing reads its boxes.
    auto* frameTestEntry = Posa(new QGroupBox(this), "frameTestEntry", Twips(120, 2520, 5535, 1455));
    Etichetta(frameTestEntry, "lblUserName", QStringLiteral("User name"), Twips(120, 120, 1215, 255));
    Posa(new QLineEdit(frameTestEntry), "txtUserName", Twips(120, 360, 2535, 285));
    Etichetta(frameTestEntry, "lblPassword", QStringLiteral("Password"), Twips(120, 720, 1215, 255));
    Posa(new QLineEdit(frameTestEntry), "lbPassword", Twips(120, 960, 2535, 285))->setEchoMode(QLineEdit::Password);
    Posa(new QPushButton(QStringLiteral("Dial Entry"), frameTestEntry), "cmdDialEntry", Twips(3360, 360, 1695, 375))
        ->setEnabled(false);
    Posa(new QPushButton(QStringLiteral("Hang Up Entry"), frameTestEntry), "cmdHagupEntry", Twips(3360, 960, 1695, 375))
        ->setEnabled(false);

    // The bar starts at 4065 twips, pixel 271, and is 22 pixels high, which brings it to the
    // window's lower edge at 293.
    auto* statConnection = Posa(new QStatusBar(this), "statConnection", Twips(0, 4395 - 330, 5775, 330));
    statConnection->setSizeGripEnabled(false);
    m_pannelloStato = new QLabel(statConnection);
    m_pannelloErrore = new QLabel(statConnection);
    for (QLabel* pannello : {m_pannelloStato, m_pannelloErrore}) {
        pannello->setTextFormat(Qt::PlainText);
        // The equal stretch of 1 lets the two panels share the width of the bar.
        statConnection->addWidget(pannello, 1);
    }
    // Comes after the list has been created, since it fills m_lstEntries.
    RiempiLista();
}

void FDialup::RiempiLista()
{
    // Clearing deletes the items and the selection with them, so the first row is chosen again;
    // after a command the selection does not stay on the entry just used.
    m_lstEntries->clear();
    m_lstEntries->addItems(m_voci.Elenco());
    if (m_lstEntries->count() > 0)
        m_lstEntries->setCurrentRow(0);
}

// The texts arrive ready to show, in the form that ObjRas composes, such as "8192 - Connected".
void FDialup::MostraStato(const QString& stato, const QString& errore)
{
    m_pannelloStato->setText(stato);
    m_pannelloErrore->setText(errore);
}

QString FDialup::PannelloStato() const
{
    return m_pannelloStato->text();
}

QString FDialup::PannelloErrore() const
{
    return m_pannelloErrore->text();
}

QString FDialup::voceScelta() const
{
    const QListWidgetItem* voce = m_lstEntries->currentItem();
    // There is no current item in an empty list; the empty name then makes edit, delete and rename
    // do nothing but refill the list.
    return voce ? voce->text() : QString();
}

void FDialup::cmdCreateEntry_Click()
{
    m_voci.Crea(this);
    RiempiLista();
}

void FDialup::cmdEditEntry_Click()
{
    // The name is a copy of the item's text, so it stays valid whatever happens to the list while
    // the dialog is open.
    if (const QString nome = voceScelta(); !nome.isEmpty())
        m_voci.Modifica(this, nome);
    RiempiLista();
}

void FDialup::cmdDeleteEntry_Click()
{
    if (const QString nome = voceScelta(); !nome.isEmpty()) {
        QMessageBox domanda(QMessageBox::Critical, QStringLiteral("Dialup"),
                            QStringLiteral("Are You sure, You want to delete '") + nome + QStringLiteral("' Entry ?"),
                            QMessageBox::Yes | QMessageBox::No, this);
        // The question contains the entry's name, which must appear as written and not be taken
        // for markup.
        domanda.setTextFormat(Qt::PlainText);
        // Closing the box or pressing Esc counts as No, the only button with that role, so
        // deletion needs an explicit Yes.
        if (domanda.exec() == QMessageBox::Yes)
            m_voci.Elimina(nome);
    }
    RiempiLista();
}

void FDialup::cmdRenameEntry_Click()
{
    if (const QString nome = voceScelta(); !nome.isEmpty()) {
        bool confermato = false;
        const QString nuovo = QInputDialog::getText(this, QStringLiteral("Dialup"),
                                                    QStringLiteral("Type the  new Entry name for Entry: ") + nome,
                                                    QLineEdit::Normal, QString(), &confermato);
        // Cancel and OK on an empty field both give an empty text; only confermato tells them
        // apart. An empty name that was confirmed goes on to Rinomina.
        if (confermato)
            m_voci.Rinomina(nome, nuovo);
    }
    // Refilled even after a cancel, which also picks up changes made to the folder from outside
    // this window.
    RiempiLista();
}
