#pragma once
// Plays its actions (as the play-actions behaviour does) while turning the
// actor back upright in fixed steps: each update takes m_angleStep off the
// angle toward 0, and once within a step of 0 the actor takes the rest
// angle it had when loaded. The step does not depend on the frame time.
//
// Bor_AIRestoreAngleBehavior_Template's fields: the play-actions
// template's, then the angle step (radians per update).
//
// Main thread only.
#include "gameplay/ai/AIPlayActionsBehavior.h"

namespace ZOK {

class Bor_AIRestoreAngleBehavior_Template : public AIPlayActionsBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIRestoreAngleBehavior_Template, AIPlayActionsBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIRestoreAngleBehavior_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    f32 m_angleStep = 0.1f; // radians per update
};

class Bor_AIRestoreAngleBehavior : public AIPlayActionsBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIRestoreAngleBehavior, AIPlayActionsBehavior)

public:
    void validate(int&) override {}
    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;

    // The angle one update gives an actor at angle a.
    static f32 stepAngle(f32 a, f32 restAngle, f32 step);

    f32 getRestAngle() const { return m_restAngle; }

private:
    f32 m_restAngle = 0.f;
};

} // namespace ZOK
