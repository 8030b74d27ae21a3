/*
 * Deletes and renames entries through RubricaPpp, turning its answer into True or a logged False.
 * The folder is checked first, and comando puts the component's method name in the log line.
 */
#include "components/dialup/VociDialup.h"

#include "components/dialup/LogDialvo.h"

#include <QFileInfo>

VociDialup::VociDialup(const ImpostazioniPpp& impostazioni)
    : m_cartella(impostazioni.CartellaVoci), m_rubrica(impostazioni.CartellaVoci)
{
}

bool VociDialup::scrivibile(const char* comando) const
{
    const QFileInfo cartella(m_cartella);
    if (cartella.isDir() && cartella.isWritable())
        return true;
    qCWarning(lcDialvo).noquote() << comando << "> The Entry Folder Is Not Writable: '" + m_cartella + "'";
    return false;
}

bool VociDialup::esito(const char* comando, const QString& nome, const QString& motivo)
{
    // An empty motivo means that the operation succeeded; otherwise it is the reason to log.
    if (motivo.isEmpty())
        return true;
    qCWarning(lcDialvo).noquote() << comando << "> Entry '" + nome + "': " + motivo;
    return false;
}

bool VociDialup::Elimina(const QString& nome) const
{
    // With an unwritable folder && stops here: the entry is not touched and one line is logged.
    return scrivibile("DeleteRasEntry") && esito("DeleteRasEntry", nome, m_rubrica.Elimina(nome));
}

bool VociDialup::Rinomina(const QString& nome, const QString& nuovoNome) const
{
    return scrivibile("RenameRasEntry") && esito("RenameRasEntry", nome, m_rubrica.Rinomina(nome, nuovoNome));
}
