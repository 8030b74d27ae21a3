/*
 * Sets up the transmission report box and fills it from a file. PreparaRapporto() is meant for
 * once per box, CaricaRapporto() for each file shown; both leave the box's ownership with the
 * caller.
 */
#include "console/viewers/CaricaRapporto.h"

#include "common/Cp1252.h"

#include <QFile>
#include <QPlainTextEdit>

void PreparaRapporto(QPlainTextEdit& rtbRapportoTrasmissione)
{
    rtbRapportoTrasmissione.setObjectName(QStringLiteral("rtbRapportoTrasmissione"));
    rtbRapportoTrasmissione.setAccessibleName(QStringLiteral("Rapporto di trasmissione"));
    rtbRapportoTrasmissione.setReadOnly(true);
    rtbRapportoTrasmissione.setLineWrapMode(QPlainTextEdit::NoWrap);
    rtbRapportoTrasmissione.setFont(QFont(QStringLiteral("Courier New")));
}

QString CaricaRapporto(QPlainTextEdit& rtbRapportoTrasmissione, const QString& file)
{
    rtbRapportoTrasmissione.clear();
    // Removes the reason left by an earlier failed load, which would otherwise show again under an
    // empty report.
    rtbRapportoTrasmissione.setPlaceholderText(QString());
    QFile rapporto(file);
    if (rapporto.open(QIODevice::ReadOnly)) {
        const QByteArray contenuto = rapporto.readAll();
        // readAll() has no failure result of its own, so a read broken off halfway is told only by
        // error(); its partial text is not shown. A failed open and a failed read both continue to
        // the message below.
        if (rapporto.error() == QFileDevice::NoError) {
            rtbRapportoTrasmissione.setPlainText(Cp1252::decode(contenuto));
            return QString();
        }
    }
    const QString errore =
        QStringLiteral("Impossibile leggere il rapporto di trasmissione '%1': %2").arg(file, rapporto.errorString());
    rtbRapportoTrasmissione.setPlaceholderText(errore);
    return errore;
}
