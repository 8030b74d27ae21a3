#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Small fax pages for the tests: 1728 dots by 60 rows, each with bars of its own.
namespace PagineProva {

constexpr int Larghezza = 1728;
constexpr int Altezza = 60;

using Righe = std::vector<uint8_t>;   // 216 bytes a row, 1 black

Righe Pagina(int numero);
// Writes page `numero` as a one-page G4 TIFF at 204 x 196 dpi.
void Scrivi(const QString& file, int numero);
// The rows of every page of a bilevel TIFF.
std::vector<Righe> Leggi(const QString& file);
// Decodes a T.4 stream (first bit lowest) into rows through spandsp's receiver.
Righe Decodifica(const QByteArray& t4, bool dueD, const QString& fileAppoggio);

} // namespace PagineProva
