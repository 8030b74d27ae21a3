/*
 * Qt forms of StreamFax's path constructor and page getter: the path goes through QFile's name
 * encoding, and the page is copied, so it outlives the span.
 */
#include "platform/fax/StreamFax.h"

#include <QByteArray>
#include <QFile>
#include <QString>

StreamFax::StreamFax(const QString& fileFax, bool dueD) : StreamFax(QFile::encodeName(fileFax).toStdString(), dueD) {}

QByteArray StreamFax::Pagina(int pagina)
{
    const std::span<const uint8_t> stream = PaginaInPosto(pagina);
    return QByteArray(reinterpret_cast<const char*>(stream.data()), qsizetype(stream.size()));
}
