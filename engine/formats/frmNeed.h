#pragma once

#include "engine/formats/TestoRuotato.h"
#include "platform/imaging/CodiceABarre.h"
#include "platform/imaging/ControlloImmagine.h"

#include <QFont>
#include <QString>
#include <QTextDocument>
#include <memory>

class PrintControl;
class RisposteStampanti;

// The engine's hidden host of the drawing and printing controls. One shared instance, created by the first
// routine that asks for it and kept until the engine's stop unloads it. Every page image is drawn on the same
// LeadMain, one page at a time; a routine that takes LeadMain frees its image when it ends. A host of controls, not
// a window: its tray icon AniTray is kept by the engine object and shown by the engine's windows.
class frmNeed {
public:
    static frmNeed& Istanza();
    // The stop: the controls go with the form; the next Istanza() loads a new one.
    static void Scarica();

    frmNeed(const frmNeed&) = delete;
    frmNeed& operator=(const frmNeed&) = delete;
    ~frmNeed();

    // Controls, in the form's order; the print controls are made on first use.
    CodiceABarre& Barcod() { return m_barcod; }
    ControlloImmagine& LeadMain() { return m_leadMain; }
    TestoRuotato& Rotext() { return m_rotext; }
    QTextDocument& rtbFrontespizio() { return m_rtbFrontespizio; }
    ControlloImmagine& LeadSourceCopy() { return m_leadSourceCopy; }
    PrintControl& PrintPROCheck();
    PrintControl& PrintPRO();
    // The PDF printer of both print controls: its name among the printers and the folder it writes into.
    void setStampantePdf(const QString& nome, const QString& cartella);
    // Both print controls take the printers' names and what a printer accepts from these answers while they
    // live, instead of asking the print server at every call.
    void setRisposteStampanti(const std::shared_ptr<RisposteStampanti>& risposte);

    // The form's own font, used only to measure text, in twips.
    const QFont& Font() const { return m_font; }
    void setFont(const QFont& font) { m_font = font; }
    double TextWidth(const QString& testo) const;
    double TextHeight(const QString& testo) const;

private:
    frmNeed() = default;

    CodiceABarre m_barcod;
    ControlloImmagine m_leadMain;
    TestoRuotato m_rotext;
    QTextDocument m_rtbFrontespizio;
    ControlloImmagine m_leadSourceCopy;
    std::unique_ptr<PrintControl> m_printPROCheck;
    std::unique_ptr<PrintControl> m_printPRO;
    QString m_nomePdf;
    QString m_cartellaPdf;
    std::weak_ptr<RisposteStampanti> m_risposte;
    QFont m_font;
};
