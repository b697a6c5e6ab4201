#pragma once
// A cage broken by landings: every time a character lands on it again after
// having left it, the cage moves one step on toward broken (one step per
// update, whatever the number of landings): intact, cracking, damaged,
// breaking, broken. The crack and break animations end in the next pose
// by themselves; a landing meanwhile moves on at once. A character's first
// landing does not count: it must have left the cage before.
//
// Bor_BreakableCageComponent_Template's fields: the intact, damaged,
// broken, crack and break animations (in that order). No instance record:
// nothing is saved. Needs a collision polyline that reports
// EventStickOnPolyline to its actor, and an animation light component for
// its poses; without one the crack and break end at once. Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;

class Bor_BreakableCageComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BreakableCageComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BreakableCageComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_cageIntactAnim;  // state 0
    StringID m_cageDamagedAnim; // state 2
    StringID m_cageBrokenAnim;  // state 4
    StringID m_cageCrackAnim;   // state 1
    StringID m_cageBreakAnim;   // state 3
};

class Bor_BreakableCageComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BreakableCageComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BreakableCageComponent, MemoryId::mId_Factory)

public:
    enum STATES : i32 {
        State_Intact = 0,
        State_Cracking = 1,
        State_Damaged = 2,
        State_Breaking = 3,
        State_Broken = 4,
    };
    typedef SafeArray<ObjectRef, 4, MemoryId::mId_SafeArray> CharacterList;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    // Plays the state's animation and keeps the state.
    void setState(STATES state);
    STATES getState() const { return m_state; }
    const CharacterList& getLandedThisFrame() const { return m_landedThisFrame; }
    const CharacterList& getLeftCage() const { return m_leftCage; }

private:
    const Bor_BreakableCageComponent_Template* getCageTemplate() const;

    AnimLightComponent* m_animComponent = nullptr; // may stay null
    STATES m_state = State_Intact;
    CharacterList m_landedThisFrame; // stuck to the cage since the last update
    CharacterList m_leftCage;        // left it and not landed again
};

} // namespace ZOK
