#pragma once

#include "common/VbDate.h"
#include "engine/document/EnumVelmora.h"
#include "engine/document/EnumerazioniFax.h"
#include "engine/document/EnumerazioniPagina.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class ObjFaxModem;
class MotoreCode;
class ObjVelmora;

// The fax service settings. The engine creates one at its start and links it; the client pushes its settings
// into it; the cycle, the fax routines, the summary, the outcome reader and the receipts read it. The live
// properties read the engine's fax-modem component at the moment of the call.
class CProprietaFax {
public:
    CProprietaFax() = default;

    // ---- public interface ----
    enmObjVelmoraError ErroreVelmora() const { return m_enmErroreVelmora; }
    // The periodic receipt on that printer (empty: NomeStampanteCedolinoPeriodico); with IgnoraMarcatura every
    // fax of the list; Copie copies in the one job. True when printed or nothing was due.
    bool StampaCedoliniPeriodico(const QString& Stampante_DeviceName = QString(), bool IgnoraMarcatura = false,
                                 int Copie = 1);
    QString NomeStampanteFaxInviati() const { return m_nomeStampanteFaxInviati; }
    void setNomeStampanteFaxInviati(const QString& valore) { m_nomeStampanteFaxInviati = valore; }
    QString NomeStampanteFaxRespinti() const { return m_nomeStampanteFaxRespinti; }
    void setNomeStampanteFaxRespinti(const QString& valore) { m_nomeStampanteFaxRespinti = valore; }
    enmStampaCedolinoFax StampaCedolinoFax() const { return m_stampaCedolinoFax; }
    void setStampaCedolinoFax(enmStampaCedolinoFax valore) { m_stampaCedolinoFax = valore; }
    bool StampaCedolinoPeriodico() const { return m_stampaCedolinoPeriodico; }
    void setStampaCedolinoPeriodico(bool valore) { m_stampaCedolinoPeriodico = valore; }
    // Days; a negative value is stored as 0.
    qint16 TempoEliminazioneFaxInviati() const { return m_tempoEliminazioneFaxInviati; }
    void setTempoEliminazioneFaxInviati(qint16 valore) { m_tempoEliminazioneFaxInviati = valore < 0 ? qint16(0) : valore; }
    qint16 TempoEliminazioneFaxRespinti() const { return m_tempoEliminazioneFaxRespinti; }
    void setTempoEliminazioneFaxRespinti(qint16 valore) { m_tempoEliminazioneFaxRespinti = valore < 0 ? qint16(0) : valore; }
    QString NomeStampanteCedolinoFax() const { return m_nomeStampanteCedolinoFax; }
    void setNomeStampanteCedolinoFax(const QString& valore) { m_nomeStampanteCedolinoFax = valore; }
    QString NomeStampanteCedolinoPeriodico() const { return m_nomeStampanteCedolinoPeriodico; }
    void setNomeStampanteCedolinoPeriodico(const QString& valore) { m_nomeStampanteCedolinoPeriodico = valore; }
    QString DeviceReset() const { return m_deviceReset; }
    void setDeviceReset(const QString& valore) { m_deviceReset = valore; }
    QString DeviceInit() const { return m_deviceInit; }
    void setDeviceInit(const QString& valore) { m_deviceInit = valore; }
    QString PercorsoPubblicazioneRiepilogo() const { return m_percorsoPubblicazioneRiepilogo; }
    // "" is stored as it is; otherwise one trailing "/" or "\" is cut and the folder must exist, else error 76
    // "Impossibile trovare il percorso" and the old value stays.
    void setPercorsoPubblicazioneRiepilogo(const QString& valore);
    quint8 NumeroTentativi() const { return m_numeroTentativi; }
    void setNumeroTentativi(quint8 valore) { m_numeroTentativi = valore == 0 ? quint8(1) : valore; }
    quint8 IntervalloTentativi() const { return m_intervalloTentativi; }
    void setIntervalloTentativi(quint8 valore) { m_intervalloTentativi = valore < 3 ? quint8(3) : valore; }
    bool ServizioFaxModemAbilitato() const { return m_servizioFaxModemAbilitato; }
    void setServizioFaxModemAbilitato(bool valore) { m_servizioFaxModemAbilitato = valore; }
    bool ServizioFaxModemAttivo() const { return m_servizioFaxModemAttivo; }
    // Switching the service off records 201 (ovl_ServizioFaxModemSospeso) once per change.
    void setServizioFaxModemAttivo(bool valore);
    QString AccessoLineaUrbana() const { return m_accessoLineaUrbana; }
    void setAccessoLineaUrbana(const QString& valore) { m_accessoLineaUrbana = valore; }
    QString AccessoLineaInterurbana() const { return m_accessoLineaInterurbana; }
    void setAccessoLineaInterurbana(const QString& valore) { m_accessoLineaInterurbana = valore; }
    enmImageFormat FormatoImmagini() const { return m_formatoImmagini; }
    void setFormatoImmagini(enmImageFormat valore) { m_formatoImmagini = valore; }
    QString IndicativoPaese() const { return m_indicativoPaese; }
    void setIndicativoPaese(const QString& valore) { m_indicativoPaese = valore; }
    QString IndicativoLocalita() const { return m_indicativoLocalita; }
    void setIndicativoLocalita(const QString& valore) { m_indicativoLocalita = valore; }
    bool CreaSoloImmagini() const { return m_creaSoloImmagini; }
    void setCreaSoloImmagini(bool valore) { m_creaSoloImmagini = valore; }
    qint32 IntervalloCedolinoPeriodico() const { return m_intervalloCedolinoPeriodico; }
    // A set outside 1 to 16777215 is stored as noon.
    void setIntervalloCedolinoPeriodico(qint32 valore);
    enmCopiaCartaceaFax CopiaCartaceaFax() const { return m_copiaCartaceaFax; }
    void setCopiaCartaceaFax(enmCopiaCartaceaFax valore) { m_copiaCartaceaFax = valore; }
    enmTipoCedolinoFax TipoCedolinoFax() const { return m_tipoCedolinoFax; }
    void setTipoCedolinoFax(enmTipoCedolinoFax valore) { m_tipoCedolinoFax = valore; }

