#pragma once

#include "engine/document/CContainer.h"

#include <QString>
#include <memory>

class ObjDocumento;

// The fax number of one fax document: international prefix, local prefix and number, as the import gave them.
class CNumeroFax {
public:
    CNumeroFax() = default;

    ObjDocumento* Container_ObjDocumento() const;
    QString NumeroEsteso(bool blnConPause = false) const;
    QString Numero() const { return m_numero; }
    QString PrefissoLocale() const { return m_prefissoLocale; }
    QString PrefissoInternazionale() const { return m_prefissoInternazionale; }

    // The dial string from the three parts and the engine's own country and area codes.
    static QString Componi(const QString& prefissoInternazionale, const QString& prefissoLocale,
                           const QString& numero, const QString& indicativoPaese,
                           const QString& indicativoLocalita, bool conPause);

private:
    friend class CDatiFaxModem;
    friend class CampiCanali;

    void setContainer_ObjDocumento(ObjDocumento* documento);
    void setNumero(const QString& valore) { m_numero = valore; }
    void setPrefissoLocale(const QString& valore) { m_prefissoLocale = valore; }
    void setPrefissoInternazionale(const QString& valore) { m_prefissoInternazionale = valore; }

    std::shared_ptr<CContainer> m_container;
    QString m_prefissoInternazionale;
    QString m_prefissoLocale;
    QString m_numero;
};
