#pragma once
// The demo's player detectors and their triggers, shared by its writers: a
// box that detects players, a trigger that sends its linked children an
// EventTrigger when a player enters, and one that tells its own actor (an
// event relay, say) of the entry.
#include "core/math/Vec2d.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysShapes.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

inline PlayerDetectorComponent_Template* demoPlayerBox(const Vec2d& halfSize) {
    PlayerDetectorComponent_Template* t = PlayerDetectorComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeBox(halfSize));
    return t;
}

inline TriggerComponent_Template* demoChildTrigger() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_sendToSelf = 0;
    t->m_sendToChildren = 1;
    EventTrigger* enter = new EventTrigger();
    enter->m_activated = 1;
    t->setOnEnterEvent(enter);
    return t;
}

inline TriggerComponent_Template* demoSelfTrigger() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    EventTrigger* enter = new EventTrigger();
    enter->m_activated = 1;
    t->setOnEnterEvent(enter);
    return t;
}

} // namespace ZOK
