#pragma once

#include <QByteArray>
#include <QString>

// The dial string that reaches the modem: digits and dial modifiers only.
namespace NumeroFax {

// Keeps 0-9 * # + , W P T ! @ (modifiers in upper case), drops blanks and - . / ( ); false for any other
// character or when nothing is left to dial.
bool Componi(const QString& numero, QByteArray& composto);

} // namespace NumeroFax
