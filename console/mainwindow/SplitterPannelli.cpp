/*
 * Keeps a set of named panels that can be split in two and joined again, each able to hold one
 * window. The screen is a tree: a panel stands in this widget's layout or in a QSplitter with
 * exactly two children, which may be splitters themselves. m_pannelli is the flat list by name
 * that the methods search, and it must change together with the tree. Windows are lent to the
 * panels: Stacca releases them before a panel is deleted.
 */
#include "console/mainwindow/SplitterPannelli.h"

#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QWidget* NuovoPannello(const QString& nome)
{
    auto* pannello = new QWidget;
    pannello->setObjectName(nome);
    auto* disposizione = new QVBoxLayout(pannello);
    disposizione->setContentsMargins(0, 0, 0, 0);
    return pannello;
}

} // namespace

SplitterPannelli::SplitterPannelli(const QString& primo, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SplitterMDI"));
    auto* disposizione = new QVBoxLayout(this);
    disposizione->setContentsMargins(0, 0, 0, 0);
    QWidget* pannello = NuovoPannello(primo);
    disposizione->addWidget(pannello);
    m_pannelli.push_back({primo, pannello, {}});
}

QString SplitterPannelli::NomePannello(int posizione) const
{
    // Positions follow the order of creation, not the place on screen, and shift down when an
    // earlier panel is removed. Out of range gives an empty string.
    return posizione >= 0 && posizione < Count() ? m_pannelli[size_t(posizione)].nome : QString();
}

QWidget* SplitterPannelli::Pannello(const QString& nome) const
{
    for (const Voce& v : m_pannelli)
        if (v.nome == nome)
            return v.pannello;
    return nullptr;
}

SplitterPannelli::Voce* SplitterPannelli::Trova(const QString& nome)
{
    for (Voce& v : m_pannelli)
        if (v.nome == nome)
            return &v;
    return nullptr;
}

// Puts nuovo where vecchio stands, in this widget's layout or in its splitter.
void SplitterPannelli::Sostituisci(QWidget* vecchio, QWidget* nuovo)
{
    // The parent tells which case applies, so vecchio must still be in its old place when this is
    // called. In the layout case replaceWidget hands back the old layout item, which the caller
    // has to delete; the widget itself survives.
    if (auto* splitter = qobject_cast<QSplitter*>(vecchio->parentWidget()))
        splitter->replaceWidget(splitter->indexOf(vecchio), nuovo);
    else
        delete layout()->replaceWidget(vecchio, nuovo);
}

bool SplitterPannelli::Dividi(const QString& nome, int tipo, const QString& nuovo)
{
    QWidget* pannello = Pannello(nome);
    // Names are the keys of the list, so a name already in use is refused before anything changes.
    if (!pannello || Esiste(nuovo))
        return false;
    // Type 1 puts the new panel below the old one; any other value puts the two side by side.
    auto* splitter = new QSplitter(tipo == 1 ? Qt::Vertical : Qt::Horizontal);
    splitter->setChildrenCollapsible(false);
    // Must come before addWidget below, which makes the splitter the parent of pannello and would
    // lose the place it had.
    Sostituisci(pannello, splitter);
    QWidget* aggiunto = NuovoPannello(nuovo);
    splitter->addWidget(pannello);
    splitter->addWidget(aggiunto);
    // the two halves share the place
    splitter->setSizes({1, 1});
    pannello->show();
    m_pannelli.push_back({nuovo, aggiunto, {}});
    return true;
}

void SplitterPannelli::Rimuovi(const QString& nome)
{
    Voce* voce = Trova(nome);
    if (!voce)
        return;
    // The window is a child of the panel while attached, so deleting the panel first would delete
    // the window too.
    Stacca(nome);
    // Copied out because the erase below makes voce invalid.
    QWidget* pannello = voce->pannello;
    m_pannelli.erase(std::find_if(m_pannelli.begin(), m_pannelli.end(), [&](const Voce& v) { return v.nome == nome; }));
    if (auto* splitter = qobject_cast<QSplitter*>(pannello->parentWidget())) {
        // With two children, the other index is the sibling that survives. It may be a whole
        // splitter: with A beside a split of B and C, removing A moves that split up.
        QWidget* fratello = splitter->widget(splitter->indexOf(pannello) == 0 ? 1 : 0);
        delete pannello;
        // Moves the sibling out to the splitter's place; deleting the splitter before this would
        // destroy the sibling as its child.
        Sostituisci(splitter, fratello);
        fratello->show();
        delete splitter;
    } else {
        delete pannello;
    }
}

void SplitterPannelli::Attacca(const QString& nome, QWidget* finestra)
{
    Voce* voce = Trova(nome);
    if (!voce || !finestra)
        return;
    // A different window is released first, so a panel never shows two. Attaching the same one
    // again skips this and doesn't hide it.
    if (voce->finestra != finestra)
        Stacca(nome);
    voce->pannello->layout()->addWidget(finestra);
    voce->finestra = finestra;
}

void SplitterPannelli::Stacca(const QString& nome)
{
    Voce* voce = Trova(nome);
    if (!voce || !voce->finestra)
        return;
    voce->pannello->layout()->removeWidget(voce->finestra);
    voce->finestra->hide();
    // Without a parent the window no longer dies with the panel; it stays alive and hidden, and
    // its lifetime is up to the calling code.
    voce->finestra->setParent(nullptr);
    voce->finestra = nullptr;
}

QWidget* SplitterPannelli::Finestra(const QString& nome) const
{
    for (const Voce& v : m_pannelli)
        if (v.nome == nome)
            return v.finestra;
    // Null stands both for an unknown name and, from the loop above, for a panel without a window.
    return nullptr;
}
