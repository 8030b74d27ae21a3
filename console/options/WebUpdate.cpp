/*
 * Builds the panel for the update check and keeps the Settaggi copy in step with it. The code
 * field writes through a lambda, the time through a CoppiaOrario, and the day list is tied by
 * ListeOre to the field's address. CaricaImpstazioniWebUpdate puts stored days and time into the
 * controls that the constructor has filled and connected.
 */
#include "console/options/WebUpdate.h"

#include "common/Italiano.h"
#include "console/options/CoppiaOrario.h"
#include "console/options/EtichettaTesto.h"
#include "console/options/ListeOre.h"
#include "console/startup/Settaggi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

QLabel* Etichetta(QWidget* genitore, const char* testo)
{
    return EtichettaTesto(genitore, testo);
}

} // namespace

WebUpdate::WebUpdate(Settaggi* copia, QWidget* parent)
    : QWidget(parent), txtWebUpdateSiglaCliente(new QLineEdit(this)), lstWebUpdateGiorni(new QListWidget(this)),
      cmbWebUpdateOra(new QComboBox(this)), cmbWebUpdateMinuti(new QComboBox(this)), m_copia(copia)
{
    setObjectName(QStringLiteral("FrameWebUpdate"));
    txtWebUpdateSiglaCliente->setObjectName(QStringLiteral("txtWebUpdateSiglaCliente"));
    txtWebUpdateSiglaCliente->setAccessibleName(QStringLiteral("Sigla cliente per aggiornamenti"));
    // The limit holds for text set by code as well: QLineEdit cuts it to three characters.
    txtWebUpdateSiglaCliente->setMaxLength(3);
    lstWebUpdateGiorni->setObjectName(QStringLiteral("lstWebUpdateGiorni"));
    lstWebUpdateGiorni->setAccessibleName(QStringLiteral("Esegui il controllo aggiornamento via internet il"));
    cmbWebUpdateOra->setObjectName(QStringLiteral("cmbWebUpdateOra"));
    cmbWebUpdateOra->setAccessibleName(QStringLiteral("alle, ore"));
    cmbWebUpdateMinuti->setObjectName(QStringLiteral("cmbWebUpdateMinuti"));
    cmbWebUpdateMinuti->setAccessibleName(QStringLiteral("alle, minuti"));
    // This is a single time of day, so the hours stop at 23 and there is no 24 as for the end of a
    // window.
    CoppiaOrario::RiempiOre(cmbWebUpdateOra, 0, 23);
    CoppiaOrario::RiempiMinuti(cmbWebUpdateMinuti);
    m_orario = new CoppiaOrario(cmbWebUpdateOra, cmbWebUpdateMinuti, false,
                                [this](const QString& t) { m_copia->WebUpdateOra = t; });
    // Trailing spaces are dropped only in the copy: typing "AB " stores "AB" while the field still
    // shows the space. textChanged also fires when code sets the text.
    connect(txtWebUpdateSiglaCliente, &QLineEdit::textChanged, this,
            [this](const QString& testo) { m_copia->WebUpdateSiglaCliente = Italiano::RTrim(testo); });
    // The list is given the address of a field inside the copy, so the copy must stay in place as
    // long as the list can change.
    ListeOre::Lega(lstWebUpdateGiorni, &m_copia->WebUpdateGiorni);

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(Etichetta(this, "Sigla cliente per aggiornamenti"), 0, 0, 1, 4);
    griglia->addWidget(txtWebUpdateSiglaCliente, 1, 0, 1, 2);
    griglia->addWidget(Etichetta(this, "Esegui il controllo aggiornamento via internet il"), 2, 0, 1, 4);
    griglia->addWidget(lstWebUpdateGiorni, 3, 0, 1, 4);
    griglia->addWidget(Etichetta(this, "alle"), 4, 0);
    griglia->addWidget(cmbWebUpdateOra, 4, 1);
    griglia->addWidget(Etichetta(this, "e"), 4, 2);
    griglia->addWidget(cmbWebUpdateMinuti, 4, 3);
    // Column 4 is empty and takes the spare width, so the time lists stay next to their labels.
    griglia->setColumnStretch(4, 1);
}

void WebUpdate::CaricaImpstazioniWebUpdate(const Settaggi& record)
{
    // The type passed here chooses which set of entries the list shows; the record supplies the
    // stored choice.
    ListeOre::Carica(lstWebUpdateGiorni, ListeOre::Tipo::GiorniWebUpdate, record.WebUpdateGiorni);
    m_orario->Seleziona(record.WebUpdateOra);
}
