#pragma once

#include <QSortFilterProxyModel>
#include <QString>

// The grid's filter on one customer code, applied to the rows in memory (no SQL text is built from it). The
// front side shows the filtered rows by customer code, company code, subdivision code and format code; the back
// side keeps the rows' own order. An empty code shows every row in the rows' own order. A row added and not yet
// written is always shown, after the others.
class FiltroFormati : public QSortFilterProxyModel {
    Q_OBJECT
public:
    // Its source is a ModelloFormati.
    FiltroFormati(bool ordina, QObject* parent = nullptr);

    const QString& Sigla() const { return m_sigla; }
    void setSigla(const QString& sigla);

protected:
    bool filterAcceptsRow(int riga, const QModelIndex& padre) const override;
    bool lessThan(const QModelIndex& sinistra, const QModelIndex& destra) const override;

private:
    QString Campo(int riga, const char* nome) const;
    bool Nuova(int riga) const;

    bool m_ordina;
    QString m_sigla;
};
