#include "components/dialup/VociDialup.h"

#include "components/dialup/FModelloVoce.h"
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
    if (motivo.isEmpty())
        return true;
    qCWarning(lcDialvo).noquote() << comando << "> Entry '" + nome + "': " + motivo;
    return false;
}

bool VociDialup::Crea(QWidget* proprietario) const
{
    if (!scrivibile("CreateRasEntry"))
        return false;
    const std::optional<DatiVoce> dati = FModelloVoce::Chiedi(proprietario, DatiVoce{}, true);
    return dati && esito("CreateRasEntry", dati->Nome, m_rubrica.Crea(*dati));
}

bool VociDialup::Modifica(QWidget* proprietario, const QString& nome) const
{
    if (!scrivibile("EditRasEntry"))
        return false;
    const std::optional<DatiVoce> attuale = m_rubrica.Leggi(nome);
    if (!attuale)
        return esito("EditRasEntry", nome, m_rubrica.Esiste(nome) ? QStringLiteral("Not An Entry Of This Program")
                                                                  : QStringLiteral("The Entry Does Not Exist"));
    const std::optional<DatiVoce> dati = FModelloVoce::Chiedi(proprietario, *attuale, false);
    return dati && esito("EditRasEntry", nome, m_rubrica.Modifica(*dati));
}

bool VociDialup::Elimina(const QString& nome) const
{
    return scrivibile("DeleteRasEntry") && esito("DeleteRasEntry", nome, m_rubrica.Elimina(nome));
}

bool VociDialup::Rinomina(const QString& nome, const QString& nuovoNome) const
{
    return scrivibile("RenameRasEntry") && esito("RenameRasEntry", nome, m_rubrica.Rinomina(nome, nuovoNome));
}
