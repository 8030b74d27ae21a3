#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class PrintControl;

// The report of the installed printers: one framed block of 20 lines of 116 characters a printer, four
// blocks a page, in "Courier New" 8.25 on portrait pages.
namespace RapportoStampanti {

struct Voce {
    QString Description;
    QString PrinterName;
    QString PortName;
    QString DescrizioneStatoStampante;
    qint32 Jobs = 0;
    QString ShareName;
    QString Comment;
};

inline const QString nomeLavoro = QStringLiteral("Informazioni stampanti installate nel sistema");

QStringList Blocco(const Voce& stampante);

// One job on the printer selected in the control; its error code (0 when printed). A job that would not
// start is aborted.
long Stampa(PrintControl& stampante, const std::vector<Voce>& stampanti);

} // namespace RapportoStampanti
