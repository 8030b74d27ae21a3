#pragma once

#include "common/testsupport/CartellaTemporanea.h"
#include "components/faxmodem/TelvinoAppFaxModem.h"
#include "components/faxmodem/TelvinoFaxModem.h"
#include "platform/fax/CandidatiSeriali.h"
#include "platform/fax/PortaSeriale.h"
#include "platform/fax/testsupport/ModemT31.h"
#include "platform/fax/testsupport/PagineProva.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

// A fax-modem object on an emulated Class 1 modem that receives into a file of the test's folder, with two page
// images ready to send.
class ProvaFaxModem : public ::testing::Test {
protected:
    ProvaFaxModem()
    {
        PortaSeriale::ImpostaCartellaBlocchi(cartella.path());
        CandidatiSeriali::Imposta({modem.Dispositivo()});
        for (int i = 1; i <= 2; ++i) {
            sorgenti += (i > 1 ? QStringLiteral("+") : QString()) + cartella.file(QStringLiteral("p%1.tif").arg(i));
            PagineProva::Scrivi(cartella.file(QStringLiteral("p%1.tif").arg(i)), i);
        }
        app.Reset();
        fax = app.FaxModem();
        fax->FaxModemFinder().AutoDetect();
    }
    ~ProvaFaxModem() override { CandidatiSeriali::Imposta({}); }

    // The job as the engine sets it, up to the send.
    void prepara(const QString& numero)
    {
        QString fmf = cartella.file(QStringLiteral("FMJFileFax.fmf"));
        fax->setDeviceClass(1);
        fax->setFaxNumber(numero);
        fax->ImportFiles(fmf, sorgenti);
        fax->setFaxFiles(fmf);
        fax->setDeviceInit(QStringLiteral("ATS7=20"));
        fax->setDeviceReset(QStringLiteral("ATZ"));
    }

    // Polls the properties without handling events, as a caller that waits for the fax does.
    void attendiFine(const std::function<void()>& aOgniGiro = {})
    {
        using namespace std::chrono;
        const auto limite = steady_clock::now() + seconds(60);
        while (steady_clock::now() < limite && (fax->DeviceState() == 2 || fax->LastEventType() != 6)) {
            if (aOgniGiro)
                aOgniGiro();
            std::this_thread::sleep_for(milliseconds(50));
        }
    }

    CartellaTemporanea cartella;
    ModemT31 modem {cartella.file(QStringLiteral("ricevuto.tif"))};
    QString sorgenti;
    TelvinoAppFaxModem app;
    TelvinoFaxModem* fax = nullptr;
};
