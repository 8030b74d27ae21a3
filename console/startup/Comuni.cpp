/*
 * Defines the console's shared state and the operations on it at startup and on saving.
 * CaricaSettaggi fills udtSettaggi, which CreaCartellePredefinite and SalvaSettaggi then read, so
 * loading has to come first. CartellaConsole depends on blnModoSviluppo and
 * strPercorsoTempSviluppo, which must be set before a save in development mode. The wizard flag
 * goes through the registry class instead of the settings archive.
 */
#include "console/startup/Comuni.h"

#include "common/Percorsi.h"
#include "console/startup/ArchivioSettaggi.h"
#include "console/startup/CampiSettaggi.h"
#include "console/startup/GestioneErrori.h"
#include "platform/settings/AreaImpostazioni.h"
#include "platform/settings/cRegistry.h"
#include "platform/system/MacchinaLocale.h"

#include <QDir>

ObjVelmora* mobjVelmora = nullptr;
ObjLogs* mobjLog = nullptr;
objFTPServer* mobjFTPServer = nullptr;
CJet351* mobjDb97 = nullptr;
ObjFTPClientServer* mobjFTPClientServer = nullptr;
QPointer<QObject> mobjNovendo;
bool blnModoSviluppo = false;
QString strPercorsoTempSviluppo;
qint16 blnChiudiWindows = 0;
Settaggi udtSettaggi;

namespace {

const QString modulo = QStringLiteral("Comuni");
const QString chiaveWizard = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Setup");
const QString valoreWizard = QStringLiteral("Velmora Configuration Wizard");

ArchivioSettaggi Archivio()
{
    // The address and the name of the machine are handed over as functions, not as results, so
    // building the archive here looks up neither.
    return ArchivioSettaggi(AreaImpostazioni(), CartellaProgramma(),
                            {MacchinaLocale::GetLocalAddress, MacchinaLocale::GetLocalName});
}

} // namespace

QString CartellaProgramma()
{
    return Percorsi::CartellaDati();
}

QString CartellaConsole()
{
    return blnModoSviluppo ? strPercorsoTempSviluppo : CartellaProgramma();
}

QString LeggiPercorsoTempSviluppo()
{
    const QString chiave = QStringLiteral("PercorsoTempSviluppo");
    const QString predefinito = QStringLiteral("D:\\TMPFAX");
    AreaImpostazioni area;
    // A missing key and an empty value are treated alike: both lead to writing the default.
    if (const QString letto = area.Leggi(chiave).value_or(QString()); !letto.isEmpty())
        return letto;
    if (!area.Scrivi({{chiave, predefinito}}))
        GestioneErrori::Segnala(modulo, QStringLiteral("Main"),
                                QStringLiteral("Impossibile scrivere le impostazioni in '%1'").arg(area.Percorso()));
    // Reading again returns what is really stored; when the write failed and the key is absent,
    // the default is still returned.
    return area.Leggi(chiave).value_or(predefinito);
}

void CaricaSettaggi()
{
    std::vector<ArchivioSettaggi::ValoreErrato> errati;
    udtSettaggi = Archivio().Carica(errati);
    for (const auto& errato : errati)
        GestioneErrori::Segnala(modulo, QStringLiteral("CaricaSettaggi"),
                                QStringLiteral("Valore non valido per la chiave '%1': '%2'; vale il predefinito")
                                    .arg(errato.chiave, errato.testo));
}

void CreaCartellePredefinite()
{
    for (const auto& chiave : CampiSettaggi::Chiavi()) {
        // For "/Pdf Output" this gives the program folder followed by "/Pdf Output". The path has
        // meaning only for entries of origin CartellaProgramma, which the condition tests first,
        // so mkpath is not reached for the others or for a folder that was changed from its
        // default.
        const QString cartella = CartellaProgramma() + QString::fromUtf8(chiave.predefinito);
        if (chiave.origine == CampiSettaggi::Origine::CartellaProgramma
            && CampiSettaggi::Testo(udtSettaggi, chiave) == cartella && !QDir().mkpath(cartella))
            GestioneErrori::Segnala(modulo, QStringLiteral("CreaCartellePredefinite"),
                                    QStringLiteral("Impossibile creare la cartella '%1'").arg(cartella));
    }
}

bool SalvaSettaggi()
{
    bool salvato = false;
    GestioneErrori::EseguiPassi(modulo, QStringLiteral("SalvaSettaggi"), {[&salvato] {
                                    Archivio().Salva(udtSettaggi, CartellaConsole());
                                    // Set after Salva has returned, so an exception from it leaves
                                    // the result false.
                                    salvato = true;
                                }});
    return salvato;
}

QString GetConfigurationWizardFromRegistry()
{
    cRegistry chiave;
    if (!chiave.OpenKey(chiaveWizard, cRegistry::HKEY_LOCAL_MACHINE))
        return QStringLiteral("0");
    return chiave.GetStringValue(valoreWizard, QStringLiteral("0"));
}

void SetConfigurationWizardFromRegistry(const QString& strValue)
{
    cRegistry chiave;
    // The key is created only when it cannot be opened, since the second call runs only if the
    // first one fails.
    if (chiave.OpenKey(chiaveWizard, cRegistry::HKEY_LOCAL_MACHINE)
        || chiave.CreateKey(chiaveWizard, cRegistry::HKEY_LOCAL_MACHINE))
        chiave.SetStringValue(valoreWizard, strValue);
}
