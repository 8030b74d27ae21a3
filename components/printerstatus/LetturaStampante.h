#pragma once

#include "components/printerstatus/CampiStampante.h"
#include "components/printerstatus/ContestoLettura.h"

// The reading of one printer into the fields of a record, in three steps. The status server and the printer
// information read alike but for two points: only the status server puts a stopped printer back to work and
// knows the comment "NoCheck".
enum class Lettore { Sentrino, Rulmo };

// Flags, Description, PrinterName and Comment of the listed printer whose name is exactly name.
void LeggiInfoLivello1(CampiStampante& campi, const QString& name, const ContestoLettura& contesto);
// The spooler fields of the listed printer whose name is exactly name, then again from a fresh reading of it.
void LeggiInfoLivello2(CampiStampante& campi, const QString& name, const ContestoLettura& contesto,
                       Lettore lettore);
// IPHost from the comment's first word when it is an address that answers, else from the host of a network
// port; status 4096 when that host does not answer or does not resolve.
void VerificaIPHost(CampiStampante& campi, const ContestoLettura& contesto, Lettore lettore);

// The three steps in their order, over fields that start as given.
CampiStampante LeggiStampante(const QString& name, const ContestoLettura& contesto, Lettore lettore,
                              CampiStampante campi = {});
