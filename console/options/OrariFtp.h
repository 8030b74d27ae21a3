#pragma once

#include <QWidget>

class CoppiaOrario;
class QCheckBox;
class QComboBox;
struct Settaggi;

// The FTP client's schedule: two daily windows, the interval between passes and the kept connection. Shown
// with the same lists in both editors of the settings, which fix it instead of letting the operator change it.
class OrariFtp : public QWidget {
    Q_OBJECT
public:
    // copia: the form's working copy, which the handlers write.
    OrariFtp(Settaggi* copia, QWidget* parent);

    // The stored schedule (of the settings record) selected in the lists; "Mantieni connessione aperta"
    // ticked when FTPConnessioneAperta is set.
    void ImpostaIntervalloTransazioni(const Settaggi& record);
    // The interval and the eight time lists disabled: shown, not changed.
    void Blocca();
    // The wizard's fixed schedule written into the record: both windows the whole day, no interval, no kept
    // connection; the lists disabled.
    void ConfiguraFTPServerClient(Settaggi& record);

    QComboBox* cmbInizioConnessioneFTPOre;
    QComboBox* cmbInizioConnessioneFTPMinuti;
    QComboBox* cmbFineConnessioneFTPOre;
    QComboBox* cmbFineConnessioneFTPMinuti;
    QComboBox* cmbInizioConnessioneFTPOre1;
    QComboBox* cmbInizioConnessioneFTPMinuti1;
    QComboBox* cmbFineConnessioneFTPOre1;
    QComboBox* cmbFineConnessioneFTPMinuti1;
    QComboBox* cmbIntervalloFTP;
    QCheckBox* chkFTPConnessioneAperta;

private:
    void cmbIntervalloFTP_Click();

    Settaggi* m_copia;
    CoppiaOrario* m_coppie[4];
};
