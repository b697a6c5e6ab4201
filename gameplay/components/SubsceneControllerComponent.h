#pragma once
// Moves every object of the sub-scene that holds its owner by the owner's
// rigid move (see ObjectControllerComponentUtils): the scene's other actors
// are placed from their initial placement, its dynamic friezes receive the
// transform. In a root scene it does nothing. No fields and no template
// class of its own: the factory knows it by its class CRC.
#include "engine/actors/ActorComponent.h"

namespace ZOK {

class SubsceneControllerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(SubsceneControllerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SubsceneControllerComponent, MemoryId::mId_Factory)

public:
    SubsceneControllerComponent() {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void updateLinkees(int apply);
};

} // namespace ZOK
