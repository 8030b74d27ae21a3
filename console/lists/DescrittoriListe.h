#pragma once

#include "console/lists/DescrittoreLista.h"

// The nine list windows of the print and fax queues.
namespace DescrittoriListe {

extern const DescrittoreLista StampeInCoda;
extern const DescrittoreLista StampeEffettuate;
extern const DescrittoreLista StampeRespinte;
extern const DescrittoreLista StampeCompleta;

extern const DescrittoreLista FaxInCoda;
extern const DescrittoreLista FaxInConferma;
extern const DescrittoreLista FaxInviati;
extern const DescrittoreLista FaxRespinti;
extern const DescrittoreLista FaxCompleta;

} // namespace DescrittoriListe
