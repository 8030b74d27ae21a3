#pragma once

#include "console/lists/DescrittoreLista.h"

// What the descriptors of every channel share: the alignments of the columns and the tools of every command band.
namespace StrumentiListe {

inline constexpr Qt::Alignment S = Qt::AlignLeft;
inline constexpr Qt::Alignment C = Qt::AlignHCenter;

inline constexpr StrumentoLista SpostaIn{"tSpostaIn", "Sposta in"};
inline constexpr StrumentoLista Separatore{nullptr};
inline constexpr StrumentoLista Anteprima{"tAnteprimaDocumento", "Anteprima documento",
                                          "Apre il documento selezionato in anteprima"};
inline constexpr StrumentoLista Elimina{"tElimina", "Elimina", "Elimina il documento selezionato"};
inline constexpr StrumentoLista Rapporto{"tRapportoTrasmissione", "Rapporto trasmissione",
                                         "Visualizza il rapporto di tramissione del documento selezionato"};

} // namespace StrumentiListe
