#pragma once

#include "common/LogTipiEventi.h"

#include <QString>
#include <QtGlobal>

class ControlloImmagine;
class MotoreStampa;
class ObjDocumento;
class ObjStampante;

// What the checks of a printer's record found before a job.
enum class EsitoStampante { Pronta, NonTrovata, Intervento, Occupata };

// A line in the engine log and in the document's log, and the document's error text.
void ErroreDocumento(MotoreStampa& motore, ObjDocumento& documento, const QString& testo, LogTipiEventi tipo,
                     const QString& errore);

// The record found, its state usable and at most `lavori` jobs queued, each failure told in the routine's words.
EsitoStampante ControllaStampante(MotoreStampa& motore, ObjDocumento& documento, const ObjStampante* record,
                                  const QString& routine, const QString& nome, qint32 lavori);

// The end steps the print and PDF jobs share: the record's printer read again at the status poller's next tick when
// the print settings ask for printer checks, the imaging control freed, the document's page folder deleted; false when
// a shutdown was asked (the job then neither counts the run nor moves the document).
bool ChiudiLavoro(MotoreStampa& motore, ObjDocumento& documento, const ObjStampante* record, ControlloImmagine* lead);
