#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <QTimer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Copia formato" (or "Copia formato retro"): a copy of one format row under a new key typed by the operator. The
// key is checked twice a second against the same table; Ok is enabled only while it is complete and free.
class frmCopiaFormato : public QDialog {
    Q_OBJECT
public:
    frmCopiaFormato(bool retro, const QSqlDatabase& database, qint64 rowidOrigine, QWidget* parent = nullptr);

    // True when the typed key is complete and not yet in the table; the reason in lblStato.
    bool ControllaChiave();
    qint64 RowIdNuovo() const { return m_rowidNuovo; }

    QLineEdit* txtIDFormato;
    QLineEdit* txtSigla;
    QLineEdit* txtDitta;
    QLineEdit* txtSuddivisione;
    QComboBox* cmbLingua;
    QComboBox* cmbTipoDocumento;
    QPushButton* cmdOk;
    QPushButton* cmdAnnulla;
    QLabel* lblStato;
    QTimer tmrCheck;

private:
    void Ok();
    QString Tabella() const;

    bool m_retro;
    QSqlDatabase m_database;
    qint64 m_rowidOrigine;
    qint64 m_rowidNuovo = 0;
};
