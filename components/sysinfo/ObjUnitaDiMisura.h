#pragma once

#include <QObject>
#include <QString>

enum enmVlInfoSistemaUnitaDiMisura {
    visum_Kb = 0,
    visum_Mb = 1,
    visum_Byte = 2,
};

// The unit in which objInfoSystem returns its memory figures.
class ObjUnitaDiMisura : public QObject {
    Q_OBJECT
public:
    enmVlInfoSistemaUnitaDiMisura Codice() const { return m_codice; }
    void setCodice(enmVlInfoSistemaUnitaDiMisura valore) { m_codice = valore; }

    QString Descrizione() const;

private:
    friend class objInfoSystem;
    explicit ObjUnitaDiMisura(QObject* parent) : QObject(parent) {}

    // A byte count in this unit, rounded halves to even.
    qint64 Converti(qint64 byte) const;

    enmVlInfoSistemaUnitaDiMisura m_codice = visum_Kb;
};
