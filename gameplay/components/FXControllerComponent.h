#pragma once
// The effect controller of an actor: starts the named sounds and particle
// effects of its template on events and animation markers. The player
// controller and its states find it on their actor and hand it on; its
// effects come with the controller's own work.
#include "engine/actors/ActorComponent.h"

namespace ZOK {

class FXControllerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(FXControllerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(FXControllerComponent, MemoryId::mId_Factory)

public:
    FXControllerComponent() {}
    ~FXControllerComponent() override {}

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
};

static_assert(FXControllerComponent::GetClassCRCStatic() == 0x8D4FFFB6u, "the class CRC data names");

} // namespace ZOK
