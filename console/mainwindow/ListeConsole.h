#pragma once

#include <QString>

struct DescrittoreLista;

// The fourteen queue list windows: the tool that shows each, its form name, its caption and the descriptor the
// window is made from.
namespace ListeConsole {

struct Lista {
    const char* strumento;
    const char* form;
    const char* caption;
    const DescrittoreLista* descrittore;
};

// The list of that tool or form name; nullptr for any other name.
const Lista* DaStrumento(const QString& strumento);
const Lista* DaForm(const QString& form);
// The form name of a list tool; empty for any other tool.
QString FormDi(const QString& strumento);

} // namespace ListeConsole
