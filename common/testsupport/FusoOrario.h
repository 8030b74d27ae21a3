/*
 * Swaps the TZ environment variable while an object lives and restores it afterwards; tzset
 * follows each change so the C library's local time takes it up.
 */
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

// Sets the process's time zone for one test.
class FusoOrario {
public:
    explicit FusoOrario(const char* tz) : m_prima(qgetenv("TZ")), m_cera(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~FusoOrario()
    {
        if (m_cera)
            qputenv("TZ", m_prima);
        else
            qunsetenv("TZ");
        tzset();
    }
    FusoOrario(const FusoOrario&) = delete;
    FusoOrario& operator=(const FusoOrario&) = delete;

private:
    QByteArray m_prima;
    bool m_cera;
};
