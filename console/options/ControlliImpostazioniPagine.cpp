// The pages both forms lay out alike.
#include "console/options/ControlliImpostazioni.h"

#include "console/options/EditoriTesto.h"
#include "console/options/FabbricaControlli.h"
#include "console/options/GrigliaPercorsiImmagini.h"
#include "console/options/OrariFtp.h"
#include "console/options/WebUpdate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace FabbricaControlli;

// Builds the page from controls that already exist as children of the form: placing them in a
// layout makes the page or its frame their parent. A control can sit in one place only, so each
// page is built once per form.
QWidget* ControlliImpostazioni::PaginaPercorsiAmbiente(const char* nome, const char* chiave, const char* etichettaExtra,
                                                       QWidget* extra)
{
    QWidget* pagina = Pagina(nome, chiave);
    auto* cornice = Cornice(pagina, "FramePercorsiAmbiente");
    auto* forma = new QFormLayout(cornice);
    // Every label goes above its field, leaving the whole width to the paths.
    forma->setRowWrapPolicy(QFormLayout::WrapAllRows);
    forma->addRow(Etichetta("Directory di arrivo file '.evl'"), Cartella(txtDirectoryArrivoFileEvl, cmdDirectoryEvl));
    forma->addRow(Etichetta("Directory remota di arrivo file '.evl'"),
                  Cartella(txtDirectoryRemotaArrivoFileEvl, cmdDirectoryRemotaEvl));
    // The label text is used only together with the widget, so etichettaExtra may be null when
    // extra is.
    if (extra)
        forma->addRow(Etichetta(etichettaExtra), extra);
    forma->addRow(Etichetta("Directory pubblicazione riepilogo"),
                  Cartella(txtDirectoryPubblicazioneRiepilogo, cmdDirectoryRiepilogo));
    forma->addRow(Etichetta("Percorso di creazione dei file pdf"),
                  Cartella(txtDirectoryCreazioneFilePdf, cmdDirectoryCreazioneFilePdf));
    // The two semaphore files stand side by side. Each has a small form layout of its own, because
    // one form layout cannot hold two labelled fields in a row.
    auto* semafori = new QHBoxLayout;
    auto* mio = new QFormLayout;
    mio->setRowWrapPolicy(QFormLayout::WrapAllRows);
    mio->addRow(Etichetta("File semaforo Velmora"), txtFileSemaforoVelmora);
    auto* host = new QFormLayout;
    host->setRowWrapPolicy(QFormLayout::WrapAllRows);
    host->addRow(Etichetta("File semaforo dell' Host"), txtFileSemaforoHost);
    semafori->addLayout(mio);
    semafori->addLayout(host);
    // Added without a label, the pair spans the full width of the form.
    forma->addRow(semafori);
    (new QVBoxLayout(pagina))->addWidget(cornice);
    return pagina;
}

QWidget* ControlliImpostazioni::PaginaPercorsiImmagini(const char* nome, const char* chiave)
{
    QWidget* pagina = Pagina(nome, chiave);
    auto* colonna = new QVBoxLayout(pagina);
    auto* lblPercorsoImmagini = Etichetta("Percorsi di ricerca delle immagini");
    lblPercorsoImmagini->setObjectName(QStringLiteral("lblPercorsoImmagini"));
    colonna->addWidget(lblPercorsoImmagini);
    // The stretch gives the grid all the height the label does not need, so it grows with the
    // form.
    colonna->addWidget(grigliaPercorsi, 1);
    return pagina;
}

// The page is a plain container: webUpdate becomes its child and fills it.
QWidget* ControlliImpostazioni::PaginaWebUpdate(const char* nome, const char* chiave)
{
    QWidget* pagina = Pagina(nome, chiave);
    (new QVBoxLayout(pagina))->addWidget(webUpdate);
    return pagina;
}

// Two rows: the log-in beside the list of files found by the connection test, and below them the
// schedule across both columns.
QWidget* ControlliImpostazioni::PaginaFtpConnessione(const char* nome, const char* chiave)
{
    QWidget* pagina = Pagina(nome, chiave);
    auto* griglia = new QGridLayout(pagina);
    auto* forma = new QFormLayout;
    forma->addRow(Etichetta("Indirizzo FTP"), txtHost);
    forma->addRow(Etichetta("Utente"), txtUser);
    forma->addRow(Etichetta("Password"), txtPassword);
    // The empty label keeps the test button aligned with the boxes above it.
    forma->addRow(QString(), cmdProvaConnessione);
    griglia->addLayout(forma, 0, 0);
    griglia->addWidget(lvwFile, 0, 1);
    griglia->addWidget(orariFtp, 1, 0, 1, 2);
    // The extra width goes to the column of the file list, while the log-in keeps the width it
    // needs.
    griglia->setColumnStretch(1, 1);
    // The mode is set on an existing section, so lvwFile must have its columns before this page is
    // built.
    lvwFile->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    return pagina;
}

