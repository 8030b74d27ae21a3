#pragma once

#include <QString>

// What the engine link uses of the main window: the tools of its command bar and status band, the labels
// and bars of the service monitor, the list window shown and the counts. Tools, labels and bars are reached
// by their names ("tMonitor", "lblInfoFax", "prgbarFax"). The main window implements it.
class FacciaPrincipale {
public:
    virtual ~FacciaPrincipale() = default;

    virtual bool Spuntato(const QString& strumento) const = 0;
    virtual void setSpuntato(const QString& strumento, bool valore) = 0;
    virtual bool Abilitato(const QString& strumento) const = 0;
    virtual void setAbilitato(const QString& strumento, bool valore) = 0;
    virtual QString TestoStrumento(const QString& strumento) const = 0;
    virtual void setTestoStrumento(const QString& strumento, const QString& testo) = 0;

    // The monitor window, made on first use and not shown by these: a caption as plain text, a bar's range
    // and value, each repainted at once when asked.
    virtual QString Etichetta(const QString& etichetta) const = 0;
    virtual void setEtichetta(const QString& etichetta, const QString& testo, bool ridisegna) = 0;
    virtual void setBarra(const QString& barra, float minimo, float massimo, float valore, bool ridisegna) = 0;

    // The shown list window's refresh and repaint (nothing without one; its failures are its own), and the
    // document counts of the command bar.
    virtual void AggiornaListaDocumenti() = 0;
    virtual void AggiornaBarraApplicazione() = 0;

    // True once the console has begun to close.
    virtual bool InChiusura() const = 0;
};
