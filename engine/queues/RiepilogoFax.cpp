/*
 * Appends fixed-width lines about faxes to the summary file and then announces the file through
 * the engine. The settings are checked first, the lines are gathered in memory and written in one
 * go, and only then are the marks cleared and the documents saved. A failure on the way returns
 * before any mark is touched and before the event.
 */
#include "engine/queues/ColListaFax.h"

#include "common/Cp1252.h"
#include "engine/document/ObjDocumento.h"
#include "engine/document/ServerLibero.h"
#include "engine/queues/CProprietaFax.h"
#include "engine/queues/MotoreCode.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

namespace {

const QString nomeFileRiepilogo = QStringLiteral("VlCRiepilogo.txt");

// Pads but does not cut: 4 gives "04", while a number of three digits would shift the columns
// after it.
QString DueCifre(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// One summary line of 96 characters: id, status, date, hour, ":", minutes, error text; control characters of
// the text become blanks so a text can never end its line.
QString RigaRiepilogo(const ObjDocumento& documento, const QString& stato)
{
    // Exactly nine characters: "1234" becomes "000001234", and of "ABCDEFGHIJKL" the last nine
    // remain, "DEFGHIJKL".
    const QString id = (QStringLiteral("000000000") + documento.IdDocumento()).right(9);
    const QDate giorno = documento.OraDocumentoElaborato().date();
    const QTime ora = documento.OraDocumentoElaborato().time();
    QString errore = documento.ErroreDocumento().left(70);
    // One blank for one character, so the length stays within the 70 of the column: 9 + 2 + 10 + 5
    // + 70 = 96.
    for (QChar& c : errore)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = u' ';
    return id + stato + DueCifre(giorno.day()) + u'/' + DueCifre(giorno.month()) + u'/'
        + QStringLiteral("%1").arg(giorno.year(), 4, 10, QLatin1Char('0')) + DueCifre(ora.hour()) + u':'
        + DueCifre(ora.minute()) + errore.leftJustified(70, u' ');
}

} // namespace

void ColListaFax::CreaFileDiRiepilogo(ObjDocumento* objectDocumentoCancellato)
{
    // Held to the end of the method, since the list itself keeps only a weak link. Without an
    // engine or fax settings there is nowhere to report to, and the method returns silently.
    const std::shared_ptr<MotoreCode> motore = Motore();
    CProprietaFax* proprieta = motore ? motore->ProprietaFax() : nullptr;
    if (!proprieta)
        return;
    const QString strPercorsoFileRiepilogo = proprieta->PercorsoPubblicazioneRiepilogo();
    if (strPercorsoFileRiepilogo.isEmpty()) {
        motore->EventoLog(QStringLiteral("ColListaFax_CreaFileRiepilogo> Percorso pubblicazione riepilogo non impostato"),
                          lgmErrore);
        proprieta->setErroreVelmora(ovl_PercorsoFileRiepilogoFaxNonImpostato);
        return;
    }
    if (!QFileInfo(strPercorsoFileRiepilogo).isDir()) {
        motore->EventoLog(QStringLiteral("ColListaFax_CreaFileRiepilogo> Percorso pubblicazione riepilogo non valido: "
                                         "'%1'")
                              .arg(strPercorsoFileRiepilogo),
                          lgmErrore);
        proprieta->setErroreVelmora(ovl_PercorsoFileRiepilogoFaxNonValido);
        return;
    }

    QByteArray righe;
    std::vector<std::shared_ptr<ObjDocumento>> segnati;
    // In this mode the list of marked faxes stays empty, so no mark is cleared further down.
    if (objectDocumentoCancellato) {
        Cp1252::append(righe, RigaRiepilogo(*objectDocumentoCancellato, QStringLiteral("98")) + QStringLiteral("\r\n"));
    } else {
        for (const auto& documento : *this) {
            if (!documento->MarcatoPerFileRiepilogo())
                continue;
            // Being in the batch outranks the document's own state: such a fax shows "06" whatever
            // StatoDocumento says.
            const QString stato = m_faxInTrasm.ExistsDocumento(documento->IdDocumento())
                ? QStringLiteral("06")
                : DueCifre(documento->StatoDocumento());
            Cp1252::append(righe, RigaRiepilogo(*documento, stato) + QStringLiteral("\r\n"));
            // The shared pointer keeps the fax alive until its mark is cleared, even if it leaves
            // the list meanwhile.
            segnati.push_back(documento);
        }
    }

    // Every line is in the file before any mark is cleared: a failed write keeps the faxes for the next pass.
    QFile file(strPercorsoFileRiepilogo + QLatin1Char('/') + nomeFileRiepilogo);
    // The flush belongs to the test: write() may only fill the buffer, and a full disk would show
    // later. With no lines, 0 bytes written equals the size 0, which counts as success.
    const bool scritto = file.open(QIODevice::WriteOnly | QIODevice::Append)
        && file.write(righe) == righe.size() && file.flush();
    // Taken before close(), which can reset the error text.
    const QString motivo = file.errorString();
    file.close();
    // close() can fail too, hence the second look at the error.
    if (!scritto || file.error() != QFileDevice::NoError) {
        motore->EventoLog(QStringLiteral("ColListaFax_CreaFileRiepilogo> Errore in creazione file riepilogo: 75 - "
                                         "Errore di accesso al percorso/file (%1)")
                              .arg(motivo),
                          lgmErrore);
        return;
    }
    for (const auto& documento : segnati) {
        // Cleared before the save, so that the stored document carries the cleared mark and is not
        // reported again after a restart.
        documento->setMarcatoPerFileRiepilogo(false);
        ServerLibero libero(*motore);
        documento->SalvaDocumento();
    }
    ServerLibero libero(*motore);
    // Raised even when no fax was marked and nothing was appended.
    motore->GeneraObjVelmoraRiepilogoFaxPubblicato(strPercorsoFileRiepilogo, nomeFileRiepilogo);
}
