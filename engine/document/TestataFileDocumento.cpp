/*
 * Turns a document into its header, text lines of a label and one value, and back again. Scrivi
 * builds the bytes, Salva stores them alone or through a grouped write, and Carica fills a
 * document by taking the values one after the other. Reading goes by position and not by label, so
 * the order of lines in Scrivi and in the reading methods must stay the same, and a line added
 * later needs a version test for files that lack it. Fax or e-mail data equal to a new document's
 * are stepped over on loading, which saves making their objects.
 */
#include "engine/document/TestataFileDocumento.h"

#include "common/ListaTesto.h"
#include "common/PasswordProtetta.h"
#include "common/Percorsi.h"
#include "common/ScritturaRaggruppata.h"
#include "common/VelmoraError.h"
#include "components/log/ObjLogs.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/CampiCanali.h"
#include "engine/document/LettoreCoppie.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/CDatiNotifica.h"

#include <functional>
#include <limits>
#include <vector>

namespace {

// Earlier layouts that can still be loaded. They are compared as text, so each part must keep its
// two digits: "05.02.01" comes before "05.10.00" as it should, but "5.2.1" would come after both.
const QString v050000 = QStringLiteral("05.00.00");
const QString v050031 = QStringLiteral("05.00.31");
const QString v050100 = QStringLiteral("05.01.00");
const QString v050200 = QStringLiteral("05.02.00");
const QString v050201 = QStringLiteral("05.02.01");

void Log(ObjLogs* log, const QString& testo, LogTipiEventi tipo)
{
    if (log)
        log->EventoLog(testo, tipo);
}

// Lines as the writer builds them: a label and one value.
class Righe {
public:
    // The reference is to the one writer shared by all lines, so the value must be added at once:
    // a reference kept past the next call would write into the next line.
    ListaTesto::Scrittore& riga(const QString& etichetta)
    {
        // The line before must be stored first, since the assignment below throws its content
        // away.
        chiudi();
        m_corrente = ListaTesto::Scrittore();
        m_corrente.testo(etichetta);
        m_aperta = true;
        return m_corrente;
    }
    QByteArray bytes()
    {
        // No further riga() follows the last line, so it is closed here or it would be missing. A
        // second call adds nothing, because the line is no longer open.
        chiudi();
        return m_bytes;
    }

private:
    void chiudi()
    {
        // On the first riga() nothing is open yet; without this test the header would begin with
        // an empty line.
        if (m_aperta)
            m_bytes += m_corrente.riga();
        m_aperta = false;
    }
    ListaTesto::Scrittore m_corrente;
    QByteArray m_bytes;
    bool m_aperta = false;
};

// Passes -32768 to 32767 and raises error 6 for the rest. A plain cast would silently turn 40000
// into -25536.
qint16 Piccolo(qint64 valore)
{
    if (valore < std::numeric_limits<qint16>::min() || valore > std::numeric_limits<qint16>::max())
        GeneraErrore(6, NomeMotore(), QStringLiteral("Overflow"));
    return static_cast<qint16>(valore);
}

constexpr qint64 min16 = std::numeric_limits<qint16>::min();
constexpr qint64 max16 = std::numeric_limits<qint16>::max();

// The lines of one channel's data in a header of the current layout.
struct SezioneNuova {
    // Index of the section's first line; it is compared with the reader's position, so both must
    // count from the start of the header.
    size_t inizio = 0;
    size_t righe = 0;   // none when the writer's layout was not recognised
};

// The header of a new document as the writer writes it, with the lines of its fax and e-mail data.
struct Nuova {
    QByteArray bytes;
    // These are views into bytes and hold no text of their own, so bytes must live as long as they
    // do and must not be changed.
    std::vector<QByteArrayView> righe;
    SezioneNuova fax;
    SezioneNuova email;
};

// Built at the first call and then kept, as a local static is initialised once even with several
// threads. It comes from Scrivi itself and not from a fixed text, so a changed default or a new
// line shows up here without further work.
const Nuova& TestataNuova()
{
    static const Nuova nuova = [] {
        Nuova n;
        {
            ObjDocumento documento;
            n.bytes = TestataFileDocumento::Scrivi(documento, PasswordProtetta(QString()));
        }
        n.righe = ListaTesto::RigheDi(QByteArrayView(n.bytes));
        const auto riga = [&n](const char* etichetta) {
            // The closing quote and the comma belong to the match, so a label that merely begins
            // another one is not mistaken for it, as "Stampa diretta" and "Stampa diretta fine
            // pagina" would be.
            const QByteArray inizio = '"' + QByteArray(etichetta) + "\",";
            for (size_t i = 0; i < n.righe.size(); ++i)
                if (n.righe[i].startsWith(inizio))
                    return i;
            // One past the last index means not found; the section built from it then comes out
            // empty.
            return n.righe.size();
        };
        const auto sezione = [&](const char* prima, const char* dopo) {
            // A section runs from its first label up to, but not including, the first label of the
            // next. Both must exist and be in this order, or the section has no lines and is never
            // skipped on loading.
            const size_t inizio = riga(prima), fine = riga(dopo);
            return inizio < fine && fine < n.righe.size() ? SezioneNuova {inizio, fine - inizio} : SezioneNuova {};
        };
        // As Scrivi orders the lines, 24 come before the fax data and 29 belong to them, so this
        // is {24, 29}. The 11 print lines follow, and the e-mail section is {64, 31}. Renaming one
        // of these four labels in Scrivi requires the same change here, or the section is no
        // longer found.
        n.fax = sezione("Prefisso internazionale fax", "Nome stampante stampa");
        n.email = sezione("Indirizzo del server email", "Indirizzo notifica");
        return n;
    }();
    return nuova;
}
} // namespace

