/*
 * Ties the settings keys to the fields of a Settaggi record through one table, and converts
 * between a field and its stored text. An entry's variant holds a pointer to member or an array
 * index, and std::visit picks the conversion from that alternative's type, so the type of a field
 * decides how its text is read and written. Numbers are parsed by Intero and then checked against
 * the width of the field. The table is constant and handed out by reference.
 */
#include "console/startup/CampiSettaggi.h"

#include <QRegularExpression>
#include <limits>

namespace CampiSettaggi {

namespace {

using O = Origine;
// Key and field come from the same token, so they cannot drift apart. It also means that renaming
// a member of Settaggi changes the key under which its value is stored.
#define CAMPO(nome) #nome, &Settaggi::nome

// The position of an entry matters, as it fixes the order of the keys. The two arrival folders are
// elements of one array in the record, so they are spelled out with an index, 0 or 1, instead of
// CAMPO. A default marked CartellaProgramma is appended directly to the program folder, which is
// why it begins with a slash.
const std::vector<Chiave> chiavi = {
    {CAMPO(SiglaCliente), O::Testo, ""},
    {CAMPO(IntervalloRivvioWindows), O::Testo, "512"},
    {CAMPO(MessaggiClasseServer), O::Testo, "0"},
    {"DirectoryArrivoFile", 0, O::CartellaProgramma, "/Root/Pubblica"},
    {"DirectoryRemotaArrivoFile", 1, O::Testo, ""},
    {CAMPO(DirectoryPubblicazioneRiepilogo), O::CartellaProgramma, "/Root/Riepilogo"},
    {CAMPO(FileSemaforoMio), O::Testo, ""},
    {CAMPO(FileSemaforoHost), O::Testo, ""},
    {CAMPO(StampaFaxInviati), O::Testo, "0"},
    {CAMPO(StampaFaxRespinti), O::Testo, "0"},
    {CAMPO(StampanteFaxInviati), O::Testo, ""},
    {CAMPO(StampanteFaxRespinti), O::Testo, ""},
    {CAMPO(StampaCedPeriodico), O::Testo, "0"},
    {CAMPO(IntervalloCedPeriodico), O::Testo, "278784"},
    {CAMPO(StampanteCedPeriodico), O::Testo, ""},
    {CAMPO(StampaCedFax), O::Testo, "0"},
    {CAMPO(TipoCedFax), O::Testo, "-1"},
    {CAMPO(StampanteCedFax), O::Testo, ""},
    {CAMPO(TempoRipristinoServizioFaxPerErrore), O::Testo, "0"},
    {CAMPO(FTPHost), O::Testo, ""},
    {CAMPO(FTPUser), O::Testo, ""},
    {CAMPO(FTPPassword), O::Testo, "", true},
    {CAMPO(FTPOraInizio), O::Testo, "00.00"},
    {CAMPO(FTPOraFine), O::Testo, "24.00"},
    {CAMPO(FTPOraInizio1), O::Testo, "00.00"},
    {CAMPO(FTPOraFine1), O::Testo, "24.00"},
    {CAMPO(FTPConnessioneAperta), O::Testo, "-1"},
    {CAMPO(FTPIntervallo), O::Testo, "3"},
    {CAMPO(FTPServerLocalAddress), O::IndirizzoLocale, ""},
    {CAMPO(FTPServerPort), O::Testo, "21"},
    {CAMPO(FTPServerNomeUtente), O::Testo, "qorla"},
    {CAMPO(FTPServerPasswordUtente), O::Testo, "", true},
    {CAMPO(FTPServerPercorsoRoot), O::CartellaProgramma, "/Root"},
    {CAMPO(FTPServerSystemName), O::NomeLocale, ""},
    {CAMPO(FTPServerWelcomeMessage), O::Testo, "Benvenuti in Velmora FTP Server"},
    {CAMPO(FTPServerQuitMessage), O::Testo, "Ciao. Alla prossima"},
    {CAMPO(SoloImmagini), O::Testo, "0"},
    {CAMPO(DestinazioneImmagini), O::Testo, ""},
    {CAMPO(FormatoImmaginiFaxModem), O::Testo, "3"},
    {CAMPO(TempoEliminazioneStampeElaborate), O::Testo, "5"},
    {CAMPO(TempoEliminazioneStampeRespinte), O::Testo, "5"},
    {CAMPO(GestioneCopieStampa), O::Testo, "0"},
    {CAMPO(TempoEliminazioneFaxInviati), O::Testo, "1"},
    {CAMPO(TempoEliminazioneFaxRespinti), O::Testo, "3"},
    {CAMPO(TempoEliminazioneEmailInviate), O::Testo, "1"},
    {CAMPO(TempoEliminazioneEmailRespinte), O::Testo, "3"},
    {CAMPO(PrefissoInternazionale), O::Testo, "39"},
    {CAMPO(PrefissoLocale), O::Testo, ""},
    {CAMPO(AccessoLineaInterrurbana), O::Testo, ""},
    {CAMPO(AccessoLineaUrbana), O::Testo, ""},
    {CAMPO(NumeroTentativiInvioFax), O::Testo, "3"},
    {CAMPO(IntervalloTentativiInvioFax), O::Testo, "3"},
    {CAMPO(StringaInizializzazioneModem), O::Testo, ""},
    {CAMPO(StringaResettaggioModem), O::Testo, ""},
    {CAMPO(IntervalloInvioEmail), O::Testo, "8667392"},
    {CAMPO(FrazioneIntervalloInvioEmail), O::Testo, "1"},
    {CAMPO(SMTPMailServer), O::Testo, ""},
    {CAMPO(SMTPMailDomain), O::Testo, ""},
    {CAMPO(NomeStampanteAcrobat), O::Testo, ""},
    {CAMPO(PercorsoFilePdf), O::CartellaProgramma, "/Pdf Output"},
    {CAMPO(StampaCedEmail), O::Testo, "0"},
    {CAMPO(TipoCedEmail), O::Testo, "-1"},
    {CAMPO(StampanteCedEmail), O::Testo, ""},
    {CAMPO(ConnessioneLan), O::Testo, "-1"},
    {CAMPO(ConnessioneRas), O::Testo, ""},
    {CAMPO(UtenteRas), O::Testo, ""},
    {CAMPO(PasswordRas), O::Testo, "", true},
    {CAMPO(NotificaSovrascriviPST), O::Testo, "-1"},
    {CAMPO(NotificaFaxModem), O::Testo, "-1"},
    {CAMPO(NotificaEmail), O::Testo, "-1"},
    {CAMPO(WebUpdateGiorni), O::Testo, "0"},
    {CAMPO(WebUpdateOra), O::Testo, "00.00"},
    {CAMPO(WebUpdateSiglaCliente), O::Testo, ""},
};

#undef CAMPO

// A decimal whole number: digits with an optional leading minus, nothing else.
std::optional<qint64> Intero(const QString& testo)
{
    // Eighteen digits reach at most 999999999999999999, below the qint64 limit of
    // 9223372036854775807, so the conversion after the match cannot overflow. Empty text, "+5" and
    // "1.5" are refused, while "007" passes and gives 7.
    static const QRegularExpression forma(QStringLiteral("^-?[0-9]{1,18}$"));
    if (!forma.match(testo).hasMatch())
        return std::nullopt;
    return testo.toLongLong();
}

template <typename T>
bool ImpostaIntero(T& campo, const QString& testo)
{
    const auto valore = Intero(testo);
    // The comparison is made on the 64-bit value, before narrowing. For a quint8 field "255" is
    // stored, while "256" and "-1" are refused; a bare cast would turn 256 into 0.
    if (!valore || *valore < std::numeric_limits<T>::min() || *valore > std::numeric_limits<T>::max())
        return false;
    campo = T(*valore);
    return true;
}

// Takes the words True and False in any letter case as well as whole numbers, where anything but
// zero means true. Both "-1" and "2" set the flag, and Testo then gives "-1" for either, so the
// original spelling is not kept.
bool ImpostaFlag(bool& campo, const QString& testo)
{
    if (testo.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        campo = true;
        return true;
    }
    if (testo.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        campo = false;
        return true;
    }
    const auto valore = Intero(testo);
    if (!valore)
        return false;
    campo = *valore != 0;
    return true;
}

} // namespace

const std::vector<Chiave>& Chiavi()
{
    return chiavi;
}

QString Testo(const Settaggi& record, const Chiave& chiave)
{
    return std::visit(
        [&record](const auto& campo) -> QString {
            using C = std::decay_t<decltype(campo)>;
            // The index is handled first because it is not a pointer to member and could not be
            // applied to the record. The final branch serves the three integer widths; a quint8 is
            // promoted to int there, so 7 becomes "7" and not a character.
            if constexpr (std::is_same_v<C, int>)
                return record.DirectoryArrivoFile[size_t(campo)];
            else if constexpr (std::is_same_v<C, QString Settaggi::*>)
                return record.*campo;
            else if constexpr (std::is_same_v<C, bool Settaggi::*>)
                return record.*campo ? QStringLiteral("-1") : QStringLiteral("0");
            else
                return QString::number(record.*campo);
        },
        chiave.campo);
}

bool Imposta(Settaggi& record, const Chiave& chiave, const QString& testo)
{
    return std::visit(
        [&](const auto& campo) -> bool {
            using C = std::decay_t<decltype(campo)>;
            if constexpr (std::is_same_v<C, int>) {
                record.DirectoryArrivoFile[size_t(campo)] = testo;
                return true;
            } else if constexpr (std::is_same_v<C, QString Settaggi::*>) {
                // A text field takes whatever it is given, the empty text included, so a refusal
                // can come only from a flag or a number.
                record.*campo = testo;
                return true;
            } else if constexpr (std::is_same_v<C, bool Settaggi::*>) {
                return ImpostaFlag(record.*campo, testo);
            } else {
                return ImpostaIntero(record.*campo, testo);
            }
        },
        chiave.campo);
}

bool Numerico(const Chiave& chiave)
{
    return !std::holds_alternative<int>(chiave.campo) && !std::holds_alternative<QString Settaggi::*>(chiave.campo);
}

} // namespace CampiSettaggi
