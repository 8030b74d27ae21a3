/*
 * Maps a root and a backslash-separated key name to a ".conf" path and reads or writes typed
 * values there through FileChiave. CreateKey and OpenKey both end in Apri, which stores the path,
 * the sharing flag and the write right once the file passes its check. The getters and setters
 * call CheckInit first, then build a new FileChiave from that stored state, so no file object
 * outlives a call.
 */
#include "platform/settings/cRegistry.h"

#include "common/VelmoraError.h"
#include "platform/settings/AreaImpostazioni.h"
#include "platform/settings/FileChiave.h"

#include <QStringList>

namespace {

// The key's file below its root: the parts of a relative path, none of them "." or "..".
QString FileDellaChiave(const QString& radice, const QString& KeyName)
{
    // An empty part is kept by split and rejected below, so an empty name and a leading, trailing
    // or doubled separator all give "". Under root R, "Software\Prova\Setup" becomes
    // R/Software/Prova/Setup.conf.
    const QStringList parti = QString(KeyName).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    if (radice.isEmpty() || parti.isEmpty())
        return {};
    for (const QString& parte : parti)
        if (parte.isEmpty() || parte == QLatin1String(".") || parte == QLatin1String(".."))
            return {};
    return radice + QLatin1Char('/') + parti.join(QLatin1Char('/')) + QStringLiteral(".conf");
}

} // namespace

QString cRegistry::CartellaRadice(qint32 hKey)
{
    if (hKey == HKEY_CURRENT_USER)
        return AreaImpostazioni::CartellaBaseUtente();
    if (hKey == HKEY_LOCAL_MACHINE) {
        const QString scelta = qEnvironmentVariable("VELMORA_REGISTRO_SISTEMA");
        return scelta.isEmpty() ? QStringLiteral("/var/lib/velmora/registro") : scelta;
    }
    return {};
}

bool cRegistry::Apri(const QString& KeyName, qint32 hKey, bool crea, bool scrittura)
{
    const QString file = FileDellaChiave(CartellaRadice(hKey), KeyName);
    if (file.isEmpty())
        return false;
    const bool condivisa = hKey == HKEY_LOCAL_MACHINE;
    const FileChiave chiave(file, condivisa);
    // A failure returns before the members change, so an object that already had a key open keeps
    // that key and its rights.
    if (!(crea ? chiave.Crea() : scrittura ? chiave.Accessibile() : chiave.Leggibile()))
        return false;
    mvar_hKey = file;
    m_condivisa = condivisa;
    m_scrittura = scrittura;
    mvar_bInit = true;
    return true;
}

bool cRegistry::CreateKey(const QString& KeyName, qint32 hKey)
{
    return Apri(KeyName, hKey, true, true);
}

bool cRegistry::OpenKey(const QString& KeyName, qint32 hKey, qint32 samDesired)
{
    // This one bit decides between the two checks in Apri: the default 0x3F contains 0x2, KEY_READ
    // (0x20019) does not.
    constexpr qint32 KEY_SET_VALUE = 0x2;
    return Apri(KeyName, hKey, false, (samDesired & KEY_SET_VALUE) != 0);
}

void cRegistry::SetLong(const QString& Value, qint32 nData)
{
    CheckInit();
    if (m_scrittura)
        FileChiave(mvar_hKey, m_condivisa).Scrivi({{Value, nData}});
}

void cRegistry::SetStringValue(const QString& Value, const QString& sData)
{
    CheckInit();
    if (m_scrittura)
        FileChiave(mvar_hKey, m_condivisa).Scrivi({{Value, sData}});
}

qint32 cRegistry::GetLong(const QString& Value, qint32 nDefault)
{
    CheckInit();
    const auto valore = FileChiave(mvar_hKey, m_condivisa).Leggi(Value);
    // A value of the other type counts as missing: the text "16" is not converted and yields
    // nDefault.
    if (valore)
        if (const auto* numero = std::get_if<qint32>(&*valore))
            return *numero;
    return nDefault;
}

QString cRegistry::GetStringValue(const QString& Value, const QString& sDefault)
{
    CheckInit();
    const auto valore = FileChiave(mvar_hKey, m_condivisa).Leggi(Value);
    if (valore)
        if (const auto* testo = std::get_if<QString>(&*valore))
            return *testo;
    return sDefault;
}

void cRegistry::CheckInit()
{
    if (!mvar_bInit)
        GeneraErrore(ErroreNonInizializzato, QStringLiteral("Class cRegistry not Initialized."), QString());
}
