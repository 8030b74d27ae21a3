#pragma once

#include <QString>

class QPlainTextEdit;

// The report box: read-only, lines unwrapped, in a fixed-width font, with its accessible name.
void PreparaRapporto(QPlainTextEdit& rtbRapportoTrasmissione);

// Shows a transmission report file in the box as plain text, its bytes in the system's code page. A file that
// cannot be read leaves the box empty with the reason as its placeholder; the reason is returned, "" when the
// file was shown.
QString CaricaRapporto(QPlainTextEdit& rtbRapportoTrasmissione, const QString& file);
