#pragma once
// A platform that releases the prize bubbles linked to it: a player landing
// on its polyline launches one bubble, or every one left when the player
// deals a hit of type 1 (asked with Bor_EventQueryHitType); a player
// hanging from it launches one, whatever the hit type. Other actors release
// nothing.
//
// Bor_BubblePrizePlatformComponent_Template: the child launcher's fields,
// nothing added. Main thread only.
#include "game/doors/Bor_ChildLaunchComponent.h"

namespace ZOK {

class EventHanging;
class EventStickOnPolyline;
class PolylineComponent;

class Bor_BubblePrizePlatformComponent_Template : public Bor_ChildLaunchComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BubblePrizePlatformComponent_Template, Bor_ChildLaunchComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BubblePrizePlatformComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_BubblePrizePlatformComponent : public Bor_ChildLaunchComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BubblePrizePlatformComponent, Bor_ChildLaunchComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BubblePrizePlatformComponent, MemoryId::mId_Factory)

public:
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void processStick(const EventStickOnPolyline* event);
    void processHang(const EventHanging* event);

    // The hit type a launching actor answers, -1 when it does not.
    static i32 queryHitType(const ObjectRef& actor);

private:
    PolylineComponent* m_polylineComponent = nullptr; // looked up, not used
};

} // namespace ZOK
