#pragma once

#include <QByteArray>

// base64 in lines of 76 characters parted by CR LF, the last line without one: the body of a MIME part
// as libcurl's own encoder writes it.
QByteArray Base64Righe(const QByteArray& dati);
