#pragma once
// The AI component of a cage: the fixed AI component (its one behaviour is
// the cage's, Bor_AICageBehavior) with the cage's bit number in the level's
// broken-cage mask and whether it was smashed.
//
// Record, after the fixed AI component's instance fields: the cage index
// (int, -1: never recorded, never broken) in the scene-data passes (0xC3);
// then the smashed flag (int) in the checkpoint passes (0x04, 0x08), so
// that a reload knows the cage doors it closed.
//
// Bor_CageAIComponent_Template adds nothing to the fixed AI component's.
//
// Main thread only.
#include "game/ai/Bor_FixedAIComponent.h"

namespace ZOK {

class Bor_CageAIComponent_Template : public Bor_FixedAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_CageAIComponent_Template, Bor_FixedAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_CageAIComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_CageAIComponent : public Bor_FixedAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_CageAIComponent, Bor_FixedAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_CageAIComponent, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 getCageIndex() const { return m_cageIndex; }
    void setCageIndex(i32 index) { m_cageIndex = index; }
    i32 isSmashed() const { return m_smashed; }
    void setSmashed(i32 smashed) { m_smashed = smashed ? 1 : 0; }

private:
    i32 m_cageIndex = -1;
    i32 m_smashed = 0;
};

} // namespace ZOK