QWidget* ControlliImpostazioni::PaginaFtpTransazioni(const char* nome, const char* chiave, QPushButton* extra)
{
    QWidget* pagina = Pagina(nome, chiave);
    auto* colonna = new QVBoxLayout(pagina);
    auto* campi = new QFormLayout;
    campi->addRow(Etichetta("Verso transazione"), cmbFTPVerso);
    campi->addRow(Etichetta("File sull'Host"), txtFTPFileHost);
    campi->addRow(Etichetta("File sul Pc"), txtFTPFilePc);
    auto* pulsanti = new QHBoxLayout;
    // The stretch comes first and pushes the buttons to the right edge. The optional button of the
    // form ends up last, after Elimina.
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdFtpAggiungi);
    pulsanti->addWidget(cmdFtpElimina);
    if (extra)
        pulsanti->addWidget(extra);
    colonna->addLayout(campi);
    colonna->addLayout(pulsanti);
    // The list of transactions takes the remaining height. The boxes above it only prepare the
    // next addition.
    colonna->addWidget(lvwFTPFile, 1);
    // Column 0 shows the direction text and is kept as wide as its contents. As on the connection
    // page, the column must already exist.
    lvwFTPFile->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    return pagina;
}

QWidget* ControlliImpostazioni::PaginaStampe(const char* nome, const char* chiave)
{
    QWidget* pagina = Pagina(nome, chiave);
    auto* cornice = Cornice(pagina, "FrameProprietaStampe", "Proprietà stampe");
    auto* forma = new QFormLayout(cornice);
    forma->setRowWrapPolicy(QFormLayout::WrapAllRows);
    forma->addRow(Etichetta("Gestione copie"), cmbGestioneCopie);
    // The label has no picture until a copy mode is selected. The minimum size reserves its room,
    // so the sliders below do not move when the first example appears.
    picCopieStampaEsempio->setMinimumSize(250, 57);
    forma->addRow(picCopieStampaEsempio);
    // Scala and Passi receive the same count, 11, and must keep agreeing when the range changes.
    // These sliders are also bound with 5 in CollegaEditori, the same 5 given to Passi here, so a
    // new step concerns both places.
    forma->addRow(Etichetta("Elimina stampe elaborate dopo (minuti)"),
                  Scala(sldEliminaStampeElaborate, 11, Passi("Subito", 5, 5, 11)));
    forma->addRow(Etichetta("Elimina stampe respinte dopo (minuti)"),
                  Scala(sldEliminaStampeRespinte, 11, Passi("Subito", 5, 5, 11)));
    (new QVBoxLayout(pagina))->addWidget(cornice);
    return pagina;
}

QWidget* ControlliImpostazioni::PaginaFaxProprieta(const char* chiave)
{
    QWidget* pagina = Pagina("picFaxProprieta", chiave);
    auto* cornice = Cornice(pagina, "FrameProprietaFax", "Proprietà fax");
    auto* forma = new QFormLayout(cornice);
    forma->setRowWrapPolicy(QFormLayout::WrapAllRows);
    // The tick box stays outside FrameImmaginiFax: its handler disables that frame, and inside it
    // the box could no longer be ticked again.
    forma->addRow(chkImmaginiFaxModem);
    // The frame was created with the other controls and receives its layout here. A widget accepts
    // only one layout, another reason to build the page a single time.
    auto* immagini = new QFormLayout(FrameImmaginiFax);
    immagini->addRow(Etichetta("Formato"), cmbFormatoImmagineFaxModem);
    immagini->addRow(Etichetta("Destinazione"), Cartella(txtDestinazioneImmaginiFaxModem, cmdDestinazioneImmaginiFaxModem));
    forma->addRow(FrameImmaginiFax);
    // These two sliders count days, with 7 passed to both Scala and Passi, and are bound with a
    // factor of 1 in CollegaEditori.
    forma->addRow(Etichetta("Elimina i fax inviati dopo (giorni)"), Scala(sldEliminaFaxInviati, 7, Passi("Subito", 1, 1, 7)));
    forma->addRow(Etichetta("Elimina i fax respinti dopo (giorni)"), Scala(sldEliminaFaxRespinti, 7, Passi("Subito", 1, 1, 7)));
    forma->addRow(Etichetta("Ripristina servizio fax per errore dopo (minuti)"),
                  Scala(sldRipristinoServizioFaxPerErrore, 6, Passi("Mai", 5, 5, 6)));
    (new QVBoxLayout(pagina))->addWidget(cornice);
    return pagina;
}

