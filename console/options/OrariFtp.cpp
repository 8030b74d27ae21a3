/*
 * Builds the panel of FTP time windows, interval and kept connection, and writes each change
 * straight into the Settaggi copy given to the constructor. The two hour and minute lists of a
 * time are joined by a CoppiaOrario, which hands one text to a lambda that stores it; the interval
 * and the check box have handlers of their own. Loading a record moves the same controls, so it
 * can fire those handlers and write the copy too. Callers that need the copy unchanged have to set
 * it again after loading.
 */
#include "console/options/OrariFtp.h"

#include "console/options/CoppiaOrario.h"
#include "console/options/EtichettaTesto.h"
#include "console/startup/Settaggi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// Each list gets the name of its member as object name. The accessible name carries what the
// layout shows only by position: "alle, ore" and "alle, minuti" tell apart two lists that share
// one label.
QComboBox* Lista(QWidget* genitore, const char* nome, const QString& etichetta)
{
    auto* lista = new QComboBox(genitore);
    lista->setObjectName(QString::fromLatin1(nome));
    lista->setAccessibleName(etichetta);
    return lista;
}

QLabel* Etichetta(QWidget* genitore, const char* testo)
{
    return EtichettaTesto(genitore, testo);
}

} // namespace

// copia is kept as a bare pointer and written by the handlers, so it has to outlive every change
// of these controls.
OrariFtp::OrariFtp(Settaggi* copia, QWidget* parent)
    : QWidget(parent),
      cmbInizioConnessioneFTPOre(Lista(this, "cmbInizioConnessioneFTPOre", QStringLiteral("Esegui connessione dalle, ore"))),
      cmbInizioConnessioneFTPMinuti(Lista(this, "cmbInizioConnessioneFTPMinuti", QStringLiteral("Esegui connessione dalle, minuti"))),
      cmbFineConnessioneFTPOre(Lista(this, "cmbFineConnessioneFTPOre", QStringLiteral("alle, ore"))),
      cmbFineConnessioneFTPMinuti(Lista(this, "cmbFineConnessioneFTPMinuti", QStringLiteral("alle, minuti"))),
      cmbInizioConnessioneFTPOre1(Lista(this, "cmbInizioConnessioneFTPOre1", QStringLiteral("e dalle, ore"))),
      cmbInizioConnessioneFTPMinuti1(Lista(this, "cmbInizioConnessioneFTPMinuti1", QStringLiteral("e dalle, minuti"))),
      cmbFineConnessioneFTPOre1(Lista(this, "cmbFineConnessioneFTPOre1", QStringLiteral("alle, ore"))),
      cmbFineConnessioneFTPMinuti1(Lista(this, "cmbFineConnessioneFTPMinuti1", QStringLiteral("alle, minuti"))),
      cmbIntervalloFTP(Lista(this, "cmbIntervalloFTP", QStringLiteral("Intervallo FTP"))),
      chkFTPConnessioneAperta(new QCheckBox(QStringLiteral("Mantieni connessione aperta"), this)), m_copia(copia)
{
    setObjectName(QStringLiteral("OrariFtp"));
    chkFTPConnessioneAperta->setObjectName(QStringLiteral("chkFTPConnessioneAperta"));
    // A window can start from hour 0 to 23 but end from 1 to 24, so "24.00" can be chosen as the
    // end of a day and never as a start.
    for (QComboBox* ore : {cmbInizioConnessioneFTPOre, cmbInizioConnessioneFTPOre1})
        CoppiaOrario::RiempiOre(ore, 0, 23);
    for (QComboBox* ore : {cmbFineConnessioneFTPOre, cmbFineConnessioneFTPOre1})
        CoppiaOrario::RiempiOre(ore, 1, 24);
    for (QComboBox* minuti : {cmbInizioConnessioneFTPMinuti, cmbFineConnessioneFTPMinuti, cmbInizioConnessioneFTPMinuti1,
                              cmbFineConnessioneFTPMinuti1})
        CoppiaOrario::RiempiMinuti(minuti);
    // The item data is the interval in seconds, and the handler and the loading work on it, not on
    // the text. The values are 0, then 3 to 30 one by one, 60, and 120 to 600 in whole minutes: m
    // = 2 gives "120 (2 minuti)" with 120 as data.
    cmbIntervalloFTP->addItem(QStringLiteral("FTP Server"), 0);
    for (int s = 3; s <= 30; ++s)
        cmbIntervalloFTP->addItem(QStringLiteral("%1 secondi").arg(s), s);
    cmbIntervalloFTP->addItem(QStringLiteral("60 (1 minuto)"), 60);
    for (int m = 2; m <= 10; ++m)
        cmbIntervalloFTP->addItem(QStringLiteral("%1 (%2 minuti)").arg(60 * m).arg(m), 60 * m);
    // Adding the first item to an empty combo box selects it. Going back to no selection, before
    // the handler is connected, lets a later choice of "FTP Server" at index 0 count as a change.
    cmbIntervalloFTP->setCurrentIndex(-1);

    m_coppie[0] = new CoppiaOrario(cmbInizioConnessioneFTPOre, cmbInizioConnessioneFTPMinuti, false,
                                   [this](const QString& t) { m_copia->FTPOraInizio = t; });
    m_coppie[1] = new CoppiaOrario(cmbFineConnessioneFTPOre, cmbFineConnessioneFTPMinuti, true,
                                   [this](const QString& t) { m_copia->FTPOraFine = t; });
    m_coppie[2] = new CoppiaOrario(cmbInizioConnessioneFTPOre1, cmbInizioConnessioneFTPMinuti1, false,
                                   [this](const QString& t) { m_copia->FTPOraInizio1 = t; });
    m_coppie[3] = new CoppiaOrario(cmbFineConnessioneFTPOre1, cmbFineConnessioneFTPMinuti1, true,
                                   [this](const QString& t) { m_copia->FTPOraFine1 = t; });
    // Both signals also fire when code changes the control, not only the operator. So when the
    // interval handler unticks the box, the toggled lambda brings the copy into line.
    connect(cmbIntervalloFTP, &QComboBox::currentIndexChanged, this, &OrariFtp::cmbIntervalloFTP_Click);
    connect(chkFTPConnessioneAperta, &QCheckBox::toggled, this,
            [this](bool spuntata) { m_copia->FTPConnessioneAperta = spuntata; });

    auto* griglia = new QGridLayout(this);
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->addWidget(Etichetta(this, "Esegui connessione dalle"), 0, 0);
    griglia->addWidget(cmbInizioConnessioneFTPOre, 0, 1);
    griglia->addWidget(cmbInizioConnessioneFTPMinuti, 0, 2);
    griglia->addWidget(Etichetta(this, "alle"), 0, 3);
    griglia->addWidget(cmbFineConnessioneFTPOre, 0, 4);
    griglia->addWidget(cmbFineConnessioneFTPMinuti, 0, 5);
    griglia->addWidget(Etichetta(this, "e dalle"), 1, 0);
    griglia->addWidget(cmbInizioConnessioneFTPOre1, 1, 1);
    griglia->addWidget(cmbInizioConnessioneFTPMinuti1, 1, 2);
    griglia->addWidget(Etichetta(this, "alle"), 1, 3);
    griglia->addWidget(cmbFineConnessioneFTPOre1, 1, 4);
    griglia->addWidget(cmbFineConnessioneFTPMinuti1, 1, 5);
    griglia->addWidget(Etichetta(this, "Intervallo FTP"), 2, 0);
    griglia->addWidget(cmbIntervalloFTP, 2, 1, 1, 2);
    griglia->addWidget(chkFTPConnessioneAperta, 2, 3, 1, 3);
    // Column 6 holds no widget and takes the spare width, which keeps the lists beside their
    // labels.
    griglia->setColumnStretch(6, 1);
}

