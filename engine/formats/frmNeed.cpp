/*
 * Holds the process-wide form and builds its two print controls on demand. Settings are stored in
 * the form as well as passed on, so a control made later starts with the same ones.
 */
#include "engine/formats/frmNeed.h"

#include "platform/imaging/MisuraTesto.h"
#include "platform/print/CupsPrintControl.h"

namespace {

// The form of the engine: one per process, as the engine is.
std::unique_ptr<frmNeed>& Caricato()
{
    static std::unique_ptr<frmNeed> form;
    return form;
}

} // namespace

frmNeed& frmNeed::Istanza()
{
    std::unique_ptr<frmNeed>& form = Caricato();
    // The constructor is private, which rules out make_unique here.
    if (!form)
        form.reset(new frmNeed());
    return *form;
}

void frmNeed::Scarica()
{
    // References taken from Istanza() or from the form's controls are invalid after this.
    Caricato().reset();
}

// Defined here because the header only declares PrintControl, and destroying the controls needs
// the full type.
frmNeed::~frmNeed() = default;

PrintControl& frmNeed::PrintPROCheck()
{
    if (!m_printPROCheck) {
        auto controllo = std::make_unique<CupsPrintControl>();
        controllo->setPdfPrinter(m_nomePdf, m_cartellaPdf);
        controllo->setRisposte(m_risposte);
        m_printPROCheck = std::move(controllo);
    }
    return *m_printPROCheck;
}

PrintControl& frmNeed::PrintPRO()
{
    if (!m_printPRO) {
        auto controllo = std::make_unique<CupsPrintControl>();
        controllo->setPdfPrinter(m_nomePdf, m_cartellaPdf);
        controllo->setRisposte(m_risposte);
        m_printPRO = std::move(controllo);
    }
    return *m_printPRO;
}

void frmNeed::setStampantePdf(const QString& nome, const QString& cartella)
{
    m_nomePdf = nome;
    m_cartellaPdf = cartella;
    // Asking for the controls creates those not made yet. The fields are set first so that a new
    // control already takes the new values.
    for (PrintControl* controllo : {&PrintPRO(), &PrintPROCheck()})
        if (auto* cups = dynamic_cast<CupsPrintControl*>(controllo))
            cups->setPdfPrinter(nome, cartella);
}

void frmNeed::setRisposteStampanti(const std::shared_ptr<RisposteStampanti>& risposte)
{
    m_risposte = risposte;
    for (PrintControl* controllo : {&PrintPRO(), &PrintPROCheck()})
        if (auto* cups = dynamic_cast<CupsPrintControl*>(controllo))
            cups->setRisposte(risposte);
}

double frmNeed::TextWidth(const QString& testo) const
{
    return MisuraTesto::LarghezzaTwips(m_font, testo);
}

double frmNeed::TextHeight(const QString& testo) const
{
    return MisuraTesto::AltezzaTwips(m_font, testo);
}
