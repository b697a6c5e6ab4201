#pragma once
// A bumper that releases the prize bubbles linked to it: each bounce its
// bounce trigger reports (Bor_EventTriggerBounce) launches one bubble, or
// every one left when the bounced actor dealt a hit of type 1. On a bumper
// without a bounce trigger, a player landing on the bumper's own polyline
// counts as a bounce (its hit type asked as the platform does).
//
// Bor_BubblePrizeBumperComponent_Template: the child launcher's fields,
// nothing added. Main thread only.
#include "game/doors/Bor_ChildLaunchComponent.h"

namespace ZOK {

class Bor_EventTriggerBounce;
class EventStickOnPolyline;

class Bor_BubblePrizeBumperComponent_Template : public Bor_ChildLaunchComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BubblePrizeBumperComponent_Template, Bor_ChildLaunchComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BubblePrizeBumperComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_BubblePrizeBumperComponent : public Bor_ChildLaunchComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BubblePrizeBumperComponent, Bor_ChildLaunchComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BubblePrizeBumperComponent, MemoryId::mId_Factory)

public:
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    // A set flag launches every bubble left, a clear one the next.
    void processTriggerBounce(const Bor_EventTriggerBounce* event);

private:
    // A bumper whose actor has no bounce trigger counts a player's landing
    // on it as the bounce; one with a bounce trigger hears the trigger's own
    // Bor_EventTriggerBounce instead.
    void processLanding(const EventStickOnPolyline* event);
};

} // namespace ZOK
