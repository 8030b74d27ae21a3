/*
 * Builds the e-mail receipt as twelve lines of boxed text and prints it, alone or with a page
 * image. StampaCedolino leads the run, while CorniceCedolino supplies the shared steps: refusal,
 * choice and check of the printer, printing, conclusion. The text is made only when the frame
 * calls back into StampaDatiCedolino, so it shows the document as it is at that moment.
 */
#include "engine/channels/CDatiEmail.h"

#include "common/ErrorReport.h"
#include "common/Italiano.h"
#include "engine/channels/CorniceCedolino.h"
#include "engine/channels/MotoreStampa.h"
#include "engine/document/ObjDocumento.h"
#include "engine/queues/CProprietaEmail.h"
#include "platform/print/PrintControl.h"

namespace {

const CorniceCedolino::Testi testiCedolino{QStringLiteral("StampaCedolinoemail"), QStringLiteral("StampaCedolinoEmail"),
                                           QStringLiteral("Il cedolino sarà stampato quando possibile")};

QString Esito(enmStatoDocumento stato)
{
    // States without a wording of their own, such as vlsdInConferma and vlsdInTrasmissione, read
    // as still queued.
    switch (stato) {
    case vlsdInUscita: return QStringLiteral("In uscita");
    case vlsdElaborato: return QStringLiteral("Inviato");
    case vlsdRespinto: return QStringLiteral("Respinto");
    case vlsdInAttesaPdf: return QStringLiteral("In attesa del PDF");
    default: return QStringLiteral("In coda");
    }
}

const CorniceCedolino::TestiStampante stampanteCedolino{
    QStringLiteral("StampaCedolinoemail> Stampante non installata nel sistema '%1'"),
    QStringLiteral("Stampante non installata nel sistema per il cedolino del email "),
    QStringLiteral("StampaCedolinoEmail> Stampante non impostata"),
    QStringLiteral("Stampante non impostata per il cedolino delle email")};

} // namespace

// Needs an owner, which StampaCedolino checks beforehand. Field width and filler add up to 84
// characters a line: the id row is 22 of label, 10 of id, 51 blanks and the closing bar. A sent
// document gets a blank row instead of the error, so the count stays at twelve.
QStringList CDatiEmail::RigheCedolino() const
{
    using C = CorniceCedolino;
    const ObjDocumento& d = *Container_ObjDocumento();
    const enmStatoDocumento stato = d.StatoDocumento();
    return {
        u'+' + QString(53, u'-') + QStringLiteral(" Cedolino documento email ---+"),
        C::Riga("ID Documento   ", C::In(d.IdDocumento(), 10), 51),
        C::Riga("E S I T O      ", C::In(Esito(stato), 20), 41),
        C::RigaVuota(),
        QStringLiteral("|    Destinatari To : ") + C::In(m_sendTo, 60) + QStringLiteral(" |"),
        QStringLiteral("|                     ") + C::In(m_sendToAddr, 60) + QStringLiteral(" |"),
        C::Riga("Descrizione    ", C::In(d.DescrizioneDocumento(), 40), 21),
        C::Riga("Documento del  ", Italiano::FormatoData(d.DataDocumento()), 51),
        C::Riga("Elaborato il   ", Italiano::FormatoDataMinuti(d.OraDocumentoElaborato()), 45),
        C::Riga("Utente         ", C::In(d.UtenteDocumento(), 40), 21),
        stato == vlsdElaborato ? C::RigaVuota() : C::Riga("Errore         ", C::In(d.ErroreDocumento(), 40), 21),
        C::BordoFine(),
    };
}

qint16 CDatiEmail::StampaDatiCedolino(PrintControl& objectStampante)
{
    // Fifteen lines of height for twelve of text leave three lines free below the box.
    return CorniceCedolino::StampaRighe(objectStampante, RigheCedolino(), 15);
}

bool CDatiEmail::StampaCedolino(enmTipoCedolinoEmail TipoCedolino, const QString& Stampante_DeviceName)
{
    ObjDocumento* documento = Container_ObjDocumento();
    // The null test comes first because Rifiuta takes the document by reference.
    if (!documento || CorniceCedolino::Rifiuta(*documento, testiCedolino))
        return false;
    // Declared outside the try block because its result is still read after it.
    CorniceCedolino cornice(*documento, testiCedolino);
    try {
        // A printer named by the caller wins over the one in the settings; the frame receives both
        // names.
        const QString impostata = cornice.Motore().ProprietaEmail()->NomeStampanteCedolinoEmail();
        QString nome = Stampante_DeviceName.isEmpty() ? impostata : Stampante_DeviceName;
        PrintControl* stampante = cornice.ScegliStampante(nome, impostata, stampanteCedolino);
        if (!stampante || !cornice.ControllaStampante(nome))
            return false;
        const QString lavoro = QStringLiteral("Stampa cedolino del documento '%1'").arg(documento->IdDocumento());
        // A model outside the known ones prints the text alone; the image is the first page's, never turned.
        const auto testo = [this](PrintControl& s) { return StampaDatiCedolino(s); };
        // Just these two models carry the image; both paths print the same text through the same
        // callback.
        const bool stampato = TipoCedolino != vltceImmagine && TipoCedolino != vltceDatiAggiuntiviConImmagine
            ? cornice.SoloTesto(*stampante, lavoro, testo)
            : cornice.ConImmagine(*stampante, lavoro, false, false, testo);
        // Concludi runs only after a successful print, and a failure in either step returns before
        // the event below is raised.
        if (!stampato
            || !cornice.Concludi(*stampante, QStringLiteral("Stampa cedolino email completata"),
                                 QStringLiteral("Il documento è stato stampato correttamente")))
            return false;
        cornice.Motore().GeneraObjDocumentoStampaCedolino(documento);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("CDatiEmail"), QStringLiteral("StampaCedolino"), errore);
        return false;
    }
    return cornice.Risultato();
}
