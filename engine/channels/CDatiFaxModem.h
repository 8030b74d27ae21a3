#pragma once

#include "common/VbDate.h"
#include "engine/document/CContainer.h"
#include "engine/document/CNumeroFax.h"
#include "engine/document/EnumerazioniFax.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class MotoreFax;
class ObjDocumento;
class ObjFaxModem;
class PrintControl;

// The fax data of one document.
class CDatiFaxModem {
public:
    CDatiFaxModem() = default;

    qint32 ClasseTrasmissione() const { return m_classeTrasmissione; }
    QString NomeStampanteCedolino() const { return m_nomeStampanteCedolino; }
    QString FileRapportoTrasmissione() const;
    // The blocking send through the fax modem: True only when every page went out and the completed outcome ran.
    bool InviaFaxModem(const QString& NumeroFaxDestinatario = QString());
    QString LinguaFrontespizio() const { return m_linguaFrontespizio; }
    qint32 PagineInviate() const { return m_pagineInviate; }
    void setTentativiInvio(quint8 valore) { m_tentativiInvio = valore; }
    quint8 TentativiInvio() const { return m_tentativiInvio; }
    // The receipt of the document in that model on that printer (empty: the document's receipt printer, then the
    // settings'); the paper copy of every page (empty: the settings' printer of sent or rejected faxes). True
    // when printed without a print-control error.
    bool StampaCedolino(enmTipoCedolinoFax TipoCedolino, const QString& Stampante_DeviceName = QString());
    bool StampaCopiaCartacea(const QString& Stampante_DeviceName = QString());
    QString SocietaDestinatario() const { return m_societaDestinatario; }
    QString NomeDestinatario() const { return m_nomeDestinatario; }
    VbDate ProssimoTentativoInvio() const { return m_prossimoTentativoInvio; }
    QString Mittente() const { return m_mittente; }
    QString OraRichiestaInizioInvio() const { return m_oraRichiestaInizioInvio; }
    QString NotaFrontespizio(qint16 Index) const;
    QString OraRichiestaFineInvio() const { return m_oraRichiestaFineInvio; }
    QString Oggetto() const { return m_oggetto; }
    CNumeroFax* NumeroFax();
    qint32 DurataTrasmissione() const;
    VbDate OraFineTrasmissione() const { return m_oraFineTrasmissione; }
    VbDate OraInizioTrasmissione() const { return m_oraInizioTrasmissione; }
    bool InviaFrontespizio() const { return m_inviaFrontespizio; }
    QString IndirizzoEmail() const { return m_indirizzoEmail; }
    ObjDocumento* Container_ObjDocumento() const;

    // "hh.nn" from a text that reads as a time of day; nullopt when it does not.
    static std::optional<QString> OraFinestra(const QString& testo);

private:
    friend class ObjDocumento;
    friend class ColListaDocumenti;
    friend class TestataFileDocumento;
    friend class CampiCanali;
    friend class ProvaCanali;   // tests
    friend class MotoreImportazioneVelmora;
    friend class SelezioneDocumento;
    friend class ManutenzioneCodeVelmora;
    friend class CProprietaFax;
    friend class ColFaxInTrasm;
    friend class ColFaxInConferma;
    friend class ColListaFax;
    friend class TurnoFaxVelmora;
    friend class StradaFax;
    friend class ProvaDatiFax;   // test access (engine/channels/testsupport)

