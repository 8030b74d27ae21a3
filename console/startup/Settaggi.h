/*
 * Holds the console's settings as plain values with no logic beyond comparison. The initial zeros
 * and empty strings are only the state before loading, not the working defaults: FTPServerPort
 * starts at 0 here, while the start leaves 21 in it when the stored text is not a number.
 */
#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

// The console settings record: one field per settings key, in the declared order. Flags are Booleans, stored
// as -1 and 0. The two arrival folders are one array: 0 the local one, 1 the remote one.
struct Settaggi {
    // The strings have no initialiser because a QString starts out null, which isEmpty() also
    // reports as empty.
    QString SiglaCliente;
    bool MessaggiClasseServer = false;
    // Exactly two elements; an index beyond 1 is undefined behaviour with the [] operator.
    std::array<QString, 2> DirectoryArrivoFile;
    QString DirectoryPubblicazioneRiepilogo;
    QString FileSemaforoMio;
    QString FileSemaforoHost;
    bool StampaFaxInviati = false;
    bool StampaFaxRespinti = false;
    QString StampanteFaxInviati;
    QString StampanteFaxRespinti;
    bool StampaCedPeriodico = false;
    qint32 IntervalloCedPeriodico = 0;
    QString StampanteCedPeriodico;
    qint16 StampaCedFax = 0;
    qint16 TipoCedFax = 0;
    QString StampanteCedFax;
    QString FTPHost;
    QString FTPUser;
    QString FTPPassword;
    QString FTPOraInizio;
    QString FTPOraFine;
    QString FTPOraInizio1;
    QString FTPOraFine1;
    bool FTPConnessioneAperta = false;
    qint16 FTPIntervallo = 0;
    QString FTPServerLocalAddress;
    // Wider than 16 signed bits on purpose of range: port numbers reach 65535, while a qint16 ends
    // at 32767.
    qint32 FTPServerPort = 0;
    QString FTPServerNomeUtente;
    QString FTPServerPasswordUtente;
    QString FTPServerPercorsoRoot;
    QString FTPServerSystemName;
    QString FTPServerWelcomeMessage;
    QString FTPServerQuitMessage;
    bool SoloImmagini = false;
    QString DestinazioneImmagini;
    qint32 FormatoImmaginiFaxModem = 0;
    // The quint8 fields hold 0 to 255. A larger number wraps when assigned, so 256 becomes 0;
    // check the range before narrowing.
    quint8 TempoRipristinoServizioFaxPerErrore = 0;
    quint8 TempoEliminazioneStampeElaborate = 0;
    quint8 TempoEliminazioneStampeRespinte = 0;
    quint8 GestioneCopieStampa = 0;
    quint8 TempoEliminazioneFaxInviati = 0;
    quint8 TempoEliminazioneFaxRespinti = 0;
    quint8 TempoEliminazioneEmailInviate = 0;
    quint8 TempoEliminazioneEmailRespinte = 0;
    QString PrefissoInternazionale;
    QString PrefissoLocale;
    QString AccessoLineaInterrurbana;
    QString AccessoLineaUrbana;
    quint8 NumeroTentativiInvioFax = 0;
    quint8 IntervalloTentativiInvioFax = 0;
    QString StringaInizializzazioneModem;
    QString StringaResettaggioModem;
    QString SMTPMailServer;
    QString SMTPMailDomain;
    qint32 FrazioneIntervalloInvioEmail = 0;
    qint32 IntervalloInvioEmail = 0;
    QString NomeStampanteAcrobat;
    QString ConnessioneRas;
    QString UtenteRas;
    QString PasswordRas;
    QString PercorsoFilePdf;
    bool ConnessioneLan = false;
    bool StampaCedEmail = false;
    qint16 TipoCedEmail = 0;
    QString StampanteCedEmail;
    bool NotificaSovrascriviPST = false;
    bool NotificaFaxModem = false;
    bool NotificaEmail = false;
    qint32 IntervalloRivvioWindows = 0;
    qint32 WebUpdateGiorni = 0;
    QString WebUpdateOra;
    QString WebUpdateSiglaCliente;

    // Compares the fields one by one, both array elements included, so a new field takes part
    // without further work. A null QString and an empty one count as equal.
    bool operator==(const Settaggi&) const = default;
};
