#pragma once

#include <QString>
#include <exception>
#include <string>

// A numbered error with a source and an Italian description, as the components raise them to their callers.
class VelmoraError : public std::exception {
public:
    VelmoraError(long numero, QString sorgente, QString descrizione);

    long Number() const { return m_numero; }
    const QString& Source() const { return m_sorgente; }
    const QString& Description() const { return m_descrizione; }
    const char* what() const noexcept override { return m_testo.c_str(); }

private:
    long m_numero;
    QString m_sorgente;
    QString m_descrizione;
    std::string m_testo;
};

// The one raise routine: throws VelmoraError with no help reference.
[[noreturn]] void GeneraErrore(long numero, const QString& sorgente, const QString& descrizione);
