/*
 * Runs the create and edit commands that need a dialog: check the folder, ask for the data, write
 * them, and pass the outcome to esito.
 */
#include "components/dialup/VociDialup.h"

#include "components/dialup/windows/FModelloVoce.h"

bool VociDialup::Crea(QWidget* proprietario) const
{
    // Checked before asking, so the operator does not fill in a form that cannot be saved.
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
    // An entry that exists but cannot be read as ours gets a different reason from a missing one.
    if (!attuale)
        return esito("EditRasEntry", nome, m_rubrica.Esiste(nome) ? QStringLiteral("Not An Entry Of This Program")
                                                                  : QStringLiteral("The Entry Does Not Exist"));
    const std::optional<DatiVoce> dati = FModelloVoce::Chiedi(proprietario, *attuale, false);
    return dati && esito("EditRasEntry", nome, m_rubrica.Modifica(*dati));
}
