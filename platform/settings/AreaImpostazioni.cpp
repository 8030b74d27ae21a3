/*
 * Keeps settings as texts in one file whose path is built from base folder, company folder and
 * section. Leggi and Scrivi each open a FileChiave on that path for the single call, so no value
 * is cached here. Both pass false for a shared file, which gives the user-only modes.
 */
#include "platform/settings/AreaImpostazioni.h"

#include "platform/settings/FileChiave.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

// The running program's name is needed only for an empty section, and then a QCoreApplication must
// already exist.
AreaImpostazioni::AreaImpostazioni(QString cartellaBase, QString sezione)
    : m_cartellaBase(cartellaBase.isEmpty() ? CartellaBaseUtente() : std::move(cartellaBase)),
      m_sezione(sezione.isEmpty() ? SezioneProgramma() : std::move(sezione))
{
}

QString AreaImpostazioni::Percorso() const
{
    return m_cartellaBase + QLatin1Char('/') + QLatin1String(Organizzazione) + QLatin1Char('/') + m_sezione
           + QStringLiteral(".conf");
}

std::optional<QString> AreaImpostazioni::Leggi(const QString& chiave) const
{
    const auto valore = FileChiave(Percorso(), false).Leggi(chiave);
    if (!valore)
        return std::nullopt;
    // A value stored as a number comes back in decimal: dword:0000000a gives "10".
    if (const auto* numero = std::get_if<qint32>(&*valore))
        return QString::number(*numero);
    return std::get<QString>(*valore);
}

bool AreaImpostazioni::Scrivi(const std::vector<std::pair<QString, QString>>& valori)
{
    std::vector<std::pair<QString, ValoreRegistro::Valore>> testi;
    testi.reserve(valori.size());
    // Values go in as texts even when they look like numbers, so "10" is stored as "10" and not as
    // a dword.
    for (const auto& [chiave, testo] : valori)
        testi.emplace_back(chiave, testo);
    return FileChiave(Percorso(), false).Scrivi(testi);
}

QString AreaImpostazioni::CartellaBaseUtente()
{
    // A variable that is set but empty counts as not set.
    const QString scelta = qEnvironmentVariable("VELMORA_IMPOSTAZIONI");
    if (!scelta.isEmpty())
        return scelta;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString AreaImpostazioni::SezioneProgramma()
{
    // Only the last suffix is removed: "prog.x.bin" gives "prog.x".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}
