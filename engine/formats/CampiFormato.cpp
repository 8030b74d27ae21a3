/*
 * Turns record fields into typed values in stages: find the field, refuse null, convert, then
 * check the range. The public functions choose which stages apply, and each failure raises an
 * error that names the field, so a returned value needs no further check of its kind.
 */
#include "engine/formats/CampiFormato.h"

#include "common/Italiano.h"
#include "common/VelmoraError.h"
#include "engine/document/NomeMotore.h"

#include <QMetaType>
#include <QVariant>
#include <cmath>
#include <limits>

namespace CampiFormato {

namespace {

// Looks the field up by name first, since record.value on an unknown name would give an invalid
// value that looks like a null.
QVariant Valore(const QSqlRecord& record, const QString& campo)
{
    const int indice = record.indexOf(campo);
    if (indice < 0)
        GeneraErrore(3265, NomeMotore(),
                     QStringLiteral("Elemento non trovato nell'insieme: '") + campo + QStringLiteral("'"));
    return record.value(indice);
}

QVariant NonNullo(const QSqlRecord& record, const QString& campo)
{
    QVariant valore = Valore(record, campo);
    if (valore.isNull())
        GeneraErrore(94, NomeMotore(), QStringLiteral("Uso non valido di Null: '") + campo + QStringLiteral("'"));
    return valore;
}

// Text is read by the Italian decimal rules, other types by QVariant's own conversion. Infinity
// and NaN are refused like text that is no number.
double ComeNumero(const QVariant& valore, const QString& campo)
{
    bool numero = false;
    double risultato = 0;
    if (valore.metaType().id() == QMetaType::QString) {
        const auto letto = Italiano::LeggiDecimale(valore.toString());
        numero = letto.has_value();
        risultato = letto.value_or(0);
    } else {
        risultato = valore.toDouble(&numero);
    }
    if (!numero || !std::isfinite(risultato))
        GeneraErrore(13, NomeMotore(), QStringLiteral("Tipo non corrispondente: '") + campo + QStringLiteral("'"));
    return risultato;
}

qint64 Intero(const QSqlRecord& record, const QString& campo, qint64 minimo, qint64 massimo)
{
    const double numero = ComeNumero(NonNullo(record, campo), campo);
    // This first test keeps huge values away from the conversion to an integer; the half leaves
    // room for rounding. For 16 bits, 32767.5 passes here, rounds to 32768 and is refused by the
    // second test, while 32767.4 becomes 32767.
    if (numero < static_cast<double>(minimo) - 0.5 || numero > static_cast<double>(massimo) + 0.5)
        GeneraErrore(6, NomeMotore(), QStringLiteral("Overflow: '") + campo + QStringLiteral("'"));
    const qint64 valore = Italiano::Arrotonda(numero);
    if (valore < minimo || valore > massimo)
        GeneraErrore(6, NomeMotore(), QStringLiteral("Overflow: '") + campo + QStringLiteral("'"));
    return valore;
}

} // namespace

QString Testo(const QSqlRecord& record, const QString& campo)
{
    return NonNullo(record, campo).toString();
}

QString TestoONullo(const QSqlRecord& record, const QString& campo)
{
    const QVariant valore = Valore(record, campo);
    return valore.isNull() ? QString() : valore.toString();
}

qint16 Intero16(const QSqlRecord& record, const QString& campo)
{
    return static_cast<qint16>(
        Intero(record, campo, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

qint32 Intero32(const QSqlRecord& record, const QString& campo)
{
    return static_cast<qint32>(
        Intero(record, campo, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

double Numero(const QSqlRecord& record, const QString& campo)
{
    return ComeNumero(NonNullo(record, campo), campo);
}

// Accepts a boolean, the English or Italian words in either case, or a number, where anything but
// 0 is true: -1 and "1" give true. Other text raises 13.
bool SiNo(const QSqlRecord& record, const QString& campo)
{
    const QVariant valore = NonNullo(record, campo);
    if (valore.metaType().id() == QMetaType::Bool)
        return valore.toBool();
    if (valore.metaType().id() == QMetaType::QString) {
        const QString testo = Italiano::Trim(valore.toString()).toLower();
        if (testo == QLatin1String("true") || testo == QLatin1String("vero"))
            return true;
        if (testo == QLatin1String("false") || testo == QLatin1String("falso"))
            return false;
    }
    return ComeNumero(valore, campo) != 0;
}

QString NumeroComeTesto(const QSqlRecord& record, const QString& campo)
{
    const double numero = Numero(record, campo);
    // Below this bound a double holds whole numbers exactly, so the cast loses nothing. Other
    // values take the general form, with six significant digits: 2.5 gives "2.5".
    if (std::trunc(numero) == numero && std::fabs(numero) < 9.0e15)
        return QString::number(static_cast<qint64>(numero));
    return QString::number(numero);
}

} // namespace CampiFormato
