#pragma once

#include <QString>

// Reads a body or signature file of the system (Windows-1252) into text: 0 read, 1 cannot open, 2 cannot
// read.
int LeggiFileCorpo(const QString& percorso, QString& testo);
