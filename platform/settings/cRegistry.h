#pragma once

#include <QString>
#include <QtGlobal>

// One open settings key with typed values (a text, a 32-bit number). HKEY_CURRENT_USER is the user's settings
// folder (AreaImpostazioni's base: the key "Rizazo Orbalis\<section>" is the program's own area);
// HKEY_LOCAL_MACHINE a system-wide folder shared by the console's group, VELMORA_REGISTRO_SISTEMA or
// /var/lib/velmora/registro. A key is a file below its root; opening it asks for read and write rights, or with
// KEY_READ for reading alone (the writes of such an object change nothing).
class cRegistry {
public:
    static constexpr qint32 HKEY_CURRENT_USER = qint32(0x80000001);
    static constexpr qint32 HKEY_LOCAL_MACHINE = qint32(0x80000002);
    static constexpr long ErroreNonInizializzato = 1777;
    static constexpr qint32 KEY_LETTURA_SCRITTURA = 0x3F;  // query, set, create, enumerate, notify, link
    static constexpr qint32 KEY_READ = 0x20019;

    bool CreateKey(const QString& KeyName, qint32 hKey);
    void SetLong(const QString& Value, qint32 nData);
    void SetStringValue(const QString& Value, const QString& sData);
    qint32 GetLong(const QString& Value, qint32 nDefault);
    QString GetStringValue(const QString& Value, const QString& sDefault);
    bool OpenKey(const QString& KeyName, qint32 hKey, qint32 samDesired = KEY_LETTURA_SCRITTURA);
    // 1777 "Class cRegistry not Initialized." when no key was opened or created.
    void CheckInit();

    // The folder of a root; "" for a root that is not known.
    static QString CartellaRadice(qint32 hKey);

private:
    bool Apri(const QString& KeyName, qint32 hKey, bool crea, bool scrittura);

    QString mvar_hKey;   // the open key's file; "" while none is open
    bool mvar_bInit = false;
    bool m_condivisa = false;
    bool m_scrittura = false;
};
