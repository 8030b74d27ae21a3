#pragma once

#include <QByteArrayView>

namespace CercaByte {

// Whether testo holds cerca (not empty): its first byte sought with memchr, which skips most of a text that
// seldom holds it.
bool Contiene(QByteArrayView testo, QByteArrayView cerca);

} // namespace CercaByte