    // Live, from the fax-modem component; 0, "" or False without it.
    qint32 Class() const;
    QString DeviceState() const;
    qint32 ErrorCode() const;
    QString ErrorDesc() const;
    QString CurrentStatus() const;
    QString CurrentStatusDesc() const;
    qint32 ConnectSpeed() const;
    bool ServizioFaxDisponibile() const;

private:
    friend class ObjVelmora;
    friend class ColListaFax;
    friend class ColFaxInConferma;
    friend class CDatiFaxModem;
    friend class LavoriFaxPeriodiciVelmora;
    friend class TurnoFaxVelmora;
    friend class StradaFax;
    friend class ProvaProprietaFax;   // test access (engine/queues/testsupport)

    // Stores the code and has the engine raise ObjVelmoraError with it when it is not 0; every store reports.
    void setErroreVelmora(enmObjVelmoraError valore);
    void setContainer_ObjVelmora(std::weak_ptr<MotoreCode> legame) { m_motore = std::move(legame); }
    std::shared_ptr<MotoreCode> Motore() const { return m_motore.lock(); }

    // The line-access code for a number with these prefixes, followed by the dial pause ",".
    QString AccessoLinea(const QString& strPrefissoInternazionale, const QString& strPrefissoLocale) const;

    // The batches of the cycle's receipt turn: the receipts and the paper copies still due; a fax whose print
    // failed stays marked.
    void StampaCedoliniFax();
    void StampaCopieCartaceeFax();
    // When the next periodic receipt is due, given the last one.
    VbDate CalcolaOraCedolinoPeriodico(const VbDate& UltimaOraStampa) const;

    // The engine's fax modem; nullptr without an engine or a component.
    ObjFaxModem* FaxModem() const;

    std::weak_ptr<MotoreCode> m_motore;
    bool m_servizioFaxModemAbilitato = false;
    bool m_servizioFaxModemAttivo = true;
    bool m_creaSoloImmagini = false;
    enmImageFormat m_formatoImmagini = vlifAutoImageFormat;
    QString m_deviceInit;
    QString m_deviceReset;
    quint8 m_numeroTentativi = 3;
    quint8 m_intervalloTentativi = 3;
    QString m_accessoLineaUrbana;
    QString m_accessoLineaInterurbana;
    QString m_indicativoPaese;
    QString m_indicativoLocalita;
    qint16 m_tempoEliminazioneFaxInviati = 0;
    qint16 m_tempoEliminazioneFaxRespinti = 0;
    enmStampaCedolinoFax m_stampaCedolinoFax = vlscfMai;
    enmTipoCedolinoFax m_tipoCedolinoFax = vltcfSoloTesto;
    QString m_nomeStampanteCedolinoFax;
    enmCopiaCartaceaFax m_copiaCartaceaFax = vlcfNonStampare;
    QString m_nomeStampanteFaxInviati;
    QString m_nomeStampanteFaxRespinti;
    bool m_stampaCedolinoPeriodico = false;
    qint32 m_intervalloCedolinoPeriodico = 0;
    QString m_nomeStampanteCedolinoPeriodico;
    QString m_percorsoPubblicazioneRiepilogo;
    enmObjVelmoraError m_enmErroreVelmora = ovl_NessunErrore;
};
