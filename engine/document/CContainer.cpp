/*
 * Finds an object's owner by emitting a signal that the owner's handler answers within the same
 * call, so a child that holds the link needs no pointer to the owner.
 */
#include "engine/document/CContainer.h"

#include "common/ErrorReport.h"

CContainer::~CContainer() = default;

std::shared_ptr<CContainer> CContainer::Crea(QObject* owner)
{
    auto link = std::make_shared<CContainer>();
    // The context object drops the answer when the owner is destroyed.
    connect(link.get(), &CContainer::ContainerRequest, owner,
            [owner](QObject*& ContainerObject) { ContainerObject = owner; }, Qt::DirectConnection);
    return link;
}

QObject* CContainer::GetContainer()
{
    // Stays null when no handler is connected, which is how a released link or a destroyed owner
    // reads.
    QObject* ContainerObject = nullptr;
    try {
        emit ContainerRequest(ContainerObject);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("CContainer"), QStringLiteral("GetContainer"), errore);
        return nullptr;
    }
    return ContainerObject;
}

void CContainer::Rilascia()
{
    disconnect(this, &CContainer::ContainerRequest, nullptr, nullptr);
}
