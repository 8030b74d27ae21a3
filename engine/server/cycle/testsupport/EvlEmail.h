#pragma once

// ".evl" e-mail documents for the tests of the e-mail road: the version 1.0.2 sample with its id changed and
// its message sent through the server given, with no login.

#include "common/Cp1252.h"

#include <QByteArray>
#include <QFile>
#include <QString>

class EvlEmail {
public:
    static QByteArray Documento(const QString& id, const QString& server)
    {
        QFile modello(QStringLiteral(VELMORA_TESTDATA "/evl/email_1.0.2.evl"));
        if (!modello.open(QIODevice::ReadOnly))
            return {};
        QString testo = Cp1252::decode(modello.readAll());
        testo.replace(QStringLiteral("[IDDocumento]=EML102"), QStringLiteral("[IDDocumento]=") + id)
            .replace(QStringLiteral("[EmailServer]=smtp.esempio.it"), QStringLiteral("[EmailServer]=") + server)
            .replace(QStringLiteral("[EmailNomeAccountSMTP]=mario"), QStringLiteral("[EmailNomeAccountSMTP]="))
            .replace(QStringLiteral("[EmailPasswordAccountSMTP]=segreta"), QStringLiteral("[EmailPasswordAccountSMTP]="));
        return Cp1252::encode(testo);
    }
};
