#include "console/enginelink/ImpostazioniArchivio.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <memory>

namespace {

const QString kOrganizzazione = QStringLiteral("Rizazo Orbalis");

std::unique_ptr<QSettings> Impostazioni(const QString& cartellaBase)
{
    const QString sezione = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (cartellaBase.isEmpty())
        return std::make_unique<QSettings>(kOrganizzazione, sezione);
    return std::make_unique<QSettings>(cartellaBase + QLatin1Char('/') + kOrganizzazione + QLatin1Char('/') + sezione
                                           + QStringLiteral(".conf"),
                                       QSettings::IniFormat);
}

} // namespace

ImpostazioniArchivio::ImpostazioniArchivio(QString cartellaBase) : m_cartellaBase(std::move(cartellaBase))
{
}

QString ImpostazioniArchivio::Leggi(const QString& chiave, const QString& predefinito) const
{
    return Impostazioni(m_cartellaBase)->value(chiave, predefinito).toString();
}

bool ImpostazioniArchivio::Scrivi(const QString& chiave, const QString& valore)
{
    const auto impostazioni = Impostazioni(m_cartellaBase);
    impostazioni->setValue(chiave, valore);
    impostazioni->sync();
    return impostazioni->status() == QSettings::NoError;
}
