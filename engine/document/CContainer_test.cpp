/*
 * Checks the owner link through a small owner class: repeated reads give the owner, while an
 * empty, unanswered or released link, a destroyed owner or a wrong target type gives nullptr.
 */
#include "engine/document/CContainer.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An owner as engine classes hold one: it answers its link with itself.
class Proprietario : public QObject {
public:
    Proprietario() : link(CContainer::Crea(this)) {}
    std::shared_ptr<CContainer> link;
};

} // namespace

TEST(CollegamentoAlProprietario, IlLinkRestituisceIlProprietarioAOgniLettura)
{
    Proprietario owner;
    const std::shared_ptr<CContainer> figlio = owner.link;
    EXPECT_EQ(figlio->GetContainer(), &owner);
    EXPECT_EQ(figlio->GetContainer(), &owner);
    EXPECT_EQ(CContainer::Proprietario<QObject>(figlio), &owner);
}

TEST(CollegamentoAlProprietario, UnLinkVuotoOSenzaRispostaNonDaNulla)
{
    EXPECT_EQ(CContainer::Proprietario<QObject>(nullptr), nullptr);
    CContainer senzaProprietario;
    EXPECT_EQ(senzaProprietario.GetContainer(), nullptr);
}

TEST(CollegamentoAlProprietario, DopoIlRilascioOLaFineDelProprietarioNonDaNulla)
{
    // Declared outside the block so that the link outlives its owner: the shared_ptr keeps the
    // CContainer, while the owner's destruction ends the connection.
    std::shared_ptr<CContainer> tenuto;
    {
        Proprietario owner;
        tenuto = owner.link;
        ASSERT_EQ(tenuto->GetContainer(), &owner);
    }
    EXPECT_EQ(tenuto->GetContainer(), nullptr);

    Proprietario owner;
    const std::shared_ptr<CContainer> figlio = owner.link;
    // figlio and owner.link share one CContainer, so a release through either is seen by both.
    owner.link->Rilascia();
    EXPECT_EQ(figlio->GetContainer(), nullptr);
}

TEST(CollegamentoAlProprietario, UnTipoDiversoNonVieneRestituito)
{
    Proprietario owner;
    // The answer is a Proprietario, which is no CContainer, so the qobject_cast gives nullptr.
    EXPECT_EQ(CContainer::Proprietario<CContainer>(owner.link), nullptr);
}