// When the current version is raised, the outgoing one must be added here, or Carica will refuse
// the files already saved with it.
bool TestataFileDocumento::VersioneNota(const QString& versione)
{
    return versione == VersioneCorrente() || versione == v050000 || versione == v050031 || versione == v050100
        || versione == v050200 || versione == v050201;
}

QByteArray TestataFileDocumento::Scrivi(ObjDocumento& d, const PasswordProtetta& password)
{
    // A channel's data the document has not made yet is written as a new document holds it, without making it.
    CDatiFaxModem faxNuovo;
    CDatiEmail emailNuova;
    // The member is tested directly because DatiFaxModem() would make the data. The local objects
    // stand in for what is missing and outlive the references to them.
    CDatiFaxModem& fax = d.m_datiFaxModem ? *d.m_datiFaxModem : faxNuovo;
    CNumeroFax& numero = *fax.NumeroFax();
    CDatiStampa& stampa = *d.DatiStampa();
    CDatiEmail& email = d.m_datiEmail ? *d.m_datiEmail : emailNuova;
    CDatiNotifica& notifica = *d.DatiNotifica();
    Righe r;
    r.riga(QStringLiteral("Tipo documento")).intero(d.TipoDocumento());
    r.riga(QStringLiteral("Versione documento")).testo(d.VersioneFileDocumento());
    r.riga(QStringLiteral("ID documento")).testo(d.IdDocumento());
    r.riga(QStringLiteral("Stato documento")).intero(d.StatoDocumento());
    r.riga(QStringLiteral("Data documento")).data(d.DataDocumento());
    r.riga(QStringLiteral("Descrizione documento")).testo(d.DescrizioneDocumento());
    r.riga(QStringLiteral("Priorità documento")).intero(d.PrioritaDocumento());
    r.riga(QStringLiteral("Destinazione documento")).intero(d.DestinazioneDocumento());
    r.riga(QStringLiteral("Sigla cliente documento")).testo(d.SiglaClienteDocumento());
    r.riga(QStringLiteral("Codice ditta documento")).testo(d.CodiceDittaDocumento());
    r.riga(QStringLiteral("Codice suddivisione documento")).testo(d.CodiceSuddivisioneDocumento());
    r.riga(QStringLiteral("Utente documento")).testo(d.UtenteDocumento());
    r.riga(QStringLiteral("Codice intestatario documento")).testo(d.CodiceIntestatarioDocumento());
    r.riga(QStringLiteral("Ragione intestatario documento")).testo(d.RagSocIntestatarioDocumento());
    r.riga(QStringLiteral("Lingua documento")).intero(d.LinguaDocumento());
    r.riga(QStringLiteral("Documento cancellato")).flag(d.DocumentoCancellato());
    r.riga(QStringLiteral("Ora documento inserito")).data(d.OraDocumentoInserito());
    r.riga(QStringLiteral("Ora documento in coda")).data(d.OraDocumentoInCoda());
    r.riga(QStringLiteral("Ora documento in uscita")).data(d.OraDocumentoInUscita());
    r.riga(QStringLiteral("Ora documento in conferma")).data(d.OraDocumentoInConferma());
    r.riga(QStringLiteral("Ora documento elaborato")).data(d.OraDocumentoElaborato());
    r.riga(QStringLiteral("Errore documento")).testo(d.ErroreDocumento());
    r.riga(QStringLiteral("Numero volte di elaborazione del documento")).intero(d.NumeroVolteElaborato());
    r.riga(QStringLiteral("Marcato per file di riepilogo")).flag(d.MarcatoPerFileRiepilogo());
    r.riga(QStringLiteral("Prefisso internazionale fax")).testo(numero.PrefissoInternazionale());
    r.riga(QStringLiteral("Prefisso locale fax")).testo(numero.PrefissoLocale());
    r.riga(QStringLiteral("Numero fax")).testo(numero.Numero());
    r.riga(QStringLiteral("Nome destinatario fax")).testo(fax.NomeDestinatario());
    r.riga(QStringLiteral("Società destinatario fax")).testo(fax.SocietaDestinatario());
    r.riga(QStringLiteral("Oggetto fax")).testo(fax.Oggetto());
    r.riga(QStringLiteral("Mittente fax")).testo(fax.Mittente());
    r.riga(QStringLiteral("Inviare frontespizio fax")).flag(fax.InviaFrontespizio());
    r.riga(QStringLiteral("Ora richiesta inizio invio fax")).testo(fax.OraRichiestaInizioInvio());
    r.riga(QStringLiteral("Ora richiesta fine invio fax")).testo(fax.OraRichiestaFineInvio());
    r.riga(QStringLiteral("Inizio trasmissione fax")).data(fax.OraInizioTrasmissione());
    r.riga(QStringLiteral("Fine trasmissione fax")).data(fax.OraFineTrasmissione());
    // The e-mail section has a line with this same label. Reading by position keeps them apart,
    // while a search by label would stop at this one.
    r.riga(QStringLiteral("Marcato per cedolino periodico")).flag(fax.MarcatoPerCedolinoPeriodico());
    r.riga(QStringLiteral("Marcato per cedolino fax")).flag(fax.MarcatoPerCedolino());
    r.riga(QStringLiteral("Marcato per stampa fax")).flag(fax.MarcatoPerStampa());
    // The count is wider than the 16 bits the reader accepts, so one that is too large stops the
    // writing here instead of giving a file that can't be read back.
    r.riga(QStringLiteral("Numero pagine inviate del fax")).intero(Piccolo(fax.PagineInviate()));
    r.riga(QStringLiteral("Indirizzo email alternativo fax")).testo(fax.IndirizzoEmail());
    // Ten lines are written whether the notes are filled or not, because the reader takes exactly
    // ten.
    for (qint16 i = 0; i <= 9; ++i)
        r.riga(QStringLiteral("Nota frontespizio fax %1").arg(i)).testo(fax.NotaFrontespizio(i));
    r.riga(QStringLiteral("Nome stampante cedolino fax")).testo(fax.NomeStampanteCedolino());
    r.riga(QStringLiteral("Stampare cedolino fax")).flag(fax.StampareCedolino());
    r.riga(QStringLiteral("Nome stampante stampa")).testo(stampa.NomeStampante());
    r.riga(QStringLiteral("Numero copie stampa")).intero(stampa.NumeroCopie());
    r.riga(QStringLiteral("Stampare banner stampa")).flag(stampa.StampareBanner());
    r.riga(QStringLiteral("Dimensione stampa")).intero(stampa.DimensionePagina());
    r.riga(QStringLiteral("Orientamento stampa")).intero(stampa.Orientamento());
    r.riga(QStringLiteral("Bin stampante")).intero(stampa.BinStampante());
    r.riga(QStringLiteral("Stampa diretta")).flag(stampa.StampaDiretta());
    r.riga(QStringLiteral("Stampa diretta fine pagina")).flag(stampa.StampaDirettaFinePagina());
    r.riga(QStringLiteral("Stampa diretta foglio bianco")).flag(stampa.StampaDirettaFoglioBianco());
    r.riga(QStringLiteral("Stampa diretta righe bianche")).intero(stampa.StampaDirettaRigheBianche());
    r.riga(QStringLiteral("Stampa fronte retro")).intero(stampa.FronteRetro());
    r.riga(QStringLiteral("Indirizzo del server email")).testo(email.MailServer());
    r.riga(QStringLiteral("Nome mittente email")).testo(email.From());
    r.riga(QStringLiteral("Indirizzo email del mittente")).testo(email.FromAddr());
    r.riga(QStringLiteral("Indirizzo email di risposta")).testo(email.ReplyToAddr());
    r.riga(QStringLiteral("Lista nomi destinatari principali email")).testo(email.SendTo());
    r.riga(QStringLiteral("Lista indirizzi email destinatari principali")).testo(email.SendToAddr());
    r.riga(QStringLiteral("Lista nomi destinatari carbon copy email")).testo(email.SendToCC());
    r.riga(QStringLiteral("Lista indirizzi email destinatari carbon copy")).testo(email.SendToCCAddr());
    r.riga(QStringLiteral("Lista nomi destinatari blind carbon copy email")).testo(email.SendToBCC());
    r.riga(QStringLiteral("Lista indirizzi email destinatari blind carbon copy")).testo(email.SendToBCCAddr());
    r.riga(QStringLiteral("Oggetto email")).testo(email.Subject());
    r.riga(QStringLiteral("Invia copia email al mittente")).flag(email.SendToSender());
    r.riga(QStringLiteral("File allegati all'email")).testo(email.AttachFiles());
    r.riga(QStringLiteral("File di testo del corpo email")).testo(email.BodyTextFile());
    r.riga(QStringLiteral("Inizio trasmissione email")).data(email.OraInizioTrasmissione());
    r.riga(QStringLiteral("Fine trasmissione email")).data(email.OraFineTrasmissione());
    r.riga(QStringLiteral("Marcato per cedolino periodico")).flag(email.MarcatoPerCedolinoPeriodico());
    r.riga(QStringLiteral("Marcato per cedolino email")).flag(email.MarcatoPerCedolino());
    r.riga(QStringLiteral("Marcato per stampa email")).flag(email.MarcatoPerStampa());
    r.riga(QStringLiteral("Nome account per l'autenticazione")).testo(email.AccountName());
    // The password never reaches the file in clear.
    r.riga(QStringLiteral("Password account per l'autenticazione")).testo(email.AccountPasswordProtetta(password));
    for (qint16 i = 0; i <= 9; ++i)
        r.riga(QStringLiteral("Rigo testo email %1").arg(i)).testo(email.RigoTestoEmail(i));
    r.riga(QStringLiteral("Indirizzo notifica")).testo(notifica.IndirizzoNotifica());
    r.riga(QStringLiteral("Da notificare")).flag(notifica.Notificare());
    return r.bytes();
}

