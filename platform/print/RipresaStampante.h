#pragma once

#include <QString>

// Puts a stopped CUPS queue back to work (Resume-Printer); false when the server refused or could not be
// asked (the operation wants an administrator where the server's policy says so).
bool RiprendiStampante(const QString& nome);
