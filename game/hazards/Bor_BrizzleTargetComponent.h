#pragma once
// Marks an actor as a place where the Brizzles freed from a cage land: it
// answers the landing range and the horizontal jump the Brizzle behaviour
// asks of it. No data of its own (the template reads and writes nothing),
// no update, no draw.
//
// Main thread only.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_BrizzleTargetComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BrizzleTargetComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BrizzleTargetComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject*, ESerializeFlags) override {}
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_minRange = 1.5f;
    f32 m_maxRange = 2.5f;
};

class Bor_BrizzleTargetComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BrizzleTargetComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BrizzleTargetComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject*, ESerializeFlags) override {}

    // The template's minimum range times the actor's horizontal scale (a
    // negative scale counts as 0).
    f32 getMinRange() const;
    // The scaled minimum plus the template's unscaled spread.
    f32 getMaxRange() const;
    // The jump's horizontal length for an offset dx from the cage to the
    // target and a landing range: dx shortened toward 0 by the range, by
    // at most 99 % of it; a result below 0.1 in length is +0.1.
    static f32 getDeltaXFromCageToTarget(f32 dx, f32 range);

private:
    const Bor_BrizzleTargetComponent_Template* getTargetTemplate() const;
};

} // namespace ZOK