// A null group means that the file is written by itself, and a null log that nothing is logged.
void TestataFileDocumento::Salva(ObjDocumento& documento, ObjLogs* log, const PasswordProtetta& password,
                                 ScritturaRaggruppata* gruppo)
{
    Log(log, QStringLiteral("SalvaTestataFileDocumento> Entra"), lgmInformazione);
    // The whole content is built before the file is touched, so an error raised by Scrivi leaves
    // the stored header as it was.
    const QByteArray contenuto = Scrivi(documento, password);
    // Both ways report failure as false, which becomes error 75 with the path; the "Esce" line is
    // then not logged.
    const bool scritto = gruppo ? gruppo->Scrivi(documento.FileDocumento(), contenuto)
                                : Percorsi::ScriviAtomico(documento.FileDocumento(), contenuto);
    if (!scritto)
        GeneraErrore(75, NomeMotore(),
                     QStringLiteral("Errore di accesso al percorso/file: '%1'").arg(documento.FileDocumento()));
    Log(log, QStringLiteral("SalvaTestataFileDocumento> Esce"), lgmInformazione);
}

// Every call on the reader takes the next line, so the order of these statements is the file's
// layout and not a matter of style.
void TestataFileDocumento::LeggiFax(LettoreCoppie& l, CDatiFaxModem& fax, const Presente& presente)
{
    // This has to take the seven lines from the international prefix to the sender, so that the
    // cover page flag comes next.
    CampiCanali::LeggiDestinatarioFax(l, fax);
    fax.setInviaFrontespizio(l.Flag());
    fax.setOraRichiestaInizioInvio(l.Testo());
    fax.setOraRichiestaFineInvio(l.Testo());
    fax.setOraInizioTrasmissione(l.Data());
    fax.setOraFineTrasmissione(l.Data());
    fax.setMarcatoPerCedolinoPeriodico(l.Flag());
    fax.setMarcatoPerCedolino(l.Flag());
    fax.setMarcatoPerStampa(l.Flag());
    fax.setPagineInviate(static_cast<qint32>(l.Intero(min16, max16)));
    fax.setIndirizzoEmail(l.Testo());
    for (qint16 i = 0; i <= 9; ++i)
        fax.setNotaFrontespizio(i, l.Testo());
    // A 05.00.00 file has neither of the last two lines and a 05.00.31 file only this one. Reading
    // a line that is not there would take the first print line in its place and shift all the
    // values after it.
    if (presente(v050031))
        fax.setNomeStampanteCedolino(l.Testo());
    if (presente(v050100))
        fax.setStampareCedolino(l.Flag());
}

