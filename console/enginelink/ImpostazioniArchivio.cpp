/*
 * Reads and writes single values through an AreaImpostazioni made anew for each call on the stored
 * base folder; the caller's default stands in only when the key has no value.
 */
#include "console/enginelink/ImpostazioniArchivio.h"

#include "platform/settings/AreaImpostazioni.h"

ImpostazioniArchivio::ImpostazioniArchivio(QString cartellaBase) : m_cartellaBase(std::move(cartellaBase))
{
}

QString ImpostazioniArchivio::Leggi(const QString& chiave, const QString& predefinito) const
{
    return AreaImpostazioni(m_cartellaBase).Leggi(chiave).value_or(predefinito);
}

bool ImpostazioniArchivio::Scrivi(const QString& chiave, const QString& valore)
{
    return AreaImpostazioni(m_cartellaBase).Scrivi({{chiave, valore}});
}
