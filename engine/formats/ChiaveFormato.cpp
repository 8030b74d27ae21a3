/*
 * Builds a format's key by joining its fields without separators.
 */
#include "engine/formats/ChiaveFormato.h"

#include "common/Italiano.h"
#include "engine/formats/CampiFormato.h"

QString ChiaveFormato(const QSqlRecord& record, bool retro)
{
    // DeterminaFormatoPerDocumento joins its parts in this same order, so both must change
    // together. IDFormato "A1", client and company "000", no subdivision, "IT" and type 2 give
    // "FA1000000IT2".
    return (retro ? QStringLiteral("R") : QStringLiteral("F")) + CampiFormato::Testo(record, QStringLiteral("IDFormato"))
           + Italiano::RTrim(CampiFormato::Testo(record, QStringLiteral("SiglaCliente")))
           + Italiano::RTrim(CampiFormato::Testo(record, QStringLiteral("CodiceDitta")))
           + CampiFormato::TestoONullo(record, QStringLiteral("CodiceSuddivisione"))
           + CampiFormato::Testo(record, QStringLiteral("Lingua"))
           + CampiFormato::NumeroComeTesto(record, QStringLiteral("TipoDocumento"));
}
