/*
 * Copies the loaded settings into the FTP client, the FTP server and the queue engine. Each table
 * function turns its part of udtSettaggi into a list of small closures; ApplicaSettaggiAlServer
 * joins the lists and hands them to GestioneErrori::EseguiPassi in one go. Nothing reaches a
 * target object while the tables are being built, so the order of the rows is the order of the
 * calls. An FTP service lacking a required setting gets a closing step that switches it off and
 * says why on the FTP monitor.
 */
#include "console/startup/ApplicaSettaggiAlServer.h"

#include "components/ftpclient/ObjFTPClientServer.h"
#include "components/ftpserver/objFTPServer.h"
#include "console/enginelink/ImpostazioniArrivi.h"
#include "console/mainwindow/frmPrincipale.h"
#include "console/startup/Comuni.h"
#include "console/startup/FinestreComuni.h"
#include "console/startup/GestioneErrori.h"
#include "engine/queues/CProprietaEmail.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/CProprietaNotifica.h"
#include "engine/queues/CProprietaRAS.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/server/ObjVelmora.h"
#include "platform/settings/AreaImpostazioni.h"

namespace {

using Passi = std::vector<std::function<void()>>;

// Appends one table to the list, keeping its order. The table is taken by value so that its
// closures can be moved out instead of copied.
void Aggiungi(Passi& passi, Passi altri)
{
    passi.insert(passi.end(), std::make_move_iterator(altri.begin()), std::make_move_iterator(altri.end()));
}

void Deseleziona(const char* strumento)
{
    // Both lookups may come back null, when there is no main window or no such tool; the step then
    // does nothing, and the rest of the shutdown still goes ahead.
    if (frmPrincipale* principale = frmPrincipale::Istanza())
        if (QAction* tool = principale->actbar->Strumento(QString::fromLatin1(strumento)))
            tool->setChecked(false);
}

// The pointer is captured as it stands, so the client must stay alive until the steps have run.
Passi TabellaClient(ObjFTPClientServer* c)
{
    const Settaggi& s = udtSettaggi;
    Passi passi = {
        [=] { c->setHost(s.FTPHost); },
        [=] { c->setUser(s.FTPUser); },
        [=] { c->setPassword(s.FTPPassword); },
        [=] { c->setOraInizio0(s.FTPOraInizio); },
        [=] { c->setOraFine0(s.FTPOraFine); },
        [=] { c->setOraInizio1(s.FTPOraInizio1); },
        [=] { c->setOraFine1(s.FTPOraFine1); },
        [=] { c->setIntervalloServer(s.FTPIntervallo); },
        [=] { c->setConnessioneViva(s.FTPConnessioneAperta); },
        [=] { c->setFileSemaforoClient(s.FileSemaforoMio); },
        [=] { c->setFileSemaforoHost(s.FileSemaforoHost); },
        [=] { c->setFileTransazioni(CartellaConsole() + QStringLiteral("/ListFtp.txt")); },
    };
    // The host is the one client setting treated as required. This step goes last, after the
    // setters, so that the service ends up inactive whatever they did; the toolbar button is
    // released along with it to match.
    if (s.FTPHost.isEmpty())
        passi.push_back([=] {
            Deseleziona("tServizioFTPClient");
            c->setServizioFTPAttivo(false);
            TestoMonitorFTP(QStringLiteral("Servizio FTP client disattivato. Indirizzo 'Host' non impostato"));
        });
    return passi;
}

// Meant for a stopped server: the caller builds this table only when the status is fssStop.
Passi TabellaServer(objFTPServer* f)
{
    const Settaggi& s = udtSettaggi;
    Passi passi = {
        [=] { f->setLocalAdress(s.FTPServerLocalAddress); },
        [=] { f->setPort(s.FTPServerPort); },
        [=] { f->setNomeUtente(s.FTPServerNomeUtente); },
        [=] { f->setPasswordUtente(s.FTPServerPasswordUtente); },
        [=] { f->setSystemName(s.FTPServerSystemName); },
        [=] { f->setQuitMessage(s.FTPServerQuitMessage); },
        [=] { f->setWelcomeMessage(s.FTPServerWelcomeMessage); },
        [=] { f->setPercorsoRoot(s.FTPServerPercorsoRoot); },
    };
    // The test is made while the table is built, the reaction comes later as its last step.
    // Keeping the bare pointer in the closure is fine because the messages are string literals,
    // which live as long as the program.
    if (const char* mancante = ImpostazioneServerFtpMancante(s))
        passi.push_back([=] {
            Deseleziona("tServizioFTPServer");
            f->setStatus(fssStop);
            TestoMonitorFTP(QString::fromUtf8(mancante));
        });
    return passi;
}

// Folds two independent flags into the engine's single choice. Sent only gives vlcfSeInviato,
// rejected only gives vlcfSeRespinto, neither gives vlcfNonStampare.
enmCopiaCartaceaFax CopiaCartacea(const Settaggi& s)
{
    // The combined case has to be tested first: with both flags set, the next test would also
    // match and rejected faxes would lose their paper copy.
    if (s.StampaFaxInviati && s.StampaFaxRespinti)
        return vlcfSempre;
    if (s.StampaFaxInviati)
        return vlcfSeInviato;
    if (s.StampaFaxRespinti)
        return vlcfSeRespinto;
    return vlcfNonStampare;
}

// The engine's rows in their order, each reaching its settings object afresh. The settings objects take the
// members they hold; the others come with their services.
Passi TabellaMotore(ObjVelmora* v)
{
    // Several rows cast a stored number straight to an engine enum, with no range check or
    // translation, so the settings must hold the engine's own values. A new row for such a setting
    // needs the same agreement between the two sides.
    const Settaggi& s = udtSettaggi;
    // The modes and the four service switches come before the detailed properties. The last row
    // differs from the others in its source: the quarantine days are read from AreaImpostazioni
    // when that step runs, not from the Settaggi structure.
    return {
        [=] { v->setModoAsincrono(true); },
        [=] { v->setIntervalloServer(3); },
        [=] { v->ProprietaStampa()->setServizioStampaAbilitato(true); },
        [=] { v->ProprietaFax()->setServizioFaxModemAbilitato(true); },
        [=] { v->ProprietaEmail()->setServizioEmailAbilitato(true); },
        [=] { v->ProprietaNotifica()->setServizioNotificaAbilitato(true); },
        [=] { v->ProprietaStampa()->setTempoEliminazioneStampeEffettuate(s.TempoEliminazioneStampeElaborate); },
        [=] { v->ProprietaStampa()->setTempoEliminazioneStampeRespinte(s.TempoEliminazioneStampeRespinte); },
        [=] { v->ProprietaStampa()->setGestioneCopie(enmGestioneCopieStampa(s.GestioneCopieStampa)); },
        [=] { v->ProprietaFax()->setTempoEliminazioneFaxInviati(s.TempoEliminazioneFaxInviati); },
        [=] { v->ProprietaFax()->setTempoEliminazioneFaxRespinti(s.TempoEliminazioneFaxRespinti); },
        [=] { v->ProprietaFax()->setCreaSoloImmagini(s.SoloImmagini); },
        [=] { v->ProprietaFax()->setFormatoImmagini(enmImageFormat(s.FormatoImmaginiFaxModem)); },
        [=] { v->ProprietaFax()->setPercorsoPubblicazioneRiepilogo(CartellaConsole()); },
        [=] { v->ProprietaFax()->setStampaCedolinoFax(enmStampaCedolinoFax(s.StampaCedFax)); },
        [=] { v->ProprietaFax()->setTipoCedolinoFax(enmTipoCedolinoFax(s.TipoCedFax)); },
        [=] { v->ProprietaFax()->setNomeStampanteCedolinoFax(s.StampanteCedFax); },
        [=] { v->ProprietaFax()->setStampaCedolinoPeriodico(s.StampaCedPeriodico); },
        [=] { v->ProprietaFax()->setNomeStampanteCedolinoPeriodico(s.StampanteCedPeriodico); },
        [=] { v->ProprietaFax()->setIntervalloCedolinoPeriodico(s.IntervalloCedPeriodico); },
        [=] { v->ProprietaFax()->setCopiaCartaceaFax(CopiaCartacea(s)); },
        [=] { v->ProprietaFax()->setNomeStampanteFaxInviati(s.StampanteFaxInviati); },
        [=] { v->ProprietaFax()->setNomeStampanteFaxRespinti(s.StampanteFaxRespinti); },
        [=] { v->ProprietaFax()->setIndicativoPaese(s.PrefissoInternazionale); },
        [=] { v->ProprietaFax()->setIndicativoLocalita(s.PrefissoLocale); },
        [=] { v->ProprietaFax()->setAccessoLineaInterurbana(s.AccessoLineaInterrurbana); },
        [=] { v->ProprietaFax()->setAccessoLineaUrbana(s.AccessoLineaUrbana); },
        [=] { v->ProprietaFax()->setNumeroTentativi(s.NumeroTentativiInvioFax); },
        [=] { v->ProprietaFax()->setIntervalloTentativi(s.IntervalloTentativiInvioFax); },
        [=] { v->ProprietaFax()->setDeviceInit(s.StringaInizializzazioneModem); },
        [=] { v->ProprietaFax()->setDeviceReset(s.StringaResettaggioModem); },
        [=] { v->ProprietaEmail()->setIntervalloInvioEmail(s.IntervalloInvioEmail); },
        [=] { v->ProprietaEmail()->setFrazioneIntervalloInvioEmail(s.FrazioneIntervalloInvioEmail); },
        [=] { v->ProprietaEmail()->setMailServer(s.SMTPMailServer); },
        [=] { v->ProprietaEmail()->setMailDomain(s.SMTPMailDomain); },
        [=] { v->ProprietaEmail()->setNomeStampanteAcrobat(s.NomeStampanteAcrobat); },
        [=] { v->ProprietaEmail()->setPercorsoFilePdf(s.PercorsoFilePdf); },
        [=] { v->ProprietaEmail()->setTempoEliminazioneEmailInviate(s.TempoEliminazioneEmailInviate); },
        [=] { v->ProprietaEmail()->setTempoEliminazioneEmailRespinte(s.TempoEliminazioneEmailRespinte); },
        [=] { v->ProprietaEmail()->setStampaCedolinoEmail(s.StampaCedEmail); },
        [=] { v->ProprietaEmail()->setTipoCedolinoEmail(enmTipoCedolinoEmail(s.TipoCedEmail)); },
        [=] { v->ProprietaEmail()->setNomeStampanteCedolinoEmail(s.StampanteCedEmail); },
        [=] { v->ProprietaRAS()->setConnessioneLAN(s.ConnessioneLan); },
        [=] { v->ProprietaRAS()->setNomeConnessione(s.ConnessioneRas); },
        [=] { v->ProprietaRAS()->setNomeUtente(s.UtenteRas); },
        [=] { v->ProprietaRAS()->setPassword(s.PasswordRas); },
        [=] { v->ProprietaNotifica()->setNotificaEmail(s.NotificaEmail); },
        [=] { v->ProprietaNotifica()->setNotificaFaxModem(s.NotificaFaxModem); },
        [=] { v->setGiorniQuarantena(ImpostazioniArrivi::Leggi(AreaImpostazioni()).giorniQuarantena); },
    };
}

} // namespace

