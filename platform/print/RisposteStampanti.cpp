/*
 * Both questions look for a kept answer younger than the duration, drop a stale one before asking
 * CupsPrinters, and keep the new answer only if one came.
 */
#include "platform/print/RisposteStampanti.h"

#include "platform/print/CupsPrinters.h"

std::optional<QStringList> RisposteStampanti::Elenco()
{
    if (m_elenco && Fresca(*m_elenco))
        return m_elenco->valore;
    m_elenco.reset();
    const std::optional<QStringList> nomi = CupsPrinters::Elenco();
    // The time is taken after the answer came, so a slow request does not use up its duration.
    if (nomi)
        m_elenco = Risposta<QStringList>{*nomi, Orologio::now()};
    return nomi;
}

std::optional<bool> RisposteStampanti::Supporta(const QString& nome, const char* opzione, const QString& valore)
{
    // a queue name holds no NUL, so the key cannot be told apart wrongly
    const QString chiave = nome + QChar(0) + QLatin1String(opzione) + QChar(0) + valore;
    if (const auto trovata = m_supporta.constFind(chiave); trovata != m_supporta.constEnd() && Fresca(*trovata))
        return trovata->valore;
    m_supporta.remove(chiave);
    const std::optional<bool> supportato = CupsPrinters::Supporta(nome, opzione, valore);
    // A kept false is an answer like true; only nullopt is left out.
    if (supportato)
        m_supporta.insert(chiave, {*supportato, Orologio::now()});
    return supportato;
}