// The page stacks two independent groups, the slip for faxes and the periodic slip, each with its
// governing control above the frame it enables.
QWidget* ControlliImpostazioni::PaginaFaxCedolini(const char* chiave)
{
    QWidget* pagina = Pagina("picFaxCedolini", chiave);
    auto* colonna = new QGridLayout(pagina);
    colonna->addWidget(Etichetta(" Stampa cedolino fax   "), 0, 0);
    // The mode list is outside FrameCedFax, because mode 0 disables the frame and the operator
    // must still be able to choose another mode.
    colonna->addWidget(cmbCedoliniFax, 0, 1);
    auto* cedFax = new QGridLayout(FrameCedFax);
    cedFax->addWidget(Etichetta("Destinazione"), 0, 0);
    cedFax->addWidget(cmbStCedFax, 0, 1);
    cedFax->addWidget(Etichetta("Tipo cedolino"), 1, 0);
    cedFax->addWidget(cmbTipoCedFax, 1, 1);
    // The fixed size keeps the frame's layout still when cmbCedoliniFax_Click clears the picture.
    picCedFaxEsempio->setFixedSize(48, 48);
    // The example sits in the third column and spans the rows of printer and slip type.
    cedFax->addWidget(picCedFaxEsempio, 0, 2, 2, 1);
    cedFax->setColumnStretch(1, 1);
    colonna->addWidget(FrameCedFax, 1, 0, 1, 2);
    colonna->addWidget(chkCedPeriodico, 2, 0, 1, 2);
    auto* periodico = new QGridLayout(FrameCedPeriodico);
    periodico->addWidget(Etichetta("Ore"), 0, 0);
    // The list of hours spans two rows, next to the printer's label and the printer list.
    periodico->addWidget(lstCedPeriodico, 1, 0, 2, 1);
    periodico->addWidget(Etichetta("Destinazione"), 1, 1);
    // The second row is stretched by the list of hours. Aligned to the top, the printer list stays
    // close to its label and is not centred in the tall cell.
    periodico->addWidget(cmbStCedPeriodico, 2, 1, Qt::AlignTop);
    periodico->setColumnStretch(1, 1);
    colonna->addWidget(FrameCedPeriodico, 3, 0, 1, 2);
    colonna->setColumnStretch(1, 1);
    return pagina;
}

// Lays out sent and rejected faxes with the same steps, so the two groups cannot drift apart. The
// tuples hold copies of the pointers, and the controls remain the form's own.
QWidget* ControlliImpostazioni::PaginaFaxSupportoCartaceo(const char* chiave)
{
    QWidget* pagina = Pagina("picFaxSupportoCartaceo", chiave);
    auto* carta = new QVBoxLayout(pagina);
    for (auto [casella, cornice, stampanti] : {std::tuple{chkFaxInviati, FrameFaxInviati, cmbStampanteInviati},
                                               std::tuple{chkFaxRespinti, FrameFaxRespinti, cmbStampanteRespinti}}) {
        // The tick box goes above its frame and not into it, since StampanteInFrame disables the
        // whole frame when it is unticked.
        carta->addWidget(casella);
        auto* f = new QFormLayout(cornice);
        f->addRow(Etichetta("Destinazione"), stampanti);
        carta->addWidget(cornice);
    }
    // The stretch at the end keeps both groups at the top of the page.
    carta->addStretch(1);
    return pagina;
}

QWidget* ControlliImpostazioni::PaginaFaxComposizioneNumero(const char* chiave)
{
    QWidget* pagina = Pagina("picFaxComposizioneNumero", chiave);
    auto* composizione = Cornice(pagina, "FrameComposizioneNumero", "Composizione numero modem");
    auto* campi = new QFormLayout(composizione);
    // The prefixes and line access codes are bound as text, not as numbers, so leading zeros
    // survive: "0039" stays "0039".
    campi->addRow(Etichetta("Prefisso internazionele"), txtPrefissoInternazionale);
    campi->addRow(Etichetta("Prefisso locale"), txtPrefissoLocale);
    campi->addRow(Etichetta("Accesso alla linea interurbana"), txtAccessoLineaInterurbana);
    campi->addRow(Etichetta("Accesso alla linea urbana"), txtAccessoLineaUrbana);
    // Unlike the boxes above, this one and the next are bound with EditoriTesto::Numero and fill
    // numeric settings.
    campi->addRow(Etichetta("Numero tentativi di invio"), txtNumeroTentativi);
    campi->addRow(Etichetta("Intervallo tentativo di invio (minuti)"), txtIntervalloTentativi);
    // The two modem strings are lists whose text can also be typed. StringaModem stores whatever
    // text they show.
    campi->addRow(Etichetta("Stringa di inizializzazione modem"), cmbStringaInizializzazioneModem);
    campi->addRow(Etichetta("Stringa di resettaggio modem"), cmbStringaResettaggioModem);
    (new QVBoxLayout(pagina))->addWidget(composizione);
    return pagina;
}

