/*
 * Builds a printer record in three steps that share one CampiStampante: the first two copy spooler
 * data found by exact name, the third decides the host address and may replace the status. The
 * order matters, because the third step works on the Comment, PortName and status left by the
 * second. A name that is not listed leaves the spooler fields as they were given.
 */
#include "components/printerstatus/LetturaStampante.h"

#include "common/IndirizziIPv4.h"
#include "components/printerstatus/CampiDaCups.h"
#include "components/printerstatus/PortaDiRete.h"
#include "components/printerstatus/StatoStampante.h"

namespace {

// Where a printer with an address in its comment but no port of its own is probed without ICMP.
constexpr quint16 portaTcpPredefinita = 9100;

// Leaves out Flags, Description and IPHost, so that what the first step or the caller put there
// survives both copies of the second step.
void CopiaLivello2(CampiStampante& campi, const CampiStampante& letti)
{
    campi.ServerName = letti.ServerName;
    campi.PrinterName = letti.PrinterName;
    campi.ShareName = letti.ShareName;
    campi.PortName = letti.PortName;
    campi.DriverName = letti.DriverName;
    campi.Comment = letti.Comment;
    campi.Location = letti.Location;
    campi.SepFile = letti.SepFile;
    campi.PrintProcessor = letti.PrintProcessor;
    campi.Datatype = letti.Datatype;
    campi.Parameters = letti.Parameters;
    campi.Attributes = letti.Attributes;
    campi.Priority = letti.Priority;
    campi.DefaultPriority = letti.DefaultPriority;
    campi.StartTime = letti.StartTime;
    campi.UntilTime = letti.UntilTime;
    campi.status = letti.status;
    campi.Jobs = letti.Jobs;
    campi.AveragePPM = letti.AveragePPM;
}

void RimettiInLinea(const QString& name, const ContestoLettura& contesto)
{
    // Reads the current state and resumes only a printer marked offline, so a running queue gets
    // no command.
    const std::optional<PrinterState> aperta = contesto.stampanti.Leggi(name);
    if (aperta && (CampiDaCups(*aperta).Attributes & AttributoNonInLinea))
        contesto.stampanti.Riprendi(name);
}

} // namespace

void LeggiInfoLivello1(CampiStampante& campi, const QString& name, const ContestoLettura& contesto)
{
    for (const PrinterState& stato : contesto.stampanti.Enumera()) {
        if (stato.Nome == name) {
            const CampiStampante letti = CampiDaCups(stato);
            campi.Flags = letti.Flags;
            campi.Description = letti.Description;
            campi.PrinterName = letti.PrinterName;
            campi.Comment = letti.Comment;
            return;
        }
    }
}

void LeggiInfoLivello2(CampiStampante& campi, const QString& name, const ContestoLettura& contesto,
                       Lettore lettore)
{
    // The list is taken before the resume, so its entry can still show the printer as stopped; the
    // second copy below corrects that.
    const QList<PrinterState> elenco = contesto.stampanti.Enumera();
    if (lettore == Lettore::Sentrino)
        RimettiInLinea(name, contesto);
    for (const PrinterState& stato : elenco) {
        if (stato.Nome != name)
            continue;
        CopiaLivello2(campi, CampiDaCups(stato));
        // the fresh reading wins over the list
        const std::optional<PrinterState> fresca = contesto.stampanti.Leggi(name);
        // If the printer can no longer be read under this name, the values from the list stay.
        if (fresca && fresca->Nome == name)
            CopiaLivello2(campi, CampiDaCups(*fresca));
        return;
    }
}

void VerificaIPHost(CampiStampante& campi, const ContestoLettura& contesto, Lettore lettore)
{
    const std::optional<PortaDiRete> rete = PortaDiRete::DaPortName(campi.PortName);
    if (!campi.Comment.isEmpty()) {
        // Matches anywhere in the comment and in any letter case, and leaves the spooler's status
        // untouched.
        if (lettore == Lettore::Sentrino && campi.Comment.contains(QLatin1String("NoCheck"), Qt::CaseInsensitive)) {
            campi.IPHost = QStringLiteral("NoCheck");
            return;
        }
        const QString parola = campi.Comment.section(QLatin1Char(' '), 0, 0);
        if (const std::optional<IndirizziIPv4::Indirizzo> indirizzo = IndirizziIPv4::Leggi(parola)) {
            const quint16 porta = rete && rete->porta ? rete->porta : portaTcpPredefinita;
            if (contesto.sonda.Risponde(*indirizzo, porta)) {
                campi.IPHost = parola;
            } else {
                campi.IPHost.clear();
                // Only a failure writes the status; a host that answers keeps the one from the
                // spooler.
                campi.status = PS_NOT_AVAILABLE;
            }
            return;
        }
    }
    if (rete) {
        // a name that resolves counts as reachable: no echo
        campi.IPHost = contesto.risolutore->PrimoIndirizzoIPv4(rete->host);
        if (campi.IPHost.isEmpty())
            campi.status = PS_NOT_AVAILABLE;
        return;
    }
    // Neither an address nor a network port: an IPHost from an earlier reading must not remain,
    // while the status stands.
    campi.IPHost.clear();
}

CampiStampante LeggiStampante(const QString& name, const ContestoLettura& contesto, Lettore lettore,
                              CampiStampante campi)
{
    LeggiInfoLivello1(campi, name, contesto);
    LeggiInfoLivello2(campi, name, contesto, lettore);
    VerificaIPHost(campi, contesto, lettore);
    return campi;
}
