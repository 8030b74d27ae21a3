#include "components/printerstatus/ProssimaStampante.h"

QString ProssimaStampante(const QStringList& stampanti, const QString& nome)
{
    QString prossima = nome;
    for (const QString& stampante : stampanti) {
        if (prossima.isEmpty()) {
            prossima = stampante;
            break;
        }
        if (stampante == prossima)
            prossima.clear();
    }
    if (prossima.isEmpty() && !stampanti.isEmpty())
        prossima = stampanti.first();
    return prossima;
}