QWidget* ControlliImpostazioni::PaginaEmailProprieta(const char* chiave)
{
    QWidget* pagina = Pagina("picEmailProprieta", chiave);
    auto* cornice = Cornice(pagina, "FrameProprietaEmail");
    auto* forma = new QFormLayout(cornice);
    forma->addRow(Etichetta("SMTP mail server"), txtIndirizzoServerEmail);
    // The domain box and its button share one row. The box takes the spare width, and the button
    // fills it with the name of this computer.
    auto* dominio = new QHBoxLayout;
    dominio->addWidget(txtDominioEmail, 1);
    dominio->addWidget(cmdDominioEmail);
    forma->addRow(Etichetta("Nome dominio"), dominio);
    forma->addRow(Etichetta("Nome stampante Acrobat"), cmbStampanteAcrobat);
    // Both e-mail sliders use the same range of days, but the one for rejected e-mails may store
    // its value only when released, depending on m_differenze.
    forma->addRow(Etichetta("Elimina le email inviate dopo (giorni)"), Scala(sldEliminaEmailInviate, 7, Passi("Subito", 1, 1, 7)));
    forma->addRow(Etichetta("Elimina le email respinte dopo (giorni)"),
                  Scala(sldEliminaEmailRespinte, 7, Passi("Subito", 1, 1, 7)));
    (new QVBoxLayout(pagina))->addWidget(cornice);
    return pagina;
}

QWidget* ControlliImpostazioni::PaginaEmailConnessione(const char* chiave)
{
    QWidget* pagina = Pagina("picEmailConnessione", chiave);
    auto* colonna = new QVBoxLayout(pagina);
    // Outside the frame it governs, so that it can be ticked again after FrameCollegamentoRAS is
    // disabled.
    colonna->addWidget(chkConnessioneInternetConModem);
    auto* ras = new QGridLayout(FrameCollegamentoRAS);
    auto* conto = new QFormLayout;
    conto->addRow(Etichetta("Connessione RAS"), cmbConnessioniRAS);
    conto->addRow(Etichetta("Utente"), txtUtenteRas);
    conto->addRow(Etichetta("Password"), txtPasswordRas);
    // The account spans both columns. Below it, the two lists of the sending interval stand side
    // by side under their labels, which read together as one phrase.
    ras->addLayout(conto, 0, 0, 1, 2);
    ras->addWidget(Etichetta("Invia le email alle"), 1, 0);
    ras->addWidget(Etichetta("e"), 1, 1);
    // These lists belong to the dial-up frame: with the box unticked they cannot be used, but
    // chkConnessioneInternetConModem_Click does not clear them, so their settings are kept.
    ras->addWidget(lstIntervalloInvioEmail, 2, 0);
    ras->addWidget(lstFrazioneIntervalloInvioEmail, 2, 1);
    colonna->addWidget(FrameCollegamentoRAS, 1);
    return pagina;
}

// Same arrangement as the fax slip, with a tick in place of the mode list. chkCedEmail_Click
// enables the frame and fills or empties what is in it.
QWidget* ControlliImpostazioni::PaginaEmailCedolini(const char* chiave)
{
    QWidget* pagina = Pagina("picEmailCedolini", chiave);
    auto* ced = new QVBoxLayout(pagina);
    ced->addWidget(chkCedEmail);
    auto* cedEmail = new QGridLayout(FrameCedEmail);
    cedEmail->addWidget(Etichetta("Destinazione"), 0, 0);
    cedEmail->addWidget(cmbStCedEmail, 0, 1);
    cedEmail->addWidget(Etichetta("Tipo cedolino"), 1, 0);
    cedEmail->addWidget(cmbTipoCedEmail, 1, 1);
    // As on the fax page, the fixed size holds the picture's place while the box is unticked and
    // the label is empty.
    picCedEmailEsempio->setFixedSize(48, 48);
    cedEmail->addWidget(picCedEmailEsempio, 0, 2, 2, 1);
    cedEmail->setColumnStretch(1, 1);
    ced->addWidget(FrameCedEmail);
    ced->addStretch(1);
    return pagina;
}

// The three ticks are independent: each one writes its own flag through Flag and no other control
// depends on them, so the page needs no frame to enable or disable.
QWidget* ControlliImpostazioni::PaginaNotifica(const char* nome, const char* chiave)
{
    QWidget* pagina = Pagina(nome, chiave);
    auto* cornice = Cornice(pagina, "FrameNotifica");
    auto* colonna = new QVBoxLayout(cornice);
    colonna->addWidget(chkNotificaSovrascriviPST);
    colonna->addWidget(chkNotificaFax);
    colonna->addWidget(chkNotificaEmail);
    colonna->addStretch(1);
    (new QVBoxLayout(pagina))->addWidget(cornice);
    return pagina;
}
