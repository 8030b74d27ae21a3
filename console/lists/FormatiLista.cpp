#include "console/lists/FormatiLista.h"

namespace FormatiLista {

namespace {

// Two digits of a value below 100 at that place.
void DueCifre(QChar* testo, int valore)
{
    testo[0] = QChar(u'0' + valore / 10);
    testo[1] = QChar(u'0' + valore % 10);
}

} // namespace

QString Data(const VbDate& valore)
{
    const QDate giorno = valore.date();
    // years outside 0..9999 are not dates the system stores
    const int anno = qBound(0, giorno.year(), 9999);
    QString testo(10, u'/');
    QChar* c = testo.data();
    DueCifre(c, giorno.day());
    DueCifre(c + 3, giorno.month());
    DueCifre(c + 6, anno / 100);
    DueCifre(c + 8, anno % 100);
    return testo;
}

QString Ora(const VbDate& valore)
{
    const QTime ora = valore.time();
    QString testo(8, u':');
    QChar* c = testo.data();
    DueCifre(c, ora.hour());
    DueCifre(c + 3, ora.minute());
    DueCifre(c + 6, ora.second());
    return testo;
}

} // namespace FormatiLista