void TestataFileDocumento::LeggiEmail(LettoreCoppie& l, CDatiEmail& email, const Presente& presente, ObjLogs* log,
                                      const PasswordProtetta& password)
{
    // Twelve lines go here, from the server address to the flag for a copy to the sender; the
    // attachments must be next.
    CampiCanali::LeggiIndirizziEmail(l, email, CampiCanali::SiNoFlag);
    email.setAttachFiles(l.Testo());
    email.setBodyTextFile(l.Testo());
    email.setOraInizioTrasmissione(l.Data());
    email.setOraFineTrasmissione(l.Data());
    email.setMarcatoPerCedolinoPeriodico(l.Flag());
    email.setMarcatoPerCedolino(l.Flag());
    email.setMarcatoPerStampa(l.Flag());
    // The two account lines are expected only from the current version on. If that version is
    // raised, this test must keep naming the present one, or files saved today would be read
    // without these lines and the ten text rows would start two lines too early.
    if (presente(VersioneCorrente())) {
        email.setAccountName(l.Testo());
        const QString protetta = l.Testo();
        if (!PasswordProtetta::SembraProtetta(protetta))
            email.setAccountPassword(protetta);   // stored before the protection: taken as it is
        else
            email.setAccountPasswordProtetta(protetta, password, log);   // turned back at its first use
    }
    for (qint16 i = 0; i <= 9; ++i)
        email.setRigoTestoEmail(i, l.Testo());
}