    void setNomeStampanteCedolino(const QString& valore) { m_nomeStampanteCedolino = valore; }
    void setNotaFrontespizio(qint16 Index, const QString& valore);
    bool StampareCedolino() const { return m_stampareCedolino; }
    void setStampareCedolino(bool valore) { m_stampareCedolino = valore; }
    void setSocietaDestinatario(const QString& valore) { m_societaDestinatario = valore; }
    void setNomeDestinatario(const QString& valore) { m_nomeDestinatario = valore; }
    void setOraRichiestaInizioInvio(const QString& valore);
    void setOraRichiestaFineInvio(const QString& valore);
    void setMittente(const QString& valore) { m_mittente = valore; }
    void setOggetto(const QString& valore) { m_oggetto = valore; }
    void setInviaFrontespizio(bool valore) { m_inviaFrontespizio = valore; }
    void setIndirizzoEmail(const QString& valore) { m_indirizzoEmail = valore; }
    bool MarcatoPerCedolinoPeriodico() const { return m_marcatoPerCedolinoPeriodico; }
    void setMarcatoPerCedolinoPeriodico(bool valore) { m_marcatoPerCedolinoPeriodico = valore; }
    bool MarcatoPerCedolino() const { return m_marcatoPerCedolino; }
    void setMarcatoPerCedolino(bool valore) { m_marcatoPerCedolino = valore; }
    bool MarcatoPerStampa() const { return m_marcatoPerStampa; }
    void setMarcatoPerStampa(bool valore) { m_marcatoPerStampa = valore; }
    void setPagineInviate(qint32 valore);
    void setOraInizioTrasmissione(const VbDate& valore) { m_oraInizioTrasmissione = valore; }
    void setOraFineTrasmissione(const VbDate& valore) { m_oraFineTrasmissione = valore; }
    // Also chooses the class of that attempt: the modem's own when none is set yet, then Class 1 and Class 2.0
    // by turns on a modem that has both.
    void setProssimoTentativoInvio(const VbDate& valore);
    void setContainer_ObjDocumento(ObjDocumento* documento);

    static void ControllaIndice(qint16 Index);
    // The receipt text (13 lines, then with the cover notes 11 more) and its printing; the height below it.
    QStringList RigheCedolino(bool conAggiuntivi);
    qint16 StampaDatiCedolino(PrintControl& objectStampante);
    qint16 StampaDatiCedolinoConAggiuntivi(PrintControl& objectStampante);
    // The fax face of the owning document's engine; nullptr without one.
    std::shared_ptr<MotoreFax> Motore() const;

    // The blocking send once the engine was found free; its poll loop up to the outcome, True for a completed
    // fax; the outcome of a call the modem has left.
    bool InviaFaxModemOccupato(MotoreFax& motore, ObjDocumento& documento, const QString& NumeroFaxDestinatario);
    bool AttesaFineInvio(MotoreFax& motore);
    bool EsitoInvio(MotoreFax& motore, const ObjFaxModem& modem);

    std::shared_ptr<CContainer> m_container;
    std::unique_ptr<CNumeroFax> m_numeroFax;
    QString m_nomeDestinatario;
    QString m_societaDestinatario;
    QString m_oggetto;
    QString m_mittente;
    bool m_inviaFrontespizio = false;
    QString m_linguaFrontespizio;
    QString m_oraRichiestaInizioInvio;
    QString m_oraRichiestaFineInvio;
    VbDate m_oraInizioTrasmissione;
    VbDate m_oraFineTrasmissione;
    std::array<QString, 10> m_notaFrontespizio;
    quint8 m_tentativiInvio = 0;
    bool m_stampareCedolino = false;
    VbDate m_prossimoTentativoInvio;
    bool m_marcatoPerCedolinoPeriodico = false;
    bool m_marcatoPerCedolino = false;
    bool m_marcatoPerStampa = false;
    qint32 m_pagineInviate = 0;
    QString m_indirizzoEmail;
    QString m_nomeStampanteCedolino;
    qint32 m_classeTrasmissione = 0;

    // The blocking send's watch, cleared at each send, and the pause between its polls (tests give their own).
    qint16 m_intUltimoDeviceState = 0;
    qint16 m_intUltimoPageCompleted = 0;
    qint32 m_lngUltimoCurrentStatus = 0;
    quint8 m_bytCicliTrascorsiFax = 0;
    bool m_blnFaxBloccato = false;
    bool m_blnAnnullaFaxModem = false;
    std::function<void(qint32)> m_attesa;
};
