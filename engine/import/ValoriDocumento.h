#pragma once

#include <QByteArrayView>
#include <QString>

// The forms in which document values reach the private file and, from there, headers, dial strings and lists.
namespace ValoriDocumento {

// Character 240 stands for a double quote inside a quoted item.
QChar Virgolette240();

// Double quotes become character 240.
QString SostituisciVirgolette(const QString& valore);

// CR, LF and every other control character removed: the value cannot end its record or an e-mail header.
QString SenzaControllo(const QString& valore);

// Both: the form of every text field of the private file (body lines excepted).
QString Campo(const QString& valore);

// True when an Id can name the document's files: a plain file name without \ / : * ? " < > | or "..".
bool IdValido(const QString& id);

// The first file name of a "[%$IMAGE" row tag in line that is not a plain file name; "" when none is.
QString ImmagineNonValida(const QString& riga);
// The same of a line in the code page's bytes.
QString ImmagineNonValida(QByteArrayView riga);

} // namespace ValoriDocumento
