#pragma once
// Walks a friendly character to the actor that gave it an order: the roam's
// walk with every roam rule (moves, pauses, turns, holes, walls), aimed at
// the target every frame. Arrival is measured along the edge the character
// stands on (never in the air, never outside the walk) and reported to the
// owner every frame the character stays arrived; a target that is gone ends
// it at once. The owner hands the order with setData before making it
// current.
//
// Bor_AIFriendly_GoToTargetBehavior_Template: the roam template's fields,
// none of its own. Main thread only; nothing is allocated per frame.
#include "core/id/ObjectRef.h"
#include "game/ai/Bor_AIGroundRoamBehavior.h"

namespace ZOK {

class Bor_AIFriendly_GoToTargetBehavior_Template : public Bor_AIGroundRoamBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFriendly_GoToTargetBehavior_Template, Bor_AIGroundRoamBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIFriendly_GoToTargetBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIFriendly_GoToTargetBehavior_Template() {}
    AIBehavior* createAIBehavior() const override;
};

class Bor_AIFriendly_GoToTargetBehavior : public Bor_AIGroundRoamBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFriendly_GoToTargetBehavior, Bor_AIGroundRoamBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIFriendly_GoToTargetBehavior, MemoryId::mId_Factory)

public:
    Bor_AIFriendly_GoToTargetBehavior() : m_target(), m_arrivalDistance(0.f) {}

    void update(f32 dt) override;
    // The sender; an order's arrival distance, any other event's 1.0.
    void setData(Event* event) override;
    void onDeactivate() override;

    // Whether the walk has arrived at target: the offset along the stuck
    // edge within the arrival distance squared, while walking.
    bool hasArrived(const Vec2d& target) const;

    const ObjectRef& getTarget() const { return m_target; }
    f32 getArrivalDistance() const { return m_arrivalDistance; }

private:
    ObjectRef m_target;
    f32 m_arrivalDistance;
};

} // namespace ZOK
