#pragma once

// ".evl" fax documents for the tests of the fax roads: the version 1.0.4 sample with its id and some of its tag
// lines changed, and no sending window (the sample's has passed).

#include "common/Cp1252.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <utility>

class EvlFax {
public:
    // Each pair: a tag with its value in the sample, and the new value ("[NumeroFax]=1234567", "555").
    static QByteArray Documento(const QString& id, const QList<std::pair<QString, QString>>& valori)
    {
        QFile modello(QStringLiteral(VELMORA_TESTDATA "/evl/fax_1.0.4.evl"));
        if (!modello.open(QIODevice::ReadOnly))
            return {};
        QString testo = Cp1252::decode(modello.readAll());
        testo.replace(QStringLiteral("[IDDocumento]=FAX104"), QStringLiteral("[IDDocumento]=") + id)
            .replace(QStringLiteral("[OraRichiestaInizioInvioFax]=8:30"), QStringLiteral("[OraRichiestaInizioInvioFax]="))
            .replace(QStringLiteral("[OraRichiestaFineInvioFax]=18.00"), QStringLiteral("[OraRichiestaFineInvioFax]="));
        for (const auto& [riga, valore] : valori)
            testo.replace(riga, riga.left(riga.indexOf(QLatin1Char('=')) + 1) + valore);
        return Cp1252::encode(testo);
    }

    // One fax to that number, with no cover page or receipt printer.
    static QByteArray Documento(const QString& id, const QString& numero)
    {
        return Documento(id, {{QStringLiteral("[NumeroFax]=1234567"), numero},
                              {QStringLiteral("[InviaFrontespizioFax]=S"), QStringLiteral("N")},
                              {QStringLiteral("[NomeStampanteCedolinoFax]=Cedolini"), QString()}});
    }
};
