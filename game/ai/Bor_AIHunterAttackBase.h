#pragma once
// What the hunters' owners set on their attack (game/shooter/
// Bor_AIHunterAttackBehavior.h): the victim, and the shots per burst and
// the burst limit (NoBurstLimit: bursts for ever). The hunter boss and the
// hunter holes hold their attacks by this base.
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_AIHunterAttackBase : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIHunterAttackBase, AIBehavior)

public:
    static constexpr u32 NoBurstLimit = 0xFFFFFFFFu;

    using AIBehavior::setData;
    void setData(u32 shotsPerBurst, u32 burstLimit) {
        m_shotsPerBurst = shotsPerBurst;
        m_burstLimit = burstLimit;
    }
    void setVictim(ObjectRef victim) { m_victim = victim; }
    const ObjectRef& getVictim() const { return m_victim; }
    u32 getShotsPerBurst() const { return m_shotsPerBurst; }
    u32 getBurstLimit() const { return m_burstLimit; }

protected:
    ObjectRef m_victim;
    u32 m_shotsPerBurst = 3;
    u32 m_burstLimit = NoBurstLimit;
};

} // namespace ZOK
