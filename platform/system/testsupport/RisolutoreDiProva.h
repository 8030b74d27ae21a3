#pragma once

#include "platform/system/RisoluzioneNomi.h"

#include <QMap>

// A resolver that knows only the names it is given: every other name does not resolve, and none is asked of
// a DNS server.
class RisolutoreDiProva : public RisoluzioneNomi {
public:
    explicit RisolutoreDiProva(QMap<QString, QString> indirizzi = {}) : m_indirizzi(std::move(indirizzi)) {}

    QString PrimoIndirizzoIPv4(const QString& host) const override { return m_indirizzi.value(host); }

private:
    QMap<QString, QString> m_indirizzi;
};
