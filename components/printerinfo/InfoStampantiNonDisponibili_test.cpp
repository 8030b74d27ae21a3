/*
 * Expects the object from ObjInfoStampanti::Crea to state the fixed reason for being unavailable,
 * and to give no printer, no window and empty version texts.
 */
#include "components/printerinfo/ColListaStampanti.h"
#include "components/printerinfo/ObjInfoStampanti.h"

#include <gtest/gtest.h>

TEST(InfoStampantiNonDisponibili, DichiaraDiNonEssereDisponibileENonConosceStampanti)
{
    const auto info = ObjInfoStampanti::Crea();
    EXPECT_EQ(info->MotivoNonDisponibile(), QStringLiteral("Componente informazioni stampanti non disponibile"));
    EXPECT_EQ(info->ListaStampanti().ItemStampante(QStringLiteral("Laser")), nullptr);
    EXPECT_EQ(info->VisualizzaFinestraStampanti(true, false), nullptr);
    EXPECT_TRUE(info->Versione().isEmpty());
    EXPECT_TRUE(info->VersioneSentrino().isEmpty());
}
