/*
 * Walks the lines of one document block with a position that only moves forward. Marcatore and Tag
 * take their line through Leggi, then compare it or have Comuni::LeggiValoreTag extract the value;
 * a fault is logged and then thrown, so the caller gets either a good value or an exception. Riga
 * hands out raw lines from the same position and reports the end with false instead of throwing.
 */
#include "engine/import/LettoreTag.h"

#include "common/Cp1252.h"
#include "common/Italiano.h"
#include "common/ListaTesto.h"
#include "components/log/ObjLogs.h"
#include "engine/document/Comuni.h"


// The views in m_righe point into the member m_contenuto, not the parameter, so m_contenuto must
// stay declared before m_righe and must not be changed afterwards.
LettoreTag::LettoreTag(const QByteArray& contenuto, QString prefisso, ObjLogs* log)
    : m_contenuto(contenuto),
      m_righe(ListaTesto::RigheDi(QByteArrayView(m_contenuto))),
      m_prefisso(std::move(prefisso)),
      m_log(log)
{
}

void LettoreTag::Log(const QString& testo, int tipo) const
{
    if (m_log)
        m_log->EventoLog(m_prefisso + testo, static_cast<LogTipiEventi>(tipo));
}

void LettoreTag::ErroreSequenza(const QString& tag) const
{
    Log(QStringLiteral("Errore nella sequenza dei tag. Tag: '") + tag + QLatin1Char('\''), lgmErrore);
    throw DocumentoNonValido();
}

void LettoreTag::ValoreOmesso(const QString& tag) const
{
    Log(QStringLiteral("Valore del tag omesso. Tag: '") + tag + QLatin1Char('\''), lgmErrore);
    throw DocumentoNonValido();
}

void LettoreTag::ValoreNonValido(const QString& tag) const
{
    Log(QStringLiteral("Valore del tag non valido. Tag: '") + tag + QLatin1Char('\''), lgmErrore);
    throw DocumentoNonValido();
}

void LettoreTag::VersioneNonValida(const QString& versione) const
{
    Log(QStringLiteral("Versione del file del documento non valida. Versione: '") + versione + QLatin1Char('\''),
        lgmErrore);
    throw DocumentoNonValido();
}

void LettoreTag::FileFinito(const QString& tag) const
{
    Log(QStringLiteral("Il file è finito prima del previsto. Tag: '") + tag + QLatin1Char('\''), lgmErrore);
    throw DocumentoNonValido();
}

QByteArrayView LettoreTag::Leggi(const QString& tag, bool testFine)
{
    if (m_pos >= Righe())
        FileFinito(tag);
    const QByteArrayView riga = m_righe[size_t(m_pos++)];
    // m_pos has already advanced, so this asks whether the line just taken was the last. In a
    // block of three lines, reading the third with testFine fails although the line itself exists,
    // because something had to follow it.
    if (testFine && Finito())
        FileFinito(tag);
    return riga;
}

void LettoreTag::Marcatore(const QString& tag, bool testFine)
{
    const QString riga = Cp1252::decode(Leggi(tag, testFine));
    if (Italiano::Trim(riga).compare(tag, Qt::CaseInsensitive) != 0)
        ErroreSequenza(tag);
}

QString LettoreTag::Tag(const QString& tag, int tipo, bool richiesto, const QString& predefinito)
{
    const QString valore = Comuni::LeggiValoreTag(tag, Leggi(tag, true), tipo);
    if (valore == QLatin1String(Comuni::TagNonTrovato))
        ErroreSequenza(tag);
    // Only an omitted value can fall back to predefinito; an invalid one fails below even when the
    // tag is optional.
    if (valore == QLatin1String(Comuni::ValoreTagOmesso)) {
        if (richiesto)
            ValoreOmesso(tag);
        return predefinito;
    }
    if (valore == QLatin1String(Comuni::ValoreTagNonValido))
        ValoreNonValido(tag);
    return valore;
}

bool LettoreTag::Riga(QByteArrayView& riga)
{
    if (m_pos >= Righe())
        return false;
    riga = m_righe[size_t(m_pos++)];
    return true;
}
