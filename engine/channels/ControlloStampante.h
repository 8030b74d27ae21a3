#pragma once

#include "common/LogTipiEventi.h"

#include <QString>
#include <QtGlobal>

class ObjDocumento;
class ObjStampante;
class ObjVelmora;

// What the checks of a printer's record found before a job.
enum class EsitoStampante { Pronta, NonTrovata, Intervento, Occupata };

// A line in the engine log and in the document's log, and the document's error text.
void ErroreDocumento(ObjVelmora& engine, ObjDocumento& documento, const QString& testo, LogTipiEventi tipo,
                     const QString& errore);

// The record found, its state usable and at most `lavori` jobs queued, each failure told in the routine's words.
EsitoStampante ControllaStampante(ObjVelmora& engine, ObjDocumento& documento, const ObjStampante* record,
                                  const QString& routine, const QString& nome, qint32 lavori);
