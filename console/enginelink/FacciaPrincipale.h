#pragma once

#include <QImage>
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
    // A tool of the status band "tbStato" (tMessaggi, tAvvioWindows, tStatoServer, the gauges): the band is
    // repainted after each change.
    virtual void setTestoStrumento(const QString& strumento, const QString& testo) = 0;
    virtual void setImmagineStrumento(const QString& strumento, const QImage& immagine) = 0;

    // The monitor window, made on first use and not shown by these: a caption as plain text, a bar's range
    // and value, each repainted at once when asked. The start-up and shutdown windows' lblCaricamento,
    // prgbarCaricamento, lblArresto and prgbarArresto are reached the same way.
    virtual QString Etichetta(const QString& etichetta) const = 0;
    virtual void setEtichetta(const QString& etichetta, const QString& testo, bool ridisegna) = 0;
    virtual void setBarra(const QString& barra, float minimo, float massimo, float valore, bool ridisegna) = 0;
    virtual void Ridisegna(const QString& controllo) = 0;

    // The shown list window's refresh and repaint (nothing without one; its failures are its own), and the
    // document counts of the command bar.
    virtual void AggiornaListaDocumenti() = 0;
    virtual void AggiornaBarraApplicazione() = 0;

    // True once the console has begun to close (its tag "Shutdown").
    virtual bool InChiusura() const = 0;
    // False while the main window is reduced to the tray.
    virtual bool Visibile() const = 0;
    // The splitter SplitterMDI with the list window and the panes, and every open document window.
    virtual void setSplitterAbilitato(bool valore) = 0;
    virtual void setFinestreDocumentoAbilitate(bool valore) = 0;

    // The main window's timed routines of the idle tick.
    virtual bool CalcolaInizioWebUpdate() = 0;
    virtual bool RiavvioPeriodicoWindows() = 0;
    virtual void AvviaTimerShutdown() = 0;
};
