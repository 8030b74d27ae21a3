#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

// The main window's splitter: an ordered list of named panes, each hosting at most one window. A pane is
// split into two by a nested QSplitter (kind 0 side by side, kind 1 one above the other); the new pane comes
// last in the list. Removing a pane gives its place back to its sibling.
class SplitterPannelli : public QWidget {
    Q_OBJECT
public:
    explicit SplitterPannelli(const QString& primo, QWidget* parent = nullptr);

    int Count() const { return int(m_pannelli.size()); }
    QString NomePannello(int posizione) const;
    bool Esiste(const QString& nome) const { return Pannello(nome) != nullptr; }
    // False when there is no pane of that name, or the new name is taken.
    bool Dividi(const QString& nome, int tipo, const QString& nuovo);
    void Rimuovi(const QString& nome);
    // The window goes into the pane (the pane's earlier window is let go first).
    void Attacca(const QString& nome, QWidget* finestra);
    void Stacca(const QString& nome);
    QWidget* Finestra(const QString& nome) const;

private:
    struct Voce {
        QString nome;
        QWidget* pannello;
        QPointer<QWidget> finestra;
    };
    QWidget* Pannello(const QString& nome) const;
    Voce* Trova(const QString& nome);
    void Sostituisci(QWidget* vecchio, QWidget* nuovo);

    std::vector<Voce> m_pannelli;
};
