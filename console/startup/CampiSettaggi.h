#pragma once

#include "console/startup/Settaggi.h"

#include <QString>
#include <optional>
#include <variant>
#include <vector>

// The 73 settings keys in the order of their lines (the save and "Velmora.ini"), each with its field, its
// type and its default, and the conversions between a field and its stored text.
namespace CampiSettaggi {

// Where a default comes from: the text itself, the program folder followed by the text, or the machine.
enum class Origine { Testo, CartellaProgramma, IndirizzoLocale, NomeLocale };

// A field: a member of the record of its type; an int is the element of the arrival folders.
using Campo = std::variant<QString Settaggi::*, qint32 Settaggi::*, qint16 Settaggi::*, quint8 Settaggi::*,
                           bool Settaggi::*, int>;

struct Chiave {
    const char* nome;
    Campo campo;
    Origine origine;
    const char* predefinito;
    bool password = false;
};

const std::vector<Chiave>& Chiavi();

// The field as its stored text: decimal numbers, flags as -1 or 0, texts unchanged.
QString Testo(const Settaggi& record, const Chiave& chiave);
// Stores the text in the field; false (field unchanged) when the text does not fit the field's type.
bool Imposta(Settaggi& record, const Chiave& chiave, const QString& testo);
// True when the field is a number or a flag: the settings file writes it without quotes.
bool Numerico(const Chiave& chiave);

} // namespace CampiSettaggi
