#include "components/printerstatus/ProssimaStampante.h"

QString ProssimaStampante(const QStringList& stampanti, const QString& nome)
{
    // a name not installed (a queue removed meanwhile) would be read again at every tick and no other printer
    // ever again: the walk starts over from the first
    const qsizetype posizione = nome.isEmpty() ? -1 : stampanti.indexOf(nome);
    if (posizione >= 0 && posizione + 1 < stampanti.size())
        return stampanti.at(posizione + 1);
    return stampanti.isEmpty() ? QString() : stampanti.first();
}
