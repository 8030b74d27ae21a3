#pragma once

#include "platform/fax/PortaSeriale.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>

// The modem's command channel over an open port: commands ended by CR, replies read line by line up to their
// result code, and the bytes of a data phase from the same buffer.
class CanaleAt {
public:
    struct Risposta {
        QString finale;        // "OK", "CONNECT", "ERROR", ...; empty after a time-out
        QStringList righe;     // information lines before it
        bool portaPersa = false;
        bool Ok() const { return finale == QLatin1String("OK"); }
        bool Scaduta() const { return finale.isEmpty() && !portaPersa; }
    };

    explicit CanaleAt(PortaSeriale& porta) : m_porta(porta) {}

    bool Invia(const QByteArray& comando);
    Risposta Attendi(std::chrono::milliseconds limite);
    Risposta Comando(const QByteArray& comando, std::chrono::milliseconds limite);

    // One line within the time; false on time-out or a lost port (see PortaPersa()).
    bool LeggiRiga(QString& riga, std::chrono::milliseconds limite);
    // Bytes of a data phase: what is buffered, else what arrives within the time.
    bool LeggiDati(QByteArray& dati, std::chrono::milliseconds limite);
    bool ScriviDati(const QByteArray& dati, std::chrono::milliseconds limite);
    // Puts back bytes read past the end of a data phase.
    void Rimetti(const QByteArray& dati) { m_buffer.prepend(dati); }
    bool PortaPersa() const { return m_persa; }
    void Svuota();

    static bool Finale(const QString& riga);

private:
    bool riempi(std::chrono::milliseconds limite);

    PortaSeriale& m_porta;
    QByteArray m_buffer;
    QByteArray m_ultimoComando;
    bool m_persa = false;
};
