#pragma once

#include "components/printerstatus/CampiStampante.h"
#include "components/printerstatus/ContestoLettura.h"
#include "components/printerstatus/Recapito.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class objTimer;
class ObjStatusStampante;

// The printer status poller: at each tick it reads the printer named next (on a worker thread), hands the
// record to its client in StampanteControllata and names the printer that follows. The first tick comes 10 s
// after StartCheck, each further one 1.5 s after the end of the one before.
class ObjStatusPrinter : public QObject {
    Q_OBJECT
public:
    explicit ObjStatusPrinter(ContestoLettura contesto = {}, QObject* parent = nullptr);
    ~ObjStatusPrinter() override;

    QString NextDeviceNameToCheck() const { return m_nextDeviceNameToCheck; }
    void setNextDeviceNameToCheck(const QString& valore) { m_nextDeviceNameToCheck = valore; }
    // The PDF printer of our own among the printers read from the next tick on.
    void setNomeStampantePdf(const QString& nome) { m_contesto.stampanti = StampantiInstallate(nome); }
    const ContestoLettura& Contesto() const { return m_contesto; }
    QString Versione() const;
    void StartCheck();
    void StopCheck();

signals:
    // The record lives until the event returns: connect directly and copy what is to be kept.
    void StampanteControllata(ObjStatusStampante* ObjectStatusStampante);

private:
    friend class ProvaStatusPrinter;

    // What a tick's worker brings back: the reading (none for an empty name) and the printer list after it.
    struct Giro {
        QString nome;
        bool letta = false;
        CampiStampante lettura;
        QStringList stampanti;
        QString errore;   // of a reading that failed, reported on the owner's thread
    };

    QStringList Stampanti() const;
    void ObjectTimer_TimerEvent();
    void FineGiro(const Giro& giro);

    ContestoLettura m_contesto;
    QString m_nextDeviceNameToCheck;
    bool m_controlloAttivo = false;
    bool m_giroInCorso = false;
    std::unique_ptr<objTimer> m_objectTimer;
    Recapito m_recapito;
};
