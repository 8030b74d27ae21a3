/*
 * Plays the fax-modem component in tests without a device: one object is the application, the
 * modem and the finder at once, so a value set by a test shows through whichever interface the
 * engine uses. The public fields back the getters and setters with no checks between them, while
 * sending, cancelling and importing only leave a trace in azioni. The callbacks let a test change
 * those fields in the middle of an engine call.
 */
#pragma once

#include "components/faxmodem/ObjAppFaxModem.h"
#include "components/faxmodem/ObjFaxModem.h"
#include "components/faxmodem/ObjFaxModemFinder.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>

// A fax-modem component whose device values the test sets. The job's members are recorded in azioni
// ("SendFax", "CancelFax", "ImportFiles <file> <sources>"); allInvio and allAnnullo, when set, run at the send
// and at each cancel; the log's save appends the lines of registro to the file.
class FaxModemDiProva final : public ObjAppFaxModem, public ObjFaxModem, public ObjFaxModemFinder {
public:
    // AutoDetect does nothing, so the finder reports just what is set here; with the defaults it
    // counts no devices.
    qint32 classe = 0, class1 = 0, class2 = 0, class20 = 0;
    qint16 dispositivi = 0, pagine = 0, pagineInviate = 0;
    qint32 statoDevice = 1, stato = 0, codiceErrore = 0, inizio = 0, fine = 0;
    QString descrizioneStato, descrizioneErrore;
    qint32 deviceClass = 0;
    QString deviceInit, deviceReset, faxFiles, faxNumber;
    QStringList azioni, registro;
    std::function<void()> allInvio, allAnnullo;

    // Fields, recorded actions and callbacks stay as they are, so what a test prepared still holds
    // after the engine resets the component.
    void Reset() override {}
    QString Versione() const override { return QStringLiteral("01.00.00"); }
    // The pointer is to this same object, which stays owned by whoever holds the component, so it
    // must not be deleted or kept longer than that.
    ObjFaxModem* FaxModem() override { return this; }

    ObjFaxModemFinder& FaxModemFinder() override { return *this; }
    qint32 DeviceState() const override { return statoDevice; }
    qint32 CurrentStatus() const override { return stato; }
    QString CurrentStatusDesc() const override { return descrizioneStato; }
    qint32 ErrorCode() const override { return codiceErrore; }
    QString ErrorDesc() const override { return descrizioneErrore; }
    qint32 ConnectSpeed() const override { return 0; }
    qint16 Pages() const override { return pagine; }
    qint16 PagesCompleted() const override { return pagineInviate; }
    qint32 StartTime() const override { return inizio; }
    qint32 EndTime() const override { return fine; }

    qint32 DeviceClass() const override { return deviceClass; }
    void setDeviceClass(qint32 v) override { deviceClass = v; }
    QString DeviceInit() const override { return deviceInit; }
    void setDeviceInit(const QString& v) override { deviceInit = v; }
    QString DeviceReset() const override { return deviceReset; }
    void setDeviceReset(const QString& v) override { deviceReset = v; }
    QString FaxFiles() const override { return faxFiles; }
    void setFaxFiles(const QString& v) override { faxFiles = v; }
    QString FaxNumber() const override { return faxNumber; }
    void setFaxNumber(const QString& v) override { faxNumber = v; }

    void SendFax() override
    {
        // Recorded before the callback runs, so allInvio already finds its "SendFax" in azioni.
        azioni << QStringLiteral("SendFax");
        if (allInvio)
            allInvio();
    }
    void CancelFax() override
    {
        azioni << QStringLiteral("CancelFax");
        if (allAnnullo)
            allAnnullo();
    }
    void ImportFiles(QString& fmf, QString& sorgenti) override
    {
        // The two-text form of arg fills both markers in one pass, so a '%1' inside a file name is
        // left as it is.
        azioni << QStringLiteral("ImportFiles %1 %2").arg(fmf, sorgenti);
    }
    void SaveLogFile(const QString& cartella, const QString& nome) override
    {
        QFile file(QDir(cartella).filePath(nome));
        // Appending keeps what an earlier save wrote. An empty registro still adds one blank line,
        // and a file that does not open is passed over without an error.
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write((registro.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }

    void AutoDetect() override {}
    QString Errore() const override { return {}; }
    QString DeviceDesc() const override { return {}; }
    qint32 ClasseSeleziota() const override { return classe; }
    qint32 Class1() const override { return class1; }
    qint32 Class2() const override { return class2; }
    qint32 Class20() const override { return class20; }
    qint16 DeviceCount() const override { return dispositivi; }
};
