#pragma once

#include <QStringList>

// The printer to read after the one named: the walk of the installed printers in their order, which moves
// past the printer whose name equals nome exactly, wrapping to the first after the last. An empty name gives
// the first printer, and so does a name that is not installed; with no printer the name is empty.
QString ProssimaStampante(const QStringList& stampanti, const QString& nome);
