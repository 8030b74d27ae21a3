#pragma once

#include "platform/dialup/ImpostazioniPpp.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class CollegamentoPpp;
class FDialup;
class objTimer;

// The dial-up component: lists and keeps the pppd entries, dials one through pppd with a user name and a
// password, hangs up, and follows the dial every 100 ms, raising ConnectionProgress when the state or the error
// changes. Only the pppd that this object started is ever hung up. Its window watches it; the members that
// show a window are the windows' own (windows/ObjRasFinestre.cpp).
class ObjRas : public QObject {
    Q_OBJECT
public:
    explicit ObjRas(QObject* parent = nullptr);  // the settings of the "Dialvo" section
    explicit ObjRas(ImpostazioniPpp impostazioni, QObject* parent = nullptr);
    ~ObjRas() override;

    void HagupRasEntry();
    QString EntryNameUsed() const { return m_entryNameUsed; }
    qint32 ConnectionStateCode() const { return m_connectionStateCode; }
    QString ConnectionStateDescription() const { return m_connectionStateDescription; }
    qint32 ConnectionErrorCode() const { return m_connectionErrorCode; }
    QString ConnectionErrorDescription() const { return m_connectionErrorDescription; }
    // Create and edit ask the operator through the entry template dialog (windows).
    bool CreateRasEntry();
    bool RenameRasEntry(const QString& EntryRasName, const QString& NewEntryRasName);
    bool CheckRasEntry(const QString& EntryRasName) const;
    // True once the dial has started, False for a name that is not an entry; a dial that cannot start raises
    // 0x80040000 + the code with the source "Connections AddConnection Failed".
    bool DialEntry(const QString& EntryRasName, const QString& EntryUserName, const QString& EntryUserPassword);
    bool EditRasEntry(const QString& EntryRasName);
    bool DeleteRasEntry(const QString& EntryRasName);
    QString EnumRasEntries() const;
    QString Versione() const;
    FDialup* VisualizzaFinestraConnessione();

    // What the window's status panels show: the state and the error of the last reading, "" before any.
    QString TestoStatoConnessione() const { return m_testoStato; }
    QString TestoErroreConnessione() const { return m_testoErrore; }

    // Our link's interface and IPv4 address, "" when there is none.
    QString InterfacciaCollegamento() const;
    QString IndirizzoCollegamento() const;

signals:
    void ConnectionProgress(qint32 ConnectionStateCode, const QString& ConnectionStateDescription,
                            qint32 ConnectionErrorCode, const QString& ConnectionErrorDescription,
                            bool& AbortConnection);
    // Each reading of the dial's state, as the window's status panels show it.
    void StatoConnessioneLetto(const QString& stato, const QString& errore);

private:
    void tmrGetConnStatus_TimerEvent();
    void ImpostaDescrizioneStato(qint32 stato);
    void ImpostaErrore(qint32 codice);
    FDialup* finestra();

    ImpostazioniPpp m_impostazioni;
    std::unique_ptr<objTimer> m_tmrGetConnStatus;
    std::unique_ptr<CollegamentoPpp> m_collegamento;  // the dial, our pppd: the connection handle
    QPointer<QObject> m_finestra;
    QString m_testoStato;
    QString m_testoErrore;
    QString m_entryNameUsed;
    qint32 m_connectionStateCode = 0;
    QString m_connectionStateDescription;
    qint32 m_connectionErrorCode = 0;
    QString m_connectionErrorDescription;
    qint32 m_ultimoStatoGenerato = 0;
    qint32 m_ultimoErroreGenerato = 0;
};
