#pragma once
// A pair of hands bound to another actor (its binding parent): two markers
// of the hands' animations are passed on to that parent, with the hands as
// sender, so that the parent can react to what the hands do. Other markers
// and events get no reaction of their own; hands bound to no actor drop
// the markers.
//
// Bor_HandsAIComponent_Template adds no field to the game AI base's.
//
// Main thread only.
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class PlayerDetectorComponent;

class Bor_HandsAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_HandsAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_HandsAIComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_HandsAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_HandsAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_HandsAIComponent, MemoryId::mId_Factory)

public:
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    // Cached at load; the hands do not use it further.
    PlayerDetectorComponent* getPlayerDetector() const { return m_playerDetector; }
    // The markers passed on to the parent since load.
    u32 getMarkersPassed() const { return m_markersPassed; }

private:
    PlayerDetectorComponent* m_playerDetector = nullptr;
    u32 m_markersPassed = 0;
};

} // namespace ZOK
