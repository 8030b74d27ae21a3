#pragma once

#include "components/dialup/VociDialup.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

// The component's window: the dial-up entries with their four commands, and the state and error of the
// connection that ObjRas follows in the two panels of its status bar.
class FDialup : public QWidget {
    Q_OBJECT
public:
    explicit FDialup(const ImpostazioniPpp& impostazioni, QWidget* parent = nullptr);

    void RiempiLista();
    void MostraStato(const QString& stato, const QString& errore);

    QListWidget* lstEntries() const { return m_lstEntries; }
    QString PannelloStato() const;
    QString PannelloErrore() const;

private:
    void cmdCreateEntry_Click();
    void cmdEditEntry_Click();
    void cmdDeleteEntry_Click();
    void cmdRenameEntry_Click();
    QString voceScelta() const;

    VociDialup m_voci;
    QListWidget* m_lstEntries;
    QLabel* m_pannelloStato;
    QLabel* m_pannelloErrore;
};
