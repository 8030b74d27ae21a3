/*
 * Replaces the main window with plain maps and flags, so code written against FacciaPrincipale can
 * run without widgets. Setters store the value under the control's name and append a line to
 * scritture; getters read the same maps and note nothing. A test can therefore fill the public
 * fields directly to prepare a state, which leaves no line, and afterwards compare scritture with
 * the calls it expects.
 */
#pragma once

#include "console/enginelink/FacciaPrincipale.h"

#include <QMap>
#include <QStringList>

// The main window as the engine link sees it, kept in maps; every write is also noted in order
// ("lblInfoFax = testo", "prgbarFax 0..1 at 0", "tMonitor spuntato 1", "AggiornaListaDocumenti").
class FacciaDiProva : public FacciaPrincipale {
public:
    // A name never set reads as false, and value() adds no entry for it.
    bool Spuntato(const QString& s) const override { return spuntati.value(s); }
    void setSpuntato(const QString& s, bool v) override
    {
        spuntati[s] = v;
        scritture << QStringLiteral("%1 spuntato %2").arg(s).arg(v);
    }
    bool Abilitato(const QString& s) const override { return abilitati.value(s); }
    void setAbilitato(const QString& s, bool v) override
    {
        abilitati[s] = v;
        scritture << QStringLiteral("%1 abilitato %2").arg(s).arg(v);
    }
    QString TestoStrumento(const QString& s) const override { return testi.value(s); }
    void setTestoStrumento(const QString& s, const QString& t) override
    {
        testi[s] = t;
        // Joined with + and not arg(), so a "%1" inside the text is kept as it came.
        scritture << s + QStringLiteral(" testo ") + t;
    }
    void setImmagineStrumento(const QString& s, const QImage& i) override
    {
        immagini[s] = i;
        // The line carries the name alone; the image itself is compared through immagini.
        scritture << s + QStringLiteral(" immagine");
    }
    QString Etichetta(const QString& e) const override { return etichette.value(e); }
    void setEtichetta(const QString& e, const QString& t, bool ridisegna) override
    {
        etichette[e] = t;
        // A write without redraw is marked: "lblInfoFax = testo (senza ridisegno)".
        scritture << e + QStringLiteral(" = ") + t + (ridisegna ? QString() : QStringLiteral(" (senza ridisegno)"));
    }
    void setBarra(const QString& b, float minimo, float massimo, float valore, bool ridisegna) override
    {
        // The map keeps the value only; the limits are found just in the noted line.
        barre[b] = valore;
        // The fifth placeholder takes the suffix or an empty string, so 0, 1 and 0.5 without
        // redraw give "prgbarFax 0..1 at 0.5 (senza ridisegno)".
        scritture << QStringLiteral("%1 %2..%3 at %4%5").arg(b).arg(minimo).arg(massimo).arg(valore)
                         .arg(ridisegna ? QString() : QStringLiteral(" (senza ridisegno)"));
    }
    void Ridisegna(const QString& c) override { scritture << c + QStringLiteral(" ridisegnato"); }
    void AggiornaListaDocumenti() override { scritture << QStringLiteral("AggiornaListaDocumenti"); }
    void AggiornaBarraApplicazione() override { scritture << QStringLiteral("AggiornaBarraApplicazione"); }
    bool InChiusura() const override { return chiusura; }
    bool Visibile() const override { return visibile; }
    void setSplitterAbilitato(bool v) override
    {
        splitter = v;
        scritture << QStringLiteral("SplitterMDI abilitato %1").arg(v);
    }
    void setFinestreDocumentoAbilitate(bool v) override
    {
        documenti = v;
        scritture << QStringLiteral("frmDocumento abilitati %1").arg(v);
    }
    // This answer and the next come from fields the test sets, and asking leaves no line.
    bool CalcolaInizioWebUpdate() override { return webUpdateDovuto; }
    bool RiavvioPeriodicoWindows() override { return riavvioDovuto; }
    // No timer starts here; the request is only noted.
    void AvviaTimerShutdown() override { scritture << QStringLiteral("TimerShutdown"); }

    QMap<QString, bool> spuntati;
    QMap<QString, bool> abilitati;
    QMap<QString, QString> testi;
    QMap<QString, QString> etichette;
    QMap<QString, float> barre;
    QMap<QString, QImage> immagini;
    bool visibile = true;
    bool splitter = true;
    bool documenti = true;
    bool webUpdateDovuto = false;
    bool riavvioDovuto = false;
    QStringList scritture;
    bool chiusura = false;
};
