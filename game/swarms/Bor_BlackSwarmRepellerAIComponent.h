#pragma once
// A pulsing light that pushes a dark swarm away, as far as its zone uses
// it: its state (0 resting, each entry a new cycle; 1 expanding; 2 full,
// when it may bounce a protected hero; 3 shrinking), its centre and current
// radius, a flag and a duration value, its cycle count, and its template's
// radius margin and cycle limit (negative: no limit). It registers its actor
// with the zone manager when loaded and unregisters it when destroyed.
// WAITS: «Dark zones» (the repeller's pulse, which drives its states and
// radius).
//
// Template record (positional): radius margin, cycle limit.
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_BlackSwarmRepellerAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BlackSwarmRepellerAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BlackSwarmRepellerAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_radiusMargin = 0.f;
    i32 m_maxCycleCount = -1;
};

class Bor_BlackSwarmRepellerAIComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BlackSwarmRepellerAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BlackSwarmRepellerAIComponent, MemoryId::mId_Factory)

public:
    enum State : i32 { State_Rest = 0, State_Expand = 1, State_Full = 2, State_Shrink = 3 };

    ~Bor_BlackSwarmRepellerAIComponent() override;

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;

    // The state at once; entering the rest state counts a cycle.
    void forceRepellerState(i32 state);
    i32 getState() const { return m_state; }
    // The actor's position.
    Vec2d getCentre() const;
    f32 getCurrentRadius() const { return m_currentRadius; }
    void setCurrentRadius(f32 radius) { m_currentRadius = radius; }
    i32 getFlag() const { return m_flag; }
    void setFlag(i32 flag) { m_flag = flag; }
    f32 getDuration() const { return m_duration; }
    void setDuration(f32 duration) { m_duration = duration; }
    u32 getCycleCount() const { return m_cycleCount; }
    f32 getRadiusMargin() const;
    i32 getMaxCycleCount() const;

private:
    i32 m_state = State_Rest;
    f32 m_currentRadius = 0.f;
    i32 m_flag = 0;
    f32 m_duration = 0.f;
    u32 m_cycleCount = 0;
    bool m_registered = false;
};

} // namespace ZOK
