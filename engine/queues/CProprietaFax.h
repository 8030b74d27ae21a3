#pragma once

#include <QString>

// The fax service settings, as far as the document model reads them: the engine's own country and area code.
// The other settings, their checks and the receipt routines come with the fax service.
class CProprietaFax {
public:
    CProprietaFax() = default;

    QString IndicativoPaese() const { return m_indicativoPaese; }
    void setIndicativoPaese(const QString& valore) { m_indicativoPaese = valore; }
    QString IndicativoLocalita() const { return m_indicativoLocalita; }
    void setIndicativoLocalita(const QString& valore) { m_indicativoLocalita = valore; }

private:
    QString m_indicativoPaese;
    QString m_indicativoLocalita;
};
