#include "engine/formats/frmNeed.h"

#include "platform/imaging/MisuraTesto.h"
#include "platform/print/CupsPrintControl.h"

#include <QSystemTrayIcon>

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
    if (!form)
        form.reset(new frmNeed());
    return *form;
}

void frmNeed::Scarica()
{
    Caricato().reset();
}

frmNeed::~frmNeed() = default;

QSystemTrayIcon& frmNeed::AniTray()
{
    if (!m_aniTray)
        m_aniTray = std::make_unique<QSystemTrayIcon>();
    return *m_aniTray;
}

PrintControl& frmNeed::PrintPROCheck()
{
    if (!m_printPROCheck)
        m_printPROCheck = std::make_unique<CupsPrintControl>();
    return *m_printPROCheck;
}

PrintControl& frmNeed::PrintPRO()
{
    if (!m_printPRO)
        m_printPRO = std::make_unique<CupsPrintControl>();
    return *m_printPRO;
}

double frmNeed::TextWidth(const QString& testo) const
{
    return MisuraTesto::LarghezzaTwips(m_font, testo);
}

double frmNeed::TextHeight(const QString& testo) const
{
    return MisuraTesto::AltezzaTwips(m_font, testo);
}
