/*
 * Builds a fax's dial string from its stored parts and the engine's own country and area codes.
 * NumeroEsteso reaches the engine through the document that owns the number and reads the two
 * codes there; Componi then joins the parts without touching any object. A number not linked to a
 * document, or settings that can't be read, gives a reported error and an empty string, not a
 * partial number.
 */
#include "engine/document/CNumeroFax.h"

#include "common/ErrorReport.h"
#include "common/Italiano.h"
#include "engine/document/MotoreDocumenti.h"
#include "engine/document/ObjDocumento.h"

namespace {

// A country code as dialled: blanks, "+" and leading zeros do not count.
QString CodicePaese(const QString& testo)
{
    // "0039", "+39" and "039" all become "39", while "0339" becomes "339" and stays another
    // country. A text of zeros alone ends up empty.
    QString codice = Italiano::Trim(testo);
    codice.remove(QLatin1Char('+'));
    qsizetype zeri = 0;
    while (zeri < codice.size() && codice.at(zeri) == QLatin1Char('0'))
        ++zeri;
    return codice.mid(zeri);
}

} // namespace

ObjDocumento* CNumeroFax::Container_ObjDocumento() const
{
    return CContainer::Proprietario<ObjDocumento>(m_container);
}

void CNumeroFax::setContainer_ObjDocumento(ObjDocumento* documento)
{
    m_container = documento ? documento->GetContainerSubObject() : nullptr;
}

QString CNumeroFax::Componi(const QString& prefissoInternazionale, const QString& prefissoLocale,
                            const QString& numero, const QString& indicativoPaese,
                            const QString& indicativoLocalita, bool conPause)
{
    const QString pausa = conPause ? QStringLiteral(",") : QString();
    QString risultato;
    bool estero = false;
    if (!Italiano::Trim(prefissoInternazionale).isEmpty()) {
        const QString proprio = CodicePaese(indicativoPaese);
        // An empty own code matches nothing: the prefix is then always dialled.
        estero = proprio.isEmpty() || CodicePaese(prefissoInternazionale) != proprio;
        // The prefix is dialled as stored, not in its reduced form: "001" with "212" and "555"
        // gives "001,212,555".
        if (estero)
            risultato += prefissoInternazionale + pausa;
    }
    if (!Italiano::Trim(prefissoLocale).isEmpty())
        risultato += prefissoLocale + pausa;
    else if (!estero)
        risultato += indicativoLocalita + pausa;   // the own area code belongs to numbers of the own country only
    return risultato + numero;
}

QString CNumeroFax::NumeroEsteso(bool blnConPause) const
{
    ObjDocumento* documento = Container_ObjDocumento();
    const std::shared_ptr<MotoreDocumenti> motore = documento ? MotoreDi(*documento) : nullptr;
    QString paese;
    QString localita;
    if (!motore || !motore->IndicativiFax(paese, localita)) {
        ErrorReport::Segnala(QStringLiteral("CNumeroFax"), QStringLiteral("NumeroEsteso"),
                             QStringLiteral("Impostazioni fax non raggiungibili"));
        return QString();
    }
    return Componi(m_prefissoInternazionale, m_prefissoLocale, m_numero, paese, localita, blnConPause);
}
