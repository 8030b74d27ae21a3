#pragma once

#include "common/VbDate.h"
#include "common/VelmoraError.h"
#include "engine/document/EnumerazioniDocumento.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <QtGlobal>

class ObjLogs;

// The engine's shared small routines. Routines that log write into the engine log given as `log`
// (nullptr: nothing is logged). Paths use "/".
namespace Comuni {

// Kinds of LeggiValoreTag; any other value reads as text.
constexpr int TagTesto = 0;
constexpr int TagNumero = 1;
constexpr int TagData = 2;
constexpr int TagOra = 3;
constexpr int TagSiNo = 4;

// Outcome texts of LeggiValoreTag, compared exactly by its callers.
inline constexpr char TagNonTrovato[] = "TAG NON TROVATO";
inline constexpr char ValoreTagOmesso[] = "VALORE TAG OMESSO";
inline constexpr char ValoreTagNonValido[] = "VALORE TAG NON VALIDO";

// The value of a tag line ("[Tag]=value"): trimmed text, plain number, "dd/mm/yyyy", "hh.nn", "-1"/"0",
// or one of the outcome texts above. Numbers, dates and times are read under the Italian rules.
QString LeggiValoreTag(const QString& strTag, const QString& strLinea, int intTipoValore);
// The same of a line in the code page's bytes, decoding only its value.
QString LeggiValoreTag(const QString& strTag, QByteArrayView linea, int intTipoValore);

// The document type of a block file, from its first line holding "[FORMATODOCUMENTO]"; vltdErrato when
// there is none, the value is not 1 to 4, or the file cannot be read.
enmTipoDocumento DeterminaFormatoDocumento(const QString& strNomeFileDocumento,
                                           const QString& strPercorsoDocumento, ObjLogs* log);
// The same of a block in memory (nullopt: a block that cannot be read).
enmTipoDocumento DeterminaFormatoDocumento(const std::optional<QByteArray>& blocco, ObjLogs* log);

// Deletes the files directly in a folder (not sub-folders; a symbolic link itself, never its target); a folder
// given through a link is left alone; failures are passed over.
void SvuotaDirectory(const QString& strPercorso, ObjLogs* log);

// NUL bytes become 239 and the code page 850 accented letters and signs their Windows-1252 codes.
void ConvertiSenzaNul(QByteArray& contenuto);
void ConvertiSenzaNul(char* byte, qsizetype quanti);

// Converts an arriving file in place: NUL bytes become 239 and the code page 850 accented letters and signs
// their Windows-1252 codes. Works through "<working folder>/TmpVelSrv/Tmp_char0S.txt". Throws VelmoraError.
void CopiaFileSenzaNul(const QString& strPercorsoApplicazione, const QString& strFile);

// The engine's raise routine (common/VelmoraError.h): throws VelmoraError(number, source, description).
using ::GeneraErrore;

// A printer command catalogue ("27;69;0;0;0;0;0;27;70;0;0;0;0;0;") to its activation or deactivation
// sequence of 7 characters (239 for an absent byte); "" when the catalogue is not 14 whole numbers of 0 to 255.
QString ConvertiComandiCatalogo(const QString& strComandiCatalogo, bool blnParteAttivazione);

// A fax component time (seconds since 1 January 1970 UTC) as local date-time, by the local time zone rules
// (summer time included); the zero date-time when it cannot be converted.
VbDate ConvertiDataFaxManJr(qint32 TimeFaxManJr);

// Cuts a page tag ("[%$STAMPAF" + parameter + "]", bytLenTag characters in all) out of strBuffer and returns its
// parameter; a tag without parameter gives "-1". "" when the tag is missing or not closed (a warning is logged).
QString TagPagina(const QString& strTag, quint8 bytLenTag, QString& strBuffer, ObjLogs* log);

// The word of a language ("Italiano", "Inglese", ...) that the names of per-language templates and
// signatures carry.
QString ParolaLingua(enmLinguaDocumento lingua);

// True for the zero date-time (a date never set).
bool DataNonImpostata(const VbDate& valore);

// True when the file exists and no other process is still writing it.
bool FileDisponibile(const QString& strPercorso, const QString& strNomeFile);

// The centred proportional fit of a picture into an area, all values in the same unit.
struct udtAreaProporzionale {
    qint32 LarghezzaSorgente = 0;
    qint32 AltezzaSorgente = 0;
    qint32 LarghezzaDestinazione = 0;
    qint32 AltezzaDestinazione = 0;
    qint32 Sinistra = 0;
    qint32 Alto = 0;
    qint32 Larghezza = 0;
    qint32 Altezza = 0;
};

// Fills Sinistra, Alto, Larghezza and Altezza; a picture that fits keeps its size unless enlarging is allowed.
// A zero size leaves the results as they were.
void CalcolaAreaDestinazionePoporzionale(udtAreaProporzionale& area, bool AllargaSeNecessario);

} // namespace Comuni
