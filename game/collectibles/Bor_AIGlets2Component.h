#pragma once
// The Glet's AI component: a fixed AI component whose behaviour is the
// Glet (Bor_AIGlets2Behavior). It keeps the picked flag, which travels
// with the checkpoint data only (serialise flags 0x4 or 0x8): a Glet taken
// before a checkpoint save stays gone when it reloads.
//
// Bor_AIGlets2Component_Template adds nothing to the fixed AI component's
// template. Main thread only.
#include "game/ai/Bor_FixedAIComponent.h"

namespace ZOK {

class Bor_AIGlets2Component_Template : public Bor_FixedAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGlets2Component_Template, Bor_FixedAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGlets2Component_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_AIGlets2Component : public Bor_FixedAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGlets2Component, Bor_FixedAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGlets2Component, MemoryId::mId_Factory)

public:
    Bor_AIGlets2Component() : m_picked(0) {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // Only the behaviour's frame: a Glet has no mover (no ground material)
    // and its ejection reads the world's gravity where it starts, so the
    // per-frame gravity query of every standing Glet is left out.
    void Update(f32 dt) override;

    i32 getPicked() const { return m_picked; }
    void setPicked(i32 picked) { m_picked = picked; }

private:
    i32 m_picked;
};

} // namespace ZOK
