#pragma once

#include <QWidget>

class CoppiaOrario;
class QComboBox;
class QLineEdit;
class QListWidget;
struct Settaggi;

// The schedule of the automatic update check: the customer code sent with it, the weekdays and the time.
class WebUpdate : public QWidget {
    Q_OBJECT
public:
    // copia: the form's working copy, which the handlers write.
    WebUpdate(Settaggi* copia, QWidget* parent);

    // The stored code, days and time (of the settings record) shown.
    void CaricaImpstazioniWebUpdate(const Settaggi& record);

    QLineEdit* txtWebUpdateSiglaCliente;
    QListWidget* lstWebUpdateGiorni;
    QComboBox* cmbWebUpdateOra;
    QComboBox* cmbWebUpdateMinuti;

private:
    Settaggi* m_copia;
    CoppiaOrario* m_orario;
};
