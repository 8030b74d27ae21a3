/*
 * Reads the whole file as bytes and decodes them only when no error occurred, so testo keeps its
 * value on failure.
 */
#include "platform/mail/FileCorpo.h"

#include "common/Cp1252.h"

#include <QFile>

int LeggiFileCorpo(const QString& percorso, QString& testo)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray byte = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return 2;
    testo = Cp1252::decode(byte);
    return 0;
}
