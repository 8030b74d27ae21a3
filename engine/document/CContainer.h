#pragma once

#include <QObject>
#include <memory>

// The parent link. An owner (the engine object, a document) holds one CContainer, answers its
// ContainerRequest with itself and hands the link to its children; a child keeps the link, never the owner,
// and asks for the owner at every read. A link whose owner has gone, or never answered, gives nullptr.
//
// Owner side:
//     m_container = CContainer::Crea(this);          // connected directly; the answer is `this`
//     ...                                            // children get m_container (std::shared_ptr)
//     m_container->Rilascia();                       // the owner lets go; children now get nullptr
// Child side:
//     ObjVelmora* engine = CContainer::Proprietario<ObjVelmora>(m_container);
class CContainer : public QObject {
    Q_OBJECT
public:
    CContainer() = default;
    ~CContainer() override;

    // A new link answered by owner (a QObject) until the owner is destroyed or calls Rilascia.
    static std::shared_ptr<CContainer> Crea(QObject* owner);

    // Raises ContainerRequest with an empty argument and returns what the handler put there.
    QObject* GetContainer();

    // The owner releases its link: ContainerRequest is no longer answered.
    void Rilascia();

    // The owner behind a kept link, typed; nullptr for an empty link, a gone owner or another type.
    template <class T>
    static T* Proprietario(const std::shared_ptr<CContainer>& link)
    {
        return link ? qobject_cast<T*>(link->GetContainer()) : nullptr;
    }

signals:
    // Connected directly only: the handler sets ContainerObject to the owner.
    void ContainerRequest(QObject*& ContainerObject);
};
