#include "engine/import/LettoreTag.h"

#include "common/Italiano.h"
#include "common/ListaTesto.h"
#include "components/log/ObjLogs.h"
#include "engine/document/Comuni.h"


LettoreTag::LettoreTag(const QByteArray& contenuto, QString prefisso, ObjLogs* log)
    : m_righe(ListaTesto::Righe(contenuto)), m_prefisso(std::move(prefisso)), m_log(log)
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

QString LettoreTag::Leggi(const QString& tag, bool testFine)
{
    if (m_pos >= m_righe.size())
        FileFinito(tag);
    const QString riga = m_righe[m_pos++];
    if (testFine && Finito())
        FileFinito(tag);
    return riga;
}

void LettoreTag::Marcatore(const QString& tag, bool testFine)
{
    const QString riga = Leggi(tag, testFine);
    if (Italiano::Trim(riga).compare(tag, Qt::CaseInsensitive) != 0)
        ErroreSequenza(tag);
}

QString LettoreTag::Tag(const QString& tag, int tipo, bool richiesto, const QString& predefinito)
{
    const QString valore = Comuni::LeggiValoreTag(tag, Leggi(tag, true), tipo);
    if (valore == QLatin1String(Comuni::TagNonTrovato))
        ErroreSequenza(tag);
    if (valore == QLatin1String(Comuni::ValoreTagOmesso)) {
        if (richiesto)
            ValoreOmesso(tag);
        return predefinito;
    }
    if (valore == QLatin1String(Comuni::ValoreTagNonValido))
        ValoreNonValido(tag);
    return valore;
}

bool LettoreTag::Riga(QString& riga)
{
    if (m_pos >= m_righe.size())
        return false;
    riga = m_righe[m_pos++];
    return true;
}