void TestataFileDocumento::Carica(const QByteArray& contenuto, ObjDocumento& d, ObjLogs* log,
                                  const PasswordProtetta& password)
{
    LettoreCoppie l(contenuto);
    Carica(l, d, log, password);
}

// The reader must stand at the start of the header. After a full load it is just past the
// notification flag, so a caller can read on from there; after an unknown version it has taken two
// lines only.
void TestataFileDocumento::Carica(LettoreCoppie& l, ObjDocumento& d, ObjLogs* log, const PasswordProtetta& password)
{
    Log(log, QStringLiteral("CaricaTestataFileDocumento> Entra"), lgmInformazione);
    d.setTipoDocumento(l.Valore(vltdComando));
    const QString versione = l.Testo();
    // The document gets the current version for every known layout, while the local variable keeps
    // the file's own. A 05.01.00 file is thus read by its old layout but saved again with all the
    // current lines.
    d.setVersioneFileDocumento(VersioneNota(versione) ? VersioneCorrente() : versione);
    // An unknown layout is logged, not thrown. The document then holds just its type and the
    // version text as found, so a caller can recognise the case by comparing that version with the
    // current one.
    if (d.VersioneFileDocumento() != VersioneCorrente()) {
        Log(log, QStringLiteral("CaricaTestataFileDocumento> Versione del file documento sconosciuta: '%1'").arg(versione),
            lgmErrore);
        return;
    }
    // A line newer than the file's layout is not there; the fixed-width texts order as versions.
    const auto presente = [&versione](const QString& da) { return versione >= da; };

    d.setIdDocumento(l.Testo());
    d.setStatoDocumento(l.Valore(vlsdInTrasmissione));
    d.setDataDocumento(l.Data());
    d.setDescrizioneDocumento(l.Testo());
    // The bounds are those of the quint8 it is cast to.
    d.setPrioritaDocumento(static_cast<quint8>(l.Intero(0, 255)));
    d.setDestinazioneDocumento(l.Valore(vlddFaxInternet));
    d.setSiglaClienteDocumento(l.Testo());
    d.setCodiceDittaDocumento(l.Testo());
    // In a 05.02.00 file the user follows the company code directly. Without this test the user
    // would be stored as the subdivision code and each later value would land one field off.
    if (presente(v050201))
        d.setCodiceSuddivisioneDocumento(l.Testo());
    d.setUtenteDocumento(l.Testo());
    d.setCodiceIntestatarioDocumento(l.Testo());
    d.setRagSocIntestatarioDocumento(l.Testo());
    d.setLinguaDocumento(l.Valore(vlldTedesco));
    d.setDocumentoCancellato(l.Flag());
    d.setOraDocumentoInserito(l.Data());
    d.setOraDocumentoInCoda(l.Data());
    d.setOraDocumentoInUscita(l.Data());
    d.setOraDocumentoInConferma(l.Data());
    d.setOraDocumentoElaborato(l.Data());
    d.setErroreDocumento(l.Testo());
    d.setNumeroVolteElaborato(static_cast<qint16>(l.Intero(min16, max16)));
    d.setMarcatoPerFileRiepilogo(l.Flag());

    // Another channel's data as a new document holds it stays unmade: made at its first use, it holds the same.
    const auto predefinita = [&](const SezioneNuova& sezione) {
        // All the conditions are needed: the same layout as the reference, a section that was
        // found, the reader at its first line, and equal content. The line comparison comes last,
        // so it runs only when the quick tests have passed.
        return versione == VersioneCorrente() && sezione.righe > 0 && l.Posizione() == sezione.inizio
            && l.RigheUguali(TestataNuova().righe, sezione.righe);
    };
    const SezioneNuova& sezioneFax = TestataNuova().fax;
    // A fax document reads its section even when it holds defaults, since that is the data it
    // works with. For the others, skipping advances the reader by as many lines as reading would,
    // so the print lines come next either way.
    if (d.TipoDocumento() != vltdFax && predefinita(sezioneFax))
        l.Salta(sezioneFax.righe);
    else
        LeggiFax(l, *d.DatiFaxModem(), presente);

    // The print section was also shorter before 05.02.00, so the answer for that version is handed
    // on.
    CampiCanali::LeggiStampa(l, *d.DatiStampa(), CampiCanali::SiNoFlag, presente(v050200));

    const SezioneNuova& sezioneEmail = TestataNuova().email;
    // A single value that differs from a new document's, such as a filled server address, is
    // enough for the whole section to be read and the e-mail data to be made.
    if (d.TipoDocumento() != vltdEmail && predefinita(sezioneEmail))
        l.Salta(sezioneEmail.righe);
    else
        LeggiEmail(l, *d.DatiEmail(), presente, log, password);

    CDatiNotifica& notifica = *d.DatiNotifica();
    notifica.setIndirizzoNotifica(l.Testo());
    notifica.setNotificare(l.Flag());
    Log(log, QStringLiteral("CaricaTestataFileDocumento> Esce"), lgmInformazione);
}
