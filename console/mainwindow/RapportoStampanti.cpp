/*
 * Builds fixed-width text blocks describing printers and sends them as one print job. Stampa
 * starts the job, sets the font, then prints the lines that Blocco returns for each entry,
 * changing page after four blocks. Alignment is made with blanks alone, so it depends on a
 * fixed-pitch font and on rows of equal length.
 */
#include "console/mainwindow/RapportoStampanti.h"

#include "platform/print/PrintControl.h"

#include <QFont>

namespace RapportoStampanti {

namespace {

const QString vuota = QLatin1Char('|') + QString(114, QLatin1Char(' ')) + QLatin1Char('|');

// A label of 21 characters and its value, filled with blanks to column 115 and closed by a bar; a longer
// value is printed whole, followed by as many blanks as it exceeds 94.
QString Riga(const char* etichetta, const QString& valore)
{
    // A row is 21 + 94 + 1 = 116 characters for values up to 94: "Ufficio" has 7, so 87 blanks
    // follow.
    const qsizetype riempimento = valore.size() <= 94 ? 94 - valore.size() : valore.size() - 94;
    return QString::fromUtf8(etichetta) + valore + QString(riempimento, QLatin1Char(' ')) + QLatin1Char('|');
}

} // namespace

QStringList Blocco(const Voce& s)
{
    // The top edge reaches 116 because nomeLavoro has 45 characters: 1 + 64 + 1 + 45 + 5. Changing
    // that name means changing the 64 dashes too.
    return {QStringLiteral("/") + QString(64, QLatin1Char('-')) + QLatin1Char(' ') + nomeLavoro
                + QStringLiteral(" ---\\"),
            vuota,
            Riga("| Descrizione______: ", s.Description),
            vuota,
            Riga("| Nome_____________: ", s.PrinterName),
            vuota,
            Riga("| Porta\\Percorso___: ", s.PortName),
            vuota,
            Riga("| Stato____________: ", s.DescrizioneStatoStampante),
            vuota,
            QStringLiteral("| Documenti in coda: ") + QString::number(s.Jobs).rightJustified(3, QLatin1Char(' '))
                + QString(91, QLatin1Char(' ')) + QLatin1Char('|'),
            vuota,
            Riga("| Condivisa come___: ", s.ShareName),
            vuota,
            Riga("| Commento_________: ", s.Comment),
            vuota,
            QStringLiteral("\\") + QString(114, QLatin1Char('-')) + QLatin1Char('/'),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral(" ")};
}

long Stampa(PrintControl& stampante, const std::vector<Voce>& stampanti)
{
    stampante.setJobName(nomeLavoro);
    // Cleared before StartDoc, because the check after it takes any positive code as a failed
    // start.
    stampante.setErrorCode(0);
    stampante.setOrientation(1);
    stampante.StartDoc();
    if (stampante.ErrorCode() > 0) {
        // Read before AbortDoc, so the caller gets the code of the failed start whatever the abort
        // does to it.
        const long codice = stampante.ErrorCode();
        stampante.AbortDoc();
        return codice;
    }
    QFont carattere(QStringLiteral("Courier New"));
    carattere.setPointSizeF(8.25);
    stampante.setFont(carattere);
    int blocchi = 0;
    for (const Voce& voce : stampanti) {
        // The page changes before the fifth block, not after the fourth, so a list of exactly four
        // leaves no empty page behind. Nine entries give pages of 4, 4 and 1.
        if (++blocchi > 4) {
            stampante.NewPage();
            blocchi = 1;
        }
        for (const QString& riga : Blocco(voce))
            stampante.PrintText(riga);
    }
    stampante.EndDoc();
    return stampante.ErrorCode();
}

} // namespace RapportoStampanti
