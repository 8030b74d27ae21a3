#pragma once

#include <QIcon>
#include <QWidget>
#include <array>

class ObjStampante;
class QTreeWidget;
class QTreeWidgetItem;

// The printer list window: one row per printer with its port, status, queued jobs, host, share name and
// comment; the printer read last carries the marked picture.
class frmInfoStampanti : public QWidget {
    Q_OBJECT
public:
    explicit frmInfoStampanti(QWidget* parent = nullptr);

    // Updates (or adds at the end) the printer's row and marks it as the one read last.
    void AggiornaListaStampanti(const ObjStampante& objectStampante);

    QTreeWidget* lstvwStampanti() const { return m_lista; }

    // The row's picture: 1 a printer, 2 the printer read last.
    static int Immagine(const QTreeWidgetItem& riga);

private:
    QTreeWidgetItem* Riga(const QString& chiave) const;
    void ImpostaImmagine(QTreeWidgetItem& riga, int immagine) const;

    QTreeWidget* m_lista = nullptr;
    std::array<QIcon, 2> m_imglstStampanti;
};
