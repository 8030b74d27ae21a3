#pragma once

// ".evl" fax documents for the tests of the fax roads.

#include "common/Cp1252.h"

#include <QByteArray>
#include <QFile>
#include <QString>

class EvlFax {
public:
    // One fax document of version 1.0.4 to that number, with no cover page, sending window or receipt printer.
    static QByteArray Documento(const QString& id, const QString& numero)
    {
        QFile modello(QStringLiteral(VELMORA_TESTDATA "/evl/fax_1.0.4.evl"));
        if (!modello.open(QIODevice::ReadOnly))
            return {};
        QString testo = Cp1252::decode(modello.readAll());
        testo.replace(QStringLiteral("[IDDocumento]=FAX104"), QStringLiteral("[IDDocumento]=") + id)
            .replace(QStringLiteral("[NumeroFax]=1234567"), QStringLiteral("[NumeroFax]=") + numero)
            .replace(QStringLiteral("[InviaFrontespizioFax]=S"), QStringLiteral("[InviaFrontespizioFax]=N"))
            .replace(QStringLiteral("[OraRichiestaInizioInvioFax]=8:30"), QStringLiteral("[OraRichiestaInizioInvioFax]="))
            .replace(QStringLiteral("[OraRichiestaFineInvioFax]=18.00"), QStringLiteral("[OraRichiestaFineInvioFax]="))
            .replace(QStringLiteral("[NomeStampanteCedolinoFax]=Cedolini"), QStringLiteral("[NomeStampanteCedolinoFax]="));
        return Cp1252::encode(testo);
    }
};
