// The options dialog's own controls and its pages, on their tab strips.
#include "console/options/frmOpzioni.h"

#include "console/options/FabbricaControlli.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace FabbricaControlli;

// Builds the dialog from the inside out: its own controls, then the pages that place them, then
// the title bar and the bottom row. The shared controls that the pages lay out, such as
// txtSiglaCliente, are not created here and must exist before the call.
void frmOpzioni::CreaControlli()
{
    QWidget* d = this;
    cmdOk = Pulsante(d, "cmdOk", "OK");
    cmdAnnulla = Pulsante(d, "cmdAnnulla", "Annulla");
    cmdApplica = Pulsante(d, "cmdApplica", "Applica");
    cmdOk->setDefault(true);
    lblTitolo = Controllo<QLabel>(d, "lblTitolo");
    lblVersione = Controllo<QLabel>(d, "lblVersione");
    // Has to exist before the strip below is built, because PaginaGenerale puts it into its form.
    chkMessaggiClasseServer = Casella(d, "chkMessaggiClasseServer", "Visualizza i messaggi della classe server nella barra di stato");

    // The order fixes the tab indexes, from 0 for Generale to 6 for Servizio Notifica, and the
    // tests count on them. Code that selects a page uses its key, such as "ServizioFtp", so a
    // caption can change freely but a key cannot. The braced list is evaluated left to right, and
    // the inner strip members are assigned while it runs.
    TabStripOpzioni = Strip(d, "TabStripOpzioni",
                            {{PaginaGenerale(), "Generale"},
                             {PaginaAvanzate(), "Avanzate"},
                             {PaginaFtp(), "Servizio ftp"},
                             {PaginaStampe("picServizioStampe", "ServizioStampe"), "Servizo stampe"},
                             {PaginaFax(), "Servizio fax"},
                             {PaginaEmail(), "Servizio email"},
                             {PaginaNotifica("picServizioNotifica", "ServizioNotifica"), "Servizio Notifica"}});

    auto* picLogo = new QWidget(d);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    auto* logo = new QHBoxLayout(picLogo);
    for (auto [nome, icona] : {std::pair{"imgIconaApplicazione", QStyle::SP_ComputerIcon},
                               std::pair{"imgIconaConfigurazione", QStyle::SP_FileDialogDetailedView}}) {
        auto* immagine = Controllo<QLabel>(picLogo, nome, T(nome));
        immagine->setPixmap(style()->standardIcon(icona).pixmap(32, 32));
        logo->addWidget(immagine);
    }
    // The size is scaled from the current font instead of being fixed, so the title follows the
    // platform's setting: 10 points become 16.
    QFont titolo = lblTitolo->font();
    titolo.setPointSizeF(titolo.pointSizeF() * 1.6);
    titolo.setBold(true);
    lblTitolo->setFont(titolo);
    // Index 1 lies between the two icons added by the loop, so this must follow it. The stretch
    // gives the title all spare width and pushes the second icon to the right edge.
    logo->insertWidget(1, lblTitolo, 1);

    auto* disposizione = new QVBoxLayout(d);
    disposizione->addWidget(picLogo);
    // With the only stretch in this column, the strip takes the extra height when the dialog
    // grows.
    disposizione->addWidget(TabStripOpzioni, 1);
    auto* fondo = new QHBoxLayout;
    // The stretched version label fills the left of the row and keeps the three buttons together
    // on the right.
    fondo->addWidget(lblVersione, 1);
    fondo->addWidget(cmdOk);
    fondo->addWidget(cmdAnnulla);
    fondo->addWidget(cmdApplica);
    // The row was created without a parent; adding it here hands its ownership to the dialog's
    // layout.
    disposizione->addLayout(fondo);
}

// Places controls that already exist; adding them to the form moves them under the frame, which
// then owns them.
QWidget* frmOpzioni::PaginaGenerale()
{
    QWidget* pagina = Pagina("picGenerale", "Generale");
    auto* cornice = Cornice(pagina, "FrameGenerale");
    auto* forma = new QFormLayout(cornice);
    forma->addRow(Etichetta("Sigla cliente"), txtSiglaCliente);
    forma->addRow(Etichetta("Riavvia windows alle"), lstIntervalloRiavvioWindows);
    // Added without a label, so the check box spans both columns of the form.
    forma->addRow(chkMessaggiClasseServer);
    (new QVBoxLayout(pagina))->addWidget(cornice);
    return pagina;
}

// The image check opens its page through the keys "Avanzate" and "PercorsiImmagini", so both must
// stay in step with ControllaPercorsiImmagini.
QWidget* frmOpzioni::PaginaAvanzate()
{
    QWidget* pagina = Pagina("picAvanzate", "Avanzate");
    TabStripAvanzate =
        Strip(pagina, "TabStripAvanzate",
              {{PaginaPercorsiAmbiente("picAvanzatePercorsiAmbiente", "PercorsiAmbiente", nullptr, nullptr),
                "Percorsi ambiente"},
               {PaginaPercorsiImmagini("picAvanzatePercorsiImmagini", "PercorsiImmagini"), "Percorsi immagini"},
               {PaginaWebUpdate("picAvanzateWebUpdate", "WebUpdate"), "Web update"}});
    (new QVBoxLayout(pagina))->addWidget(TabStripAvanzate);
    return pagina;
}

// The strip is kept in a member so that callers can select an inner page by key after choosing the
// outer one.
QWidget* frmOpzioni::PaginaFtp()
{
    QWidget* pagina = Pagina("picServizioFtp", "ServizioFtp");
    TabStripProprietaFtp =
        Strip(pagina, "TabStripProprietaFtp",
              {{PaginaFtpConnessione("picFtpConnessione", "Connessione"), "Connessione"},
               {PaginaFtpTransazioni("picFtpTransazioni", "Transazioni", nullptr), "Transazioni"}});
    (new QVBoxLayout(pagina))->addWidget(TabStripProprietaFtp);
    return pagina;
}

// The keys "Proprieta" and "Cedolini" are used again in the email strip. They are unique only
// within one strip, so a search must be given the right one.
QWidget* frmOpzioni::PaginaFax()
{
    QWidget* pagina = Pagina("picServizioFax", "ServizioFax");
    TabStripProprietaFax = Strip(pagina, "TabStripProprietaFax",
                                 {{PaginaFaxProprieta("Proprieta"), "Proprietà"},
                                  {PaginaFaxCedolini("Cedolini"), "Cedolini"},
                                  {PaginaFaxSupportoCartaceo("SupportoCartaceo"), "Supporto cartaceo"},
                                  {PaginaFaxComposizioneNumero("ComposizioneNumero"), "Composizione numero"}});
    (new QVBoxLayout(pagina))->addWidget(TabStripProprietaFax);
    return pagina;
}

// Built like the fax page, with its own inner strip and keys.
QWidget* frmOpzioni::PaginaEmail()
{
    QWidget* pagina = Pagina("picServizioEmail", "ServizioEmail");
    TabStripProprietaEmail = Strip(pagina, "TabStripProprietaEmail",
                                   {{PaginaEmailProprieta("Proprieta"), "Proprietà"},
                                    {PaginaEmailConnessione("ConnessioneInternet"), "Connessione Internet"},
                                    {PaginaEmailCedolini("Cedolini"), "Cedolini"}});
    (new QVBoxLayout(pagina))->addWidget(TabStripProprietaEmail);
    return pagina;
}
