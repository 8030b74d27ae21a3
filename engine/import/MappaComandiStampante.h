#pragma once

#include <QString>

class CComandiCaratteri;
struct udtDatiDocumento;

// The image form of one body line: the printer sequences that the document's catalogue declares become the
// engine's character-command markers; space-backspace and bell go; a double quote becomes character 240.
class MappaComandiStampante {
public:
    // comandi may be null: the line is then empty, as after any failure of the mapping.
    static QString EliminaCaratteriUnix(QString strBuffer, const udtDatiDocumento& dati, const CComandiCaratteri* comandi);
};
