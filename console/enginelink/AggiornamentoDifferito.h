#pragma once

#include <QObject>

class FacciaPrincipale;

// The list refresh and the counts asked by many engine events in a row (an ".evl" of thousands of
// documents) run once, when control is back in the event loop.
class AggiornamentoDifferito : public QObject {
    Q_OBJECT
public:
    explicit AggiornamentoDifferito(FacciaPrincipale& faccia, QObject* parent = nullptr);

    // Marks the refresh due; conConteggi adds the command bar's counts.
    void Segna(bool conConteggi);
    // Runs a due refresh now.
    void Esegui();

    // The shown list window's refresh; a failure of the window is reported and goes no further.
    static void AggiornaListaDocumenti(FacciaPrincipale& faccia);

    // How many refreshes ran.
    qint64 Esecuzioni() const { return m_esecuzioni; }

private:
    FacciaPrincipale& m_faccia;
    bool m_dovuto = false;
    bool m_conteggi = false;
    qint64 m_esecuzioni = 0;
};