void OrariFtp::cmbIntervalloFTP_Click()
{
    // With no selection currentData() is invalid and toInt() would give 0, which would be stored
    // as if "FTP Server" had been chosen.
    if (cmbIntervalloFTP->currentIndex() < 0)
        return;
    const int valore = cmbIntervalloFTP->currentData().toInt();
    // The largest value in the list is 600, well inside a qint16.
    m_copia->FTPIntervallo = qint16(valore);
    // A kept connection is offered only for 3 to 30 seconds. Choosing 60 unticks and disables the
    // box; going back to 5 enables it again but does not restore the tick.
    if (valore == 0 || valore >= 60) {
        chkFTPConnessioneAperta->setChecked(false);
        chkFTPConnessioneAperta->setEnabled(false);
    } else {
        chkFTPConnessioneAperta->setEnabled(true);
    }
}

void OrariFtp::ImpostaIntervalloTransazioni(const Settaggi& record)
{
    // The tick goes in before the interval, so that the interval handler has the last word: a
    // record with the connection kept and an interval of 60 ends up unticked. In the reverse order
    // the tick would come back on a disabled box.
    chkFTPConnessioneAperta->setChecked(record.FTPConnessioneAperta);
    m_coppie[0]->Seleziona(record.FTPOraInizio);
    m_coppie[1]->Seleziona(record.FTPOraFine);
    m_coppie[2]->Seleziona(record.FTPOraInizio1);
    m_coppie[3]->Seleziona(record.FTPOraFine1);
    // An interval that is not in the list, such as 45, gives -1 and leaves the selection as it
    // was.
    const int intervallo = cmbIntervalloFTP->findData(int(record.FTPIntervallo));
    if (intervallo >= 0)
        cmbIntervalloFTP->setCurrentIndex(intervallo);
}

void OrariFtp::Blocca()
{
    // The search takes in all nine combo boxes by type, so one added later is locked as well. The
    // check box is not a combo box and keeps the state the interval handler gave it.
    for (QComboBox* lista : findChildren<QComboBox*>())
        lista->setEnabled(false);
}

void OrariFtp::ConfiguraFTPServerClient(Settaggi& record)
{
    // Only the record is written; the lists keep their selection until
    // ImpostaIntervalloTransazioni is called with it. The interval 0 is the data of the "FTP
    // Server" item.
    record.FTPOraInizio = QStringLiteral("00.00");
    record.FTPOraFine = QStringLiteral("24.00");
    record.FTPOraInizio1 = QStringLiteral("00.00");
    record.FTPOraFine1 = QStringLiteral("24.00");
    record.FTPConnessioneAperta = false;
    record.FTPIntervallo = 0;
    Blocca();
}
