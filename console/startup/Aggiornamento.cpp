/*
 * Turns a waiting update package into the current one by renaming sibling folders, then launches
 * the updater found there. Aggiorna does the work in a fixed order: create folders, verify,
 * rotate, recover a missing updater, verify again, start. The helpers report failure by throwing,
 * and EseguiAggiornamento converts that into a logged line and a false result. Both verifications
 * use the customer code in udtSettaggi, so the settings must be loaded before the call.
 */
#include "console/startup/Aggiornamento.h"

#include "common/Percorsi.h"
#include "components/webupdate/VerificaAggiornamento.h"
#include "console/startup/Comuni.h"
#include "console/startup/GestioneErrori.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

namespace {

const QString modulo = QStringLiteral("Comuni");
const QString routine = QStringLiteral("EseguiAggiornamento");

[[noreturn]] void Fallito(const QString& testo)
{
    throw std::runtime_error(testo.toStdString());
}

void CreaCartella(const QString& cartella)
{
    const QFileInfo info(cartella);
    // Links are refused first because isDir follows them: a link to a directory would otherwise
    // pass as the folder itself.
    if (info.isSymLink())
        Fallito(QStringLiteral("'%1' è un collegamento simbolico").arg(cartella));
    // mkdir creates one level only, so the parent must exist already; that is why Aggiorna lists
    // radice first.
    if (!info.isDir() && !QDir().mkdir(cartella))
        Fallito(QStringLiteral("Impossibile creare la cartella '%1'").arg(cartella));
}

void Sposta(const QString& da, const QString& a)
{
    // An existing target is not replaced, so the caller has to clear the destination name
    // beforehand.
    if (!QDir().rename(da, a))
        Fallito(QStringLiteral("Impossibile spostare la cartella '%1' in '%2'").arg(da, a));
}

bool Aggiorna()
{
    const QString P = CartellaProgramma();
    const QString radice = P + QStringLiteral("/Novarel");
    const QString corrente = radice + QStringLiteral("/Corrente");
    const QString nuovo = radice + QStringLiteral("/Nuovo");
    const QString vecchio = radice + QStringLiteral("/Vecchio");
    for (const QString& cartella : {radice, corrente, radice + QStringLiteral("/Download"), nuovo, vecchio})
        CreaCartella(cartella);
    // The manifest marks a waiting update: without it, files already in Nuovo stay where they are.
    if (!QFileInfo::exists(nuovo + QLatin1Char('/') + QLatin1String(VerificaAggiornamento::NomeManifesto)))
        return false;
    if (const QString motivo = VerificaAggiornamento::Verifica(nuovo, udtSettaggi.WebUpdateSiglaCliente); !motivo.isEmpty()) {
        GestioneErrori::Segnala(modulo, routine, QStringLiteral("Aggiornamento non installato: ") + motivo);
        return false;
    }

    // Vecchio must go before Corrente can take its name. With B in Vecchio, A in Corrente and C in
    // Nuovo, the result is A in Vecchio, C in Corrente and an empty Nuovo.
    if (!Percorsi::RimuoviCartella(vecchio))
        Fallito(QStringLiteral("Impossibile eliminare la cartella '%1'").arg(vecchio));
    Sposta(corrente, vecchio);
    Sposta(nuovo, corrente);
    CreaCartella(nuovo);

    const QString aggiornatore = corrente + QLatin1Char('/') + QLatin1String(VerificaAggiornamento::NomeAggiornatore);
    const QString precedente = vecchio + QLatin1Char('/') + QLatin1String(VerificaAggiornamento::NomeAggiornatore);
    // A package may omit its updater, in which case the one just rotated out is reused. exists()
    // is false for a dangling link, hence the separate isSymLink test: the copy happens only when
    // nothing holds that name.
    if (QFileInfo::exists(precedente) && !QFileInfo(aggiornatore).exists() && !QFileInfo(aggiornatore).isSymLink()
        && !QFile::copy(precedente, aggiornatore))
        Fallito(QStringLiteral("Impossibile copiare '%1' in '%2'").arg(precedente, corrente));
    // With no updater in either package the rotation stands, and the console starts normally.
    if (!QFileInfo::exists(aggiornatore))
        return false;
    // The folder has changed since the first check, possibly gaining a copied updater, so it is
    // verified again before anything in it runs.
    if (const QString motivo = VerificaAggiornamento::Verifica(corrente, udtSettaggi.WebUpdateSiglaCliente); !motivo.isEmpty()) {
        GestioneErrori::Segnala(modulo, routine, QStringLiteral("Aggiornamento non avviato: ") + motivo);
        return false;
    }
    // the updater arrives as data: it is made runnable for its owner once proved
    QFile::setPermissions(aggiornatore, QFile::permissions(aggiornatore) | QFile::ExeOwner);
    // The arguments travel as a list, so a program folder with spaces stays a single argument. The
    // process is detached and outlives the console.
    if (!QProcess::startDetached(aggiornatore,
                                 {QStringLiteral("\\Novendo"), QStringLiteral("InstallPath=[") + P + QLatin1Char(']')},
                                 P))
        Fallito(QStringLiteral("Impossibile avviare '%1'").arg(aggiornatore));
    return true;
}

} // namespace

bool EseguiAggiornamento()
{
    // In development mode not even the folders are created.
    if (blnModoSviluppo)
        return false;
    try {
        return Aggiorna();
    } catch (const std::exception& errore) {
        GestioneErrori::Segnala(modulo, routine, GestioneErrori::Descrizione(errore));
        return false;
    }
}
