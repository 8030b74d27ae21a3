#pragma once

#include <QString>
#include <QtGlobal>

enum enmStampaCedolinoFax : qint32 {
    vlscfMai = 0,
    vlscfSempre = 1,
    vlscfSoloInidicati = 2,
};

enum enmCopiaCartaceaFax : qint32 {
    vlcfNonStampare = 0,
    vlcfSeInviato = 1,
    vlcfSeRespinto = 2,
    vlcfSempre = 3,
};

// The fax service settings, as far as the document model, the cycle's guards and the queue maintenance read
// them, with their defaults. The other settings, their checks and the receipt routines come with the fax
// service.
class CProprietaFax {
public:
    CProprietaFax() = default;

    QString IndicativoPaese() const { return m_indicativoPaese; }
    void setIndicativoPaese(const QString& valore) { m_indicativoPaese = valore; }
    QString IndicativoLocalita() const { return m_indicativoLocalita; }
    void setIndicativoLocalita(const QString& valore) { m_indicativoLocalita = valore; }

    bool ServizioFaxModemAbilitato() const { return m_servizioFaxModemAbilitato; }
    void setServizioFaxModemAbilitato(bool valore) { m_servizioFaxModemAbilitato = valore; }
    bool ServizioFaxModemAttivo() const { return m_servizioFaxModemAttivo; }
    void setServizioFaxModemAttivo(bool valore) { m_servizioFaxModemAttivo = valore; }
    enmStampaCedolinoFax StampaCedolinoFax() const { return m_stampaCedolinoFax; }
    void setStampaCedolinoFax(enmStampaCedolinoFax valore) { m_stampaCedolinoFax = valore; }
    enmCopiaCartaceaFax CopiaCartaceaFax() const { return m_copiaCartaceaFax; }
    void setCopiaCartaceaFax(enmCopiaCartaceaFax valore) { m_copiaCartaceaFax = valore; }
    bool StampaCedolinoPeriodico() const { return m_stampaCedolinoPeriodico; }
    void setStampaCedolinoPeriodico(bool valore) { m_stampaCedolinoPeriodico = valore; }
    // Days; a negative value is stored as 0.
    qint16 TempoEliminazioneFaxInviati() const { return m_tempoEliminazioneFaxInviati; }
    void setTempoEliminazioneFaxInviati(qint16 valore) { m_tempoEliminazioneFaxInviati = valore < 0 ? 0 : valore; }
    qint16 TempoEliminazioneFaxRespinti() const { return m_tempoEliminazioneFaxRespinti; }
    void setTempoEliminazioneFaxRespinti(qint16 valore) { m_tempoEliminazioneFaxRespinti = valore < 0 ? 0 : valore; }

private:
    QString m_indicativoPaese;
    QString m_indicativoLocalita;
    bool m_servizioFaxModemAbilitato = false;
    bool m_servizioFaxModemAttivo = true;
    enmStampaCedolinoFax m_stampaCedolinoFax = vlscfMai;
    enmCopiaCartaceaFax m_copiaCartaceaFax = vlcfNonStampare;
    bool m_stampaCedolinoPeriodico = false;
    qint16 m_tempoEliminazioneFaxInviati = 0;
    qint16 m_tempoEliminazioneFaxRespinti = 0;
};
