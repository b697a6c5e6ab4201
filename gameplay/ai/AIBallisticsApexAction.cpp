#include "gameplay/ai/AIBallisticsApexAction.h"

#include "engine/actors/Actor.h"

namespace ZOK {

AIAction* AIBallisticsApexAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) AIBallisticsApexAction();
}

void AIBallisticsApexAction::setupTrajectory() {
    m_startPos = m_actor ? m_actor->getPos() : Vec3d();
    const Vec3d d = m_targetPos - m_startPos;
    const f32 duration = getDuration();
    if (duration <= 0.f) {
        // No flight: no velocity and no gravity are set; the first update
        // lands the actor on the target.
        m_velocity = Vec3d();
        return;
    }
    m_velocity = Vec3d(d.x / duration, 2.f * d.y / duration, d.z / duration);
    m_gravity = -m_velocity.y / duration;
}

} // namespace ZOK
