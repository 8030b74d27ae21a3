#pragma once

#include <QMessageBox>
#include <QSqlTableModel>
#include <QString>
#include <utility>
#include <vector>

// The rows of Formati or FormatiRetro as the editors' grids and tabs see them, in the order of the customer code
// and the format code. Before a row is written it is checked (the first failing check is told and the write
// cancelled, so the row stays for correction) and stamped with the time of the change; a row the database
// refuses is told with the field it names. Yes/No fields go to the database as -1 and 0.
class ModelloFormati : public QSqlTableModel {
    Q_OBJECT
public:
    ModelloFormati(const QSqlDatabase& database, bool retro, QObject* parent = nullptr);

    bool Retro() const { return m_retro; }
    // The grid's columns (field, caption) in their order: 12 on the front side, 11 on the back side.
    static const std::vector<std::pair<const char*, const char*>>& ColonneGriglia(bool retro);
    int Colonna(const char* campo) const { return fieldIndex(QLatin1String(campo)); }
    qint64 RowId(int riga) const;
    // A row added and not yet written.
    bool NuovaRiga(int riga) const;
    // A row added or changed and not yet written.
    bool RigaModificata(int riga) const;
    // The row whose rowid this is; -1 when none.
    int RigaDi(qint64 rowid) const;

    struct Rifiuto {
        QString messaggio;
        QMessageBox::Icon icona = QMessageBox::NoIcon;
    };
    // The checks of a row about to be written, values trimmed of blanks at both ends; an empty message when it
    // may be written.
    static Rifiuto ControllaRiga(const QSqlRecord& riga, bool retro);
    // The Italian message for an error of the database about a row.
    static QString MessaggioDatabase(const QString& errore);

    // Every row is read: the grid's filter and its new row work on all of them.
    bool select() override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    // A row added and not yet written is marked with a pencil (the grid's new row, after it, has the star).
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valore, int ruolo = Qt::EditRole) override;

signals:
    // A write was cancelled; the message was already shown.
    void RigaRifiutata(const QString& messaggio);

protected:
    bool insertRowIntoTable(const QSqlRecord& values) override;
    bool updateRowInTable(int row, const QSqlRecord& values) override;
    QString orderByClause() const override;

private:
    bool Prepara(QSqlRecord& valori, const QSqlRecord& completa);
    bool SiNo(int colonna) const;

    bool m_retro;
};
