#pragma once
// Falls straight down the world, no physics: the fall speed grows by
// m_acceleration per second up to m_maxSpeed and moves the actor's bound
// position down. With a duration it finishes on the first update past it;
// at the default (the largest float) it falls until told.
//
// AIFallNoPhysAction_Template's fields: the action base's, then duration,
// acceleration, max speed (animation "Fall").
//
// Main thread only.
#include <cfloat>

#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIFallNoPhysAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIFallNoPhysAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIFallNoPhysAction_Template, MemoryId::mId_Factory)

public:
    AIFallNoPhysAction_Template() { m_animName = StringID("Fall"); }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_duration = FLT_MAX; // the largest float: no end
    f32 m_acceleration = 1.f;
    f32 m_maxSpeed = 1.f;
};

class AIFallNoPhysAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIFallNoPhysAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    // Nothing: this fall listens to no marker and uses no mover.
    void onActorLoaded(Pickable::HotReloadType) override {}
    void onActivate() override;
    void update(f32 dt) override;

    f32 getFallSpeed() const { return m_fallSpeed; }
    f32 getTime() const { return m_time; }

protected:
    const AIFallNoPhysAction_Template& fallTemplate() const;

    f32 m_time = 0.f;
    f32 m_fallSpeed = 0.f;
};

} // namespace ZOK
