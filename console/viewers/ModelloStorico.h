#pragma once

#include <QSqlQueryModel>
#include <QString>
#include <span>

// How a history column shows its stored value.
enum class FormatoStorico {
    Testo,   // as stored
    Stato,   // the document's state in words
    Data,    // "dd/mm/yyyy"
    DataOra, // "dd/mm/yyyy hh.nn"
};

struct ColonnaStorico {
    const char* caption;
    const char* campo;
    FormatoStorico formato;
};

// The rows of an archive view as the history grid shows them: only the named columns, read from the database
// as the grid scrolls; stored states and dates put in words and in the day-first forms, an empty value empty.
class ModelloStorico : public QSqlQueryModel {
    Q_OBJECT
public:
    ModelloStorico(std::span<const ColonnaStorico> colonne, QObject* parent = nullptr);

    // The SELECT of the columns from the view, in the view's order.
    static QString Sql(const QString& vista, std::span<const ColonnaStorico> colonne);
    // A stored state in words; a number with none, as it is.
    static QString Stato(const QVariant& valore);

    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
    // The columns' captions.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::span<const ColonnaStorico> m_colonne;
};
