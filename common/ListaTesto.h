#pragma once

#include "common/VbDate.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <variant>
#include <vector>

// List-text files: comma-separated items, one record per line ended by CR LF, bytes in Windows-1252.
// A text item stands between double quotes with no escaping; a whole number is plain decimal; a flag is -1 or 0;
// a date-time stands between number signs as #yyyy-mm-dd hh:mm:ss# (#hh:mm:ss# when the day part is zero,
// #yyyy-mm-dd# at midnight). Readers take items by position.
namespace ListaTesto {

// Writes one record, as the system's Write # does.
class Scrittore {
public:
    // "valore"; a double quote inside becomes character 240 and CR/LF become blanks, so a text cannot end
    // its item or its record.
    Scrittore& testo(const QString& valore);
    Scrittore& intero(qint64 valore);
    Scrittore& decimale(double valore);           // "." as separator, as Write # does
    Scrittore& flag(bool valore);                 // -1 or 0
    Scrittore& data(const VbDate& valore);        // #...#; the zero date-time as #00:00:00#
    Scrittore& vuoto();                           // an empty item (nothing between the commas)

    // The record's bytes ended by CR LF.
    QByteArray riga() const;

private:
    QStringList m_voci;
};

// One item of a record as Input # reads it.
class Voce {
public:
    Voce() = default;
    explicit Voce(QString grezzo, bool traVirgolette) : m_testo(std::move(grezzo)), m_quotato(traVirgolette) {}

    const QString& testo() const { return m_testo; }
    bool quotato() const { return m_quotato; }
    std::optional<qint64> intero() const;       // a decimal form rounds halves to even
    std::optional<double> decimale() const;
    std::optional<bool> flag() const;           // any non-zero number/#TRUE#/true true, 0/#FALSE#/false false
    std::optional<VbDate> data() const;         // #...# forms

private:
    QString m_testo;
    bool m_quotato = false;
};

// The items of one line (without its line end), one at a time, as Input # reads them: a quoted item ends at
// the next quote, an unquoted item at the next comma; blanks around unquoted items are dropped. Every line,
// an empty one too, has at least one item. Vista is decoded text (QStringView) or the file's bytes
// (QByteArrayView): the code page keeps the separators where they are, so both split alike.
template <typename Vista>
class VociRigaDi {
public:
    explicit VociRigaDi(Vista riga) : m_riga(riga) {}

    // The next item as a view into the line; false when the line has no more.
    bool Prossima(Vista& testo, bool& quotato);

private:
    Vista m_riga;
    qsizetype m_inizio = 0;
    bool m_finita = false;
};
using VociRiga = VociRigaDi<QStringView>;
using VociRigaByte = VociRigaDi<QByteArrayView>;
extern template class VociRigaDi<QStringView>;
extern template class VociRigaDi<QByteArrayView>;

// Splits one line into its items (VociRiga).
std::vector<Voce> LeggiRiga(QStringView riga);

// Splits text or bytes into lines at CR LF (a lone CR also ends a line; a lone LF does not), as views into it.
std::vector<QStringView> RigheDi(QStringView testo);
std::vector<QByteArrayView> RigheDi(QByteArrayView contenuto);

// Splits bytes into lines as RigheDi does and decodes them.
QStringList Righe(const QByteArray& contenuto);

// Reads a whole file; nullopt when it cannot be opened.
std::optional<std::vector<std::vector<Voce>>> LeggiFile(const QString& percorso);

} // namespace ListaTesto