// Returns the message for the first required FTP server setting that is missing, or null when all
// four are present. Only one gap is reported at a time: with port 0 and an empty user name the
// text speaks of the port, and the user name comes up once the port is set. The result is a UTF-8
// literal that the caller must not free.
const char* ImpostazioneServerFtpMancante(const Settaggi& s)
{
    if (s.FTPServerLocalAddress.isEmpty())
        return "Servizio FTP server disattivato. 'Indirizzo Locale' non impostato";
    // Zero counts as not set, so it cannot be used to ask the system for a free port.
    if (s.FTPServerPort == 0)
        return "Servizio FTP server disattivato. 'Numero porta' non impostato";
    if (s.FTPServerNomeUtente.isEmpty())
        return "Servizio FTP server disattivato. 'Nome utente' non impostato";
    if (s.FTPServerPasswordUtente.isEmpty())
        return "Servizio FTP server disattivato. 'Password utente' non impostata";
    return nullptr;
}

// Can be called again after the settings change, since it rebuilds every table from udtSettaggi.
// The engine object must exist by then; the two FTP objects are optional and are skipped when
// null.
void ApplicaSettaggiAlServer()
{
    Passi passi;
    if (ObjFTPClientServer* client = mobjFTPClientServer)
        Aggiungi(passi, TabellaClient(client));
    // A server that is not stopped is passed over entirely, including the check for missing
    // settings. A new port, for example, reaches it only through a call made while its status is
    // fssStop.
    if (objFTPServer* server = mobjFTPServer; server && server->Status() == fssStop)
        Aggiungi(passi, TabellaServer(server));
    // The engine rows go in without a condition and after the FTP ones, so they are present even
    // when neither FTP object exists.
    Aggiungi(passi, TabellaMotore(mobjVelmora));
    // Everything runs here, under the module and routine names given for error reporting.
    GestioneErrori::EseguiPassi(QStringLiteral("Comuni"), QStringLiteral("ApplicaSettaggiAlServer"), passi);
}
