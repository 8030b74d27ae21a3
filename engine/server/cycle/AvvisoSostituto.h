#pragma once

#include <QString>

class ObjVelmora;

// The warning of a stand-in for a service this build does not have: written into the engine log the first
// time the stand-in is used, never again.
class AvvisoSostituto {
public:
    explicit AvvisoSostituto(QString testo) : m_testo(std::move(testo)) {}

    void Avvisa(ObjVelmora& engine);

private:
    QString m_testo;
    bool m_avvisato = false;
};
