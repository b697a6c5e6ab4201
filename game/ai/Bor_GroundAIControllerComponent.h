#pragma once
// The game's ground locomotion controller: the engine's ground controller
// under the game's own class, with nothing added (its template reads the
// engine template's fields).
#include "core/memory/Memory.h"
#include "gameplay/ai/GroundAIControllerComponent.h"

namespace ZOK {

class Bor_GroundAIControllerComponent_Template : public GroundAIControllerComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_GroundAIControllerComponent_Template, GroundAIControllerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_GroundAIControllerComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_GroundAIControllerComponent : public GroundAIControllerComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_GroundAIControllerComponent, GroundAIControllerComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_GroundAIControllerComponent, MemoryId::mId_Factory)
};

} // namespace ZOK
