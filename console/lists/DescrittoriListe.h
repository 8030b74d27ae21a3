/*
 * Declares the constant descriptors from which the list windows are built, each giving a window
 * its columns, documents and row texts. The extern is needed because a const object at namespace
 * scope would otherwise be private to each source file.
 */
#pragma once

#include "console/lists/DescrittoreLista.h"

// The fourteen list windows of the print, fax and e-mail queues.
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

extern const DescrittoreLista EmailInCoda;
extern const DescrittoreLista EmailInUscita;
extern const DescrittoreLista EmailCompleta;
extern const DescrittoreLista EmailRespinte;
extern const DescrittoreLista EmailInviate;

} // namespace DescrittoriListe
