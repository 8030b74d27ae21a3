#pragma once

#include "components/printerstatus/ContestoLettura.h"
#include "components/printerstatus/ObjStatusStampante.h"
#include "platform/system/testsupport/ProvaSondaHost.h"
#include "platform/system/testsupport/RisolutoreDiProva.h"

// Test access: records made from given fields, and the reading context of the tests, whose resolver knows
// only "localhost" so that no made-up name reaches a DNS server.
class ProvaStatusStampante {
public:
    static ObjStatusStampante Record(CampiStampante campi) { return ObjStatusStampante(std::move(campi)); }

    static ContestoLettura Contesto(bool senzaIcmp = false, const QString& nomeStampantePdf = {})
    {
        ContestoLettura contesto;
        contesto.stampanti = StampantiInstallate(nomeStampantePdf);
        contesto.risolutore = std::make_shared<const RisolutoreDiProva>(
            QMap<QString, QString>{{QStringLiteral("localhost"), QStringLiteral("127.0.0.1")}});
        if (senzaIcmp)
            contesto.sonda = ProvaSondaHost::SenzaIcmp();
        return contesto;
    }
};
