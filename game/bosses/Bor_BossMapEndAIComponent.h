#pragma once
// The end of a boss level: an invisible actor placed where the fight ends.
// Each EventTrigger it receives (whatever its activation flag) asks the game
// to show the boss medal, naming the first actor of its links (the closing
// cinematic) as the one to continue with; without a link component, a first
// child, or with a child that resolves to nothing, a trigger does nothing.
// It keeps no memory of having fired: two triggers show the medal twice.
//
// Its template adds no field to the game AI base's, and the instance
// serialises nothing of its own.
//
// Main thread only.
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class ActorRef;

class Bor_BossMapEndAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BossMapEndAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BossMapEndAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_BossMapEndAIComponent_Template() = default;

    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_BossMapEndAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BossMapEndAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BossMapEndAIComponent, MemoryId::mId_Factory)

public:
    Bor_BossMapEndAIComponent() = default;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    // The actor at the path of the first child of the actor's links,
    // resolved from the actor; the invalid reference when there is none.
    ActorRef getCinematic() const;
};

} // namespace ZOK
