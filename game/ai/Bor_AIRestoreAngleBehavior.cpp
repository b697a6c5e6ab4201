/*
 * Turns an actor back to the angle it was loaded with, one fixed step per update. onActorLoaded
 * records that angle, and update passes the current one through stepAngle until the two are equal.
 */
#include "game/ai/Bor_AIRestoreAngleBehavior.h"

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"

namespace ZOK {

void Bor_AIRestoreAngleBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIPlayActionsBehavior_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_angleStep);
}

AIBehavior* Bor_AIRestoreAngleBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIRestoreAngleBehavior();
}

void Bor_AIRestoreAngleBehavior::onActorLoaded(Pickable::HotReloadType type) {
    AIPlayActionsBehavior::onActorLoaded(type);
    m_restAngle = m_actor ? m_actor->getAngle() : 0.f;
}

// With a step of 0.1 and a rest angle of 0, 0.25 goes to 0.15, then 0.05, then the rest angle. An
// angle past half a turn is first folded by one full turn, so 3.5 becomes about -2.78 and climbs
// toward 0.
f32 Bor_AIRestoreAngleBehavior::stepAngle(f32 a, f32 restAngle, f32 step) {
    if (a == restAngle)
        return a;
    if (a > MTH_PI)
        a -= MTH_2PI;
    else if (a < -MTH_PI)
        a += MTH_2PI;
    // Toward 0 (upright), then the rest angle once within a step of it.
    if (step <= a && a <= MTH_PI)
        return a - step;
    if (-MTH_PI <= a && a <= -step)
        return a + step;
    return restAngle;
}

void Bor_AIRestoreAngleBehavior::update(f32 dt) {
    // The behaviour's own update, not the play-actions one.
    AIBehavior::update(dt);
    const Bor_AIRestoreAngleBehavior_Template* tpl = DynamicCast<Bor_AIRestoreAngleBehavior_Template>(m_template);
    if (!m_actor || !tpl)
        return;
    const f32 a = m_actor->getAngle();
    // An exact compare is enough here, because stepAngle ends by returning the rest angle itself.
    if (a == m_restAngle)
        return;
    m_actor->setAngle(stepAngle(a, m_restAngle, tpl->m_angleStep));
}

} // namespace ZOK
